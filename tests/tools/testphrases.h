/*
 * Builds each Mongolian word of the small test table as a QString from explicit code points, joins
 * multi-word entries from those words with a plain space or a narrow no-break space, and has
 * smallTable() pair them with their Chinese keys as UTF-8 tab-separated text. smallTable() calls
 * the same word functions, so a spelling changed in one function also changes the table.
 */
#pragma once

// Mongolian words of the small test table (data/phrases-small.tsv), spelled
// out by code point so that the separators inside them stay visible.

#include <QByteArray>
#include <QString>

namespace testphrases {

inline QString sain() { return QStringLiteral("\u1830\u1820\u1836\u1822\u1828"); }
inline QString bayina() { return QStringLiteral("\u182A\u1820\u1836\u1822\u1828\u180E\u1820"); }
inline QString uu() { return QStringLiteral("\u1824\u1824"); }
// 你好
inline QString hello() { return sain() + QLatin1Char(' ') + bayina() + QLatin1Char(' ') + uu(); }
// 我, 我们, 老师, 是
inline QString bi() { return QStringLiteral("\u182A\u1822"); }
inline QString bide() { return QStringLiteral("\u182A\u1822\u1833\u1821"); }
inline QString bagsi() { return QStringLiteral("\u182A\u1820\u182D\u1830\u1822"); }
inline QString bol() { return QStringLiteral("\u182A\u1823\u182F"); }
// 星期一: the genitive suffix follows a narrow no-break space.
inline QString garag() { return QStringLiteral("\u182D\u1820\u1837\u1820\u182D"); }
inline QString un() { return QStringLiteral("\u1824\u1828"); }
inline QString nigen() { return QStringLiteral("\u1828\u1822\u182D\u1821\u1828"); }
// This entry uses two kinds of separator: QChar(0x202F) between the first two words and a plain
// space before the third.
inline QString monday() { return garag() + QChar(0x202F) + un() + QLatin1Char(' ') + nigen(); }
// ， and 。
inline QString comma() { return QStringLiteral("\u1802"); }
inline QString fullStop() { return QStringLiteral("\u1803"); }

// The result is one line starting with '#', then eight lines, each a key, one tab, the value and
// '\n'. The last line also ends in '\n'.
inline QByteArray smallTable()
{
    const QString text = QStringLiteral("# small table\n")
                         + QStringLiteral("你好\t") + hello() + QLatin1Char('\n')
                         + QStringLiteral("我\t") + bi() + QLatin1Char('\n')
                         + QStringLiteral("我们\t") + bide() + QLatin1Char('\n')
                         + QStringLiteral("老师\t") + bagsi() + QLatin1Char('\n')
                         + QStringLiteral("是\t") + bol() + QLatin1Char('\n')
                         + QStringLiteral("星期一\t") + monday() + QLatin1Char('\n')
                         + QStringLiteral("，\t") + comma() + QLatin1Char('\n')
                         + QStringLiteral("。\t") + fullStop() + QLatin1Char('\n');
    // The Chinese keys and the Mongolian values both become multi-byte UTF-8 sequences here.
    return text.toUtf8();
}

} // namespace testphrases
