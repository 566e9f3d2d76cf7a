/*
 * Exercises PhraseTable loading from in-memory data and from files, checking pair counts, forward
 * lookup by Chinese text, reverse lookup by a Mongolian key, error messages and the longest-phrase
 * lengths. Each test starts from an empty table because init replaces m_table. Reverse lookups go
 * through keyOf, which builds the key with MongolianTokenizer. Malformed input is table-driven:
 * each row gives the data, the line the error must name and a fragment of the message. Fixtures
 * such as smallTable and the Mongolian words come from testphrases.
 */
#include "phrasetable.h"

#include "mongoliantokenizer.h"
#include "testphrases.h"

#include <QtTest>

using namespace translationserver;
using namespace testphrases;

class TestPhraseTable : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsPairsSkippingCommentsAndBlankLines();
    void acceptsByteOrderMarkAndCrLf();
    void malformedLineNamesItsLine_data();
    void malformedLineNamesItsLine();
    void failedLoadKeepsPreviousContent();
    void tableWithoutPairsIsRefused();
    void missingFileIsReported();
    void sharedMongolianPhraseTranslatesToFirstChinese();
    void mongolianKeyIgnoresSpacingAndFormatCharacters();
    void longestPhraseLengths();
    void shippedTableLoads();

private:
    PhraseTable m_table;
};

// Qt Test calls this before every test function, so assigning a default-constructed table discards
// whatever the previous test loaded.
void TestPhraseTable::init()
{
    m_table = PhraseTable();
}

// Turns Mongolian text into the key chineseFor expects by tokenizing it and keying the whole token
// range, from 0 to the token count, so spacing and format characters are normalized as the
// tokenizer decides.
static QString keyOf(const QString &mongolian)
{
    const QVector<MongolianToken> tokens = MongolianTokenizer::tokenize(mongolian);
    return MongolianTokenizer::key(tokens, 0, tokens.size());
}

void TestPhraseTable::loadsPairsSkippingCommentsAndBlankLines()
{
    QVERIFY2(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")),
             qPrintable(m_table.errorString()));
    // The small table holds eight pairs once comments and blank lines are dropped.
    QCOMPARE(m_table.size(), 8);
    QCOMPARE(m_table.mongolianFor(QStringLiteral("你好")), hello());
    QCOMPARE(m_table.mongolianFor(QStringLiteral("星期一")), monday());
    QCOMPARE(m_table.chineseFor(keyOf(bide())), QStringLiteral("我们"));
    // A Chinese phrase absent from the table yields a null string, not merely an empty one.
    QVERIFY(m_table.mongolianFor(QStringLiteral("他")).isNull());
    // Likewise a Mongolian key with no entry gives a null result.
    QVERIFY(m_table.chineseFor(keyOf(QStringLiteral("\u1832\u1821\u1837\u1821"))).isNull());
}

void TestPhraseTable::acceptsByteOrderMarkAndCrLf()
{
    // Starts with the UTF-8 byte order mark and ends lines with CRLF. It also adds a blank line,
    // an indented comment and spaces around both fields, all of which the loader must skip or
    // trim.
    const QByteArray data = QByteArray("\xEF\xBB\xBF") + QStringLiteral("我\t").toUtf8()
                            + bi().toUtf8() + "\r\n\r\n  # comment\r\n"
                            + QStringLiteral(" 我们 \t ").toUtf8() + bide().toUtf8() + " \r\n";
    QVERIFY2(m_table.loadFromData(data, QStringLiteral("crlf.tsv")), qPrintable(m_table.errorString()));
    // Only the two pair lines count; the blank and comment lines still carry a trailing CR and are
    // skipped anyway.
    QCOMPARE(m_table.size(), 2);
    QCOMPARE(m_table.mongolianFor(QStringLiteral("我")), bi());
    QCOMPARE(m_table.mongolianFor(QStringLiteral("我们")), bide());
}

void TestPhraseTable::malformedLineNamesItsLine_data()
{
    // Each row gives the input, the line number the error must name and a fragment its message
    // must contain.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fault");

    const QByteArray good = (QStringLiteral("我\t") + bi() + QLatin1Char('\n')).toUtf8();
    const QByteArray comment = "# comment\n\n";
    QTest::addRow("no-tab") << good + comment + "just some words\n" << 4 << "found 0 tab(s)";
    QTest::addRow("two-tabs") << good + (QStringLiteral("我们\t") + bide() + QStringLiteral("\textra")).toUtf8()
                              << 2 << "found 2 tab(s)";
    QTest::addRow("empty-chinese") << good + ("\t" + bide()).toUtf8() << 2 << "Chinese phrase is empty";
    QTest::addRow("empty-mongolian") << good + QStringLiteral("我们\t  ").toUtf8() << 2
                                     << "Mongolian phrase is empty";
    QTest::addRow("space-inside-chinese") << good + (QStringLiteral("我 们\t") + bide()).toUtf8() << 2
                                          << "Chinese phrase contains a space";
    // A Cyrillic letter is named in the message together with its code point.
    QTest::addRow("cyrillic-instead-of-script") << good + QStringLiteral("我们\tбид").toUtf8() << 2
                                                << "found б (U+0431)";
    QTest::addRow("latin-instead-of-script") << good + QStringLiteral("我们\tbide").toUtf8() << 2
                                             << "traditional Mongolian script";
    QTest::addRow("duplicate-chinese") << good + comment + (QStringLiteral("我\t") + bide()).toUtf8() << 4
                                       << "already on line 1";
    // The bad bytes open the second line and the message says byte 1, so offsets are counted from
    // 1 within the line.
    QTest::addRow("invalid-utf8") << good + "\xE6\x88\t" + bi().toUtf8() << 2 << "invalid UTF-8 at byte 1";
    // A NUL ended the line unseen: the Mongolian phrase lost everything after it.
    QTest::addRow("nul-inside") << good + (QStringLiteral("我们\t") + bide()).toUtf8() + QByteArray("\0x", 2) << 2
                                << "NUL character at byte 20";
    // A Mongolian field made only of format characters is refused, as if it were empty.
    QTest::addRow("only-format-characters") << good + QStringLiteral("我们\t\u180B\u180E").toUtf8() << 2
                                            << "only invisible format characters";
}

void TestPhraseTable::malformedLineNamesItsLine()
{
    QFETCH(QByteArray, data);
    QFETCH(int, line);
    QFETCH(QString, fault);

    // The error must start with the name given here and the line number, as in "bad.tsv:4: ".
    QVERIFY(!m_table.loadFromData(data, QStringLiteral("bad.tsv")));
    const QString error = m_table.errorString();
    QVERIFY2(error.startsWith(QStringLiteral("bad.tsv:%1: ").arg(line)), qPrintable(error));
    QVERIFY2(error.contains(fault), qPrintable(error));
}

void TestPhraseTable::failedLoadKeepsPreviousContent()
{
    QVERIFY(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")));
    // The second load fails because its Mongolian field is Cyrillic. The eight pairs from the
    // first load must survive, so a failed load replaces nothing.
    QVERIFY(!m_table.loadFromData(QStringLiteral("我\tби\n").toUtf8(), QStringLiteral("bad.tsv")));
    QCOMPARE(m_table.size(), 8);
    QCOMPARE(m_table.mongolianFor(QStringLiteral("我")), bi());
}

void TestPhraseTable::tableWithoutPairsIsRefused()
{
    QVERIFY(!m_table.loadFromData("# nothing here\n\n   \n", QStringLiteral("empty.tsv")));
    // With no line to blame, the message carries only the file name.
    QCOMPARE(m_table.errorString(), QStringLiteral("empty.tsv: the phrase table holds no phrase pairs"));
}

void TestPhraseTable::missingFileIsReported()
{
    // A fresh temporary directory guarantees the file does not exist; QTemporaryDir removes the
    // directory when it goes out of scope.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString fileName = directory.filePath(QStringLiteral("missing.tsv"));
    QVERIFY(!m_table.load(fileName));
    // The message begins with a fixed phrase followed by the full path that could not be opened.
    QVERIFY2(m_table.errorString().startsWith(QStringLiteral("cannot open phrase table ") + fileName),
             qPrintable(m_table.errorString()));
}

void TestPhraseTable::sharedMongolianPhraseTranslatesToFirstChinese()
{
    const QString tere = QStringLiteral("\u1832\u1821\u1837\u1821");
    // Three Chinese words share one Mongolian phrase. This is accepted, unlike a repeated Chinese
    // phrase.
    const QByteArray data = (QStringLiteral("他\t") + tere + QStringLiteral("\n她\t") + tere
                             + QStringLiteral("\n那\t") + tere + QLatin1Char('\n'))
                                .toUtf8();
    QVERIFY(m_table.loadFromData(data, QStringLiteral("shared.tsv")));
    QCOMPARE(m_table.size(), 3);
    QCOMPARE(m_table.mongolianFor(QStringLiteral("她")), tere);
    // Forward lookup works for every Chinese entry, while reverse lookup of the shared key returns
    // the entry loaded first.
    QCOMPARE(m_table.chineseFor(keyOf(tere)), QStringLiteral("他"));
}

void TestPhraseTable::mongolianKeyIgnoresSpacingAndFormatCharacters()
{
    QVERIFY(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")));
    // Typed with plain spaces instead of U+202F and without the vowel separator.
    const QString typed = garag() + QStringLiteral("  ") + un() + QLatin1Char(' ') + nigen();
    // Runs of plain spaces give the same key as the table's own spacing, so the phrase is still
    // found.
    QCOMPARE(m_table.chineseFor(keyOf(typed)), QStringLiteral("星期一"));
    // The middle word is spelled here without its separator and must still key to the same entry.
    const QString withoutSeparator = sain() + QLatin1Char(' ')
                                     + QStringLiteral("\u182A\u1820\u1836\u1822\u1828\u1820") + QLatin1Char(' ')
                                     + uu();
    QCOMPARE(m_table.chineseFor(keyOf(withoutSeparator)), QStringLiteral("你好"));
}

void TestPhraseTable::longestPhraseLengths()
{
    QVERIFY(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")));
    QCOMPARE(m_table.longestChinese(), 3);     // 星期一
    QCOMPARE(m_table.longestMongolian(), 3);   // 你好 and 星期一: three words each
}

void TestPhraseTable::shippedTableLoads()
{
    // The path of the table installed with the server comes from a compile-time macro; the load
    // must succeed and hold at least 300 pairs.
    QVERIFY2(m_table.load(QStringLiteral(VELDRIN_SHIPPED_PHRASE_TABLE)), qPrintable(m_table.errorString()));
    QVERIFY2(m_table.size() >= 300, qPrintable(QString::number(m_table.size())));
    QCOMPARE(m_table.mongolianFor(QStringLiteral("你好")), hello());
    QCOMPARE(m_table.mongolianFor(QStringLiteral("星期一")), monday());
    QCOMPARE(m_table.mongolianFor(QStringLiteral("老师")), bagsi());
    // The reverse direction is checked on the shipped table too, so its Mongolian entries must key
    // the same way the tokenizer keys them.
    QCOMPARE(m_table.chineseFor(keyOf(hello())), QStringLiteral("你好"));
}

QTEST_GUILESS_MAIN(TestPhraseTable)
#include "tst_phrasetable.moc"
