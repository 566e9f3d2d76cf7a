/*
 * Checks PhraseTranslator in both directions against the small phrase table, which init loads
 * before each test. Two data-driven tests compare single translations with expected strings,
 * covering longest-match choice, spacing, punctuation and unknown text. A third test builds random
 * tables and inputs from fixed seeds and computes the expected Chinese-to-Mongolian output with a
 * brute-force longest-match model. It then translates that output back and checks that it returns
 * the input once spaces are removed.
 */
#include "phrasetranslator.h"

#include "phrasetable.h"
#include "testphrases.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace translationserver;
using namespace testphrases;

class TestPhraseTranslator : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void chineseToMongolian_data();
    void chineseToMongolian();
    void mongolianToChinese_data();
    void mongolianToChinese();
    void longestMatchAgreesWithNaiveModel_data();
    void longestMatchAgreesWithNaiveModel();

private:
    PhraseTable m_table;
};

void TestPhraseTranslator::init()
{
    // A failed QVERIFY2 inside init fails the current test function, with the table's error text
    // as its message.
    m_table = PhraseTable();
    QVERIFY2(m_table.loadFromData(smallTable(), QStringLiteral("small.tsv")),
             qPrintable(m_table.errorString()));
}

void TestPhraseTranslator::chineseToMongolian_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // The table holds both 我 and 我们; the longer match wins, giving bide rather than bi.
    QTest::addRow("longest-phrase-wins") << QStringLiteral("我们") << bide();
    // Known words in the output are separated by single spaces.
    QTest::addRow("words-joined-by-spaces") << QStringLiteral("我是老师")
                                            << bi() + ' ' + bol() + ' ' + bagsi();
    // Punctuation is attached to the preceding word with no space, and the next word follows after
    // one space.
    QTest::addRow("punctuation-sticks-to-word")
        << QStringLiteral("你好，我是老师。")
        << hello() + comma() + ' ' + bi() + ' ' + bol() + ' ' + bagsi() + fullStop();
    // Characters with no table entry stay together as one run, spaced off from the known words.
    QTest::addRow("unknown-run-kept-whole") << QStringLiteral("我是张小明") << bi() + ' ' + bol() + QStringLiteral(" 张小明");
    // & and = are ordinary characters here and stay inside the unknown run.
    QTest::addRow("ampersand-and-equals-kept") << QStringLiteral("我a&b=c") << bi() + QStringLiteral(" a&b=c");
    QTest::addRow("digits-before-word") << QStringLiteral("2024我们") << QStringLiteral("2024 ") + bide();
    // Spaces in the input only divide words; none appear at either end of the output.
    QTest::addRow("spaces-in-input-separate-only") << QStringLiteral("  我  是 ") << bi() + ' ' + bol();
    QTest::addRow("suffix-keeps-narrow-space") << QStringLiteral("星期一") << monday();
    // An opening bracket is attached to the word after it and a closing bracket to the word before
    // it.
    QTest::addRow("bracket-opens-right") << QStringLiteral("（我）")
                                         << QStringLiteral("（") + bi() + QStringLiteral("）");
    // Empty input gives empty output.
    QTest::addRow("empty") << QString() << QString();
}

void TestPhraseTranslator::chineseToMongolian()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const PhraseTranslator translator(m_table);
    QCOMPARE(translator.translate(input, Direction::ChineseToMongolian), expected);
}

void TestPhraseTranslator::mongolianToChinese_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::addRow("multi-word-phrase") << hello() << QStringLiteral("你好");
    QTest::addRow("longest-word-sequence-wins")
        << hello() + comma() + ' ' + bi() + ' ' + bol() + ' ' + bagsi() + fullStop()
        << QStringLiteral("你好，我是老师。");
    QTest::addRow("suffix-after-narrow-space") << monday() << QStringLiteral("星期一");
    // Plain spaces between the words of a phrase still match the phrase entry.
    QTest::addRow("suffix-after-plain-space")
        << garag() + ' ' + un() + ' ' + nigen() << QStringLiteral("星期一");
    QTest::addRow("vowel-separator-left-out")
        << sain() + QStringLiteral(" \u182A\u1820\u1836\u1822\u1828\u1820 ") + uu() << QStringLiteral("你好");
    QTest::addRow("free-variation-selector-ignored") << bi() + QStringLiteral("\u180B") << QStringLiteral("我");
    // Unknown text between known words keeps its own inner spacing, such as the double space here.
    QTest::addRow("unknown-words-keep-their-spacing")
        << bi() + QStringLiteral(" Bolor  Tuya ") + bagsi() << QStringLiteral("我 Bolor  Tuya 老师");
    QTest::addRow("unknown-punctuation-sticks") << bi() + QStringLiteral(", ") + bol()
                                                << QStringLiteral("我, 是");
    // The first word of a longer phrase, standing alone, has no entry and passes through unchanged
    // while the next word is still translated.
    QTest::addRow("incomplete-phrase-falls-back-to-words")
        << sain() + ' ' + bi() << sain() + QStringLiteral(" 我");
    QTest::addRow("empty") << QString() << QString();
}

void TestPhraseTranslator::mongolianToChinese()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const PhraseTranslator translator(m_table);
    QCOMPARE(translator.translate(input, Direction::MongolianToChinese), expected);
}

void TestPhraseTranslator::longestMatchAgreesWithNaiveModel_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds keep the random runs repeatable.
    QTest::addRow("seed-1") << 1u;
    QTest::addRow("seed-20240607") << 20240607u;
    QTest::addRow("seed-99") << 99u;
}

// Random tables over a four-character alphabet, so that phrases overlap and
// nest often; the model tries every phrase at every position.
void TestPhraseTranslator::longestMatchAgreesWithNaiveModel()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QString alphabet = QStringLiteral("甲乙丙丁");

    // Each round makes a new table of one to twelve candidate phrases, each one to four characters
    // long.
    for (int round = 0; round < 40; ++round) {
        QHash<QString, QString> phrases;
        QByteArray data;
        const int count = 1 + random.bounded(12);
        for (int i = 0; i < count; ++i) {
            QString chinese;
            const int length = 1 + random.bounded(4);
            for (int k = 0; k < length; ++k)
                chinese += alphabet.at(random.bounded(alphabet.size()));
            // A repeated Chinese phrase is skipped because the table refuses duplicates; the gap
            // this leaves in i is harmless.
            if (phrases.contains(chinese))
                continue;
            // A distinct Mongolian word per phrase: letters picked from the
            // phrase number.
            const QString mongolian = QString(QChar(0x1820 + i % 20)) + QChar(0x1828 + i / 20);
            phrases.insert(chinese, mongolian);
            data += (chinese + QLatin1Char('\t') + mongolian + QLatin1Char('\n')).toUtf8();
        }
        PhraseTable table;
        QVERIFY2(table.loadFromData(data, QStringLiteral("random.tsv")), qPrintable(table.errorString()));
        const PhraseTranslator translator(table);

        for (int sample = 0; sample < 25; ++sample) {
            QString input;
            // Inputs are zero to thirteen characters long, so empty input is sampled too.
            const int length = random.bounded(14);
            for (int k = 0; k < length; ++k)
                input += alphabet.at(random.bounded(alphabet.size()));

            QStringList expectedPieces;
            QString unknown;
            int position = 0;
            // The model scans every phrase at each position and keeps the longest one that starts
            // there. Distinct phrases of equal length cannot both match, so the choice is unique.
            while (position < input.size()) {
                QString best;
                for (auto it = phrases.cbegin(); it != phrases.cend(); ++it) {
                    if (input.midRef(position).startsWith(it.key()) && it.key().size() > best.size())
                        best = it.key();
                }
                // No phrase starts here, so the character joins the current unknown run.
                if (best.isEmpty()) {
                    unknown += input.at(position++);
                    continue;
                }
                // A matching phrase ends the unknown run, which becomes a piece of its own.
                if (!unknown.isEmpty())
                    expectedPieces << unknown;
                unknown.clear();
                expectedPieces << phrases.value(best);
                position += best.size();
            }
            if (!unknown.isEmpty())
                expectedPieces << unknown;
            // Pieces are joined with single spaces; the input has no spaces or punctuation, so no
            // other spacing applies.
            const QString expected = expectedPieces.join(QLatin1Char(' '));
            QCOMPARE(translator.translate(input, Direction::ChineseToMongolian), expected);

            // Back again: every phrase has a Mongolian word of its own, so the
            // output turns back into the input, spaces aside.
            QString reverse = translator.translate(expected, Direction::MongolianToChinese);
            // Unknown runs come back unchanged and each Mongolian word belongs to one phrase, so
            // deleting the spaces must restore the input.
            QCOMPARE(reverse.remove(QLatin1Char(' ')), input);
        }
    }
}

QTEST_GUILESS_MAIN(TestPhraseTranslator)
#include "tst_phrasetranslator.moc"
