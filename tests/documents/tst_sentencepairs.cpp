/*
 * Checks the record that keeps each dictated sentence beside its translation, reached through a
 * fresh MdiChild built in init for every test. Rows are added with append or insert and found
 * later by row or by the SentenceId these return. placeTranslation gets that id and the source and
 * translation edit counters read when the request was made; its Placement answer says whether the
 * result landed. After each change the tests read the record's lists back and require the child's
 * model1 and model2 string lists to match them, so both views must follow every change.
 */
#include "app/globals.h"
#include "documents/mdichild.h"
#include "documents/sentencepairs.h"

#include <QRandomGenerator>
#include <QStringListModel>
#include <QTest>

#include <memory>

// The pairing of sentences and translations: every translation lands beside
// its own sentence whatever happened to the rows in between, and the views'
// models follow the record row by row.
class tst_SentencePairs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placement_data();
    void placement();
    void loadPadsTheShorterSide();
    void lettersFollowEveryChange();
    void translationStates();
    void randomOperationsAgainstModel_data();
    void randomOperationsAgainstModel();

private:
    // Rebuilt in init before each test and each data row, so no row, id or counter carries over.
    std::unique_ptr<MdiChild> child;
};

void tst_SentencePairs::init()
{
    // Set before each MdiChild is constructed; every test here runs with this global at 1.
    textMode = 1;
    child = std::make_unique<MdiChild>();
}

void tst_SentencePairs::placement_data()
{
    // Each row names one change made between the request for B's translation and its arrival, the
    // Placement expected back, and the translation list that must result.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("placement");
    QTest::addColumn<QStringList>("translations");

    using P = SentencePairs::Placement;
    // With nothing changed, tB lands in row 1, between the empty translations of A and C.
    QTest::addRow("untouched") << "none" << int(P::Placed) << QStringList{"", "tB", ""};
    // A blank row inserted at 0 moves B to row 2, and the result must follow it there rather than
    // land in row 1.
    QTest::addRow("row-inserted-above") << "insert-above" << int(P::Placed) << QStringList{"", "", "tB", ""};
    QTest::addRow("row-above-deleted") << "delete-above" << int(P::Placed) << QStringList{"tB", ""};
    // Once B's own row is gone nothing is placed, and the remaining rows keep their empty
    // translations.
    QTest::addRow("sentence-deleted") << "delete-it" << int(P::SentenceGone) << QStringList{"", ""};
    QTest::addRow("cleared") << "clear" << int(P::SentenceGone) << QStringList{};
    // Reloading the same three texts still counts as gone, because setAll hands out new identities
    // and b matches none of them.
    QTest::addRow("reloaded") << "load" << int(P::SentenceGone) << QStringList{"", "", ""};
    // A user edit of B's text makes the pending result stale, so B's translation stays empty.
    QTest::addRow("source-edited") << "edit-source" << int(P::SourceChanged) << QStringList{"", "", ""};
    QTest::addRow("translation-edited") << "edit-translation" << int(P::TranslationEdited)
                                        << QStringList{"", "by hand", ""};
    // The program's own change of an interim phrase is no edit.
    QTest::addRow("recogniser-changed-text") << "set-source" << int(P::Placed) << QStringList{"", "tB", ""};
}

void tst_SentencePairs::placement()
{
    QFETCH(QString, change);
    QFETCH(int, placement);
    QFETCH(QStringList, translations);

    SentencePairs &pairs = *child->pairs();
    pairs.append(QStringLiteral("A"));
    const SentencePairs::SentenceId b = pairs.append(QStringLiteral("B"));
    pairs.append(QStringLiteral("C"));
    // B's counters are read before the change, as a request records them when it is queued; the
    // change under test may then move them.
    const quint32 sourceEdits = pairs.sourceEdits(1);
    const quint32 translationEdits = pairs.translationEdits(1);

    if (change == QLatin1String("insert-above"))
        pairs.insert(0, QStringLiteral(" "), QString());
    else if (change == QLatin1String("delete-above"))
        pairs.removeAt(0);
    else if (change == QLatin1String("delete-it"))
        pairs.removeAt(1);
    else if (change == QLatin1String("clear"))
        pairs.clear();
    else if (change == QLatin1String("load"))
        pairs.setAll({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {});
    else if (change == QLatin1String("edit-source"))
        pairs.editSource(1, QStringLiteral("B corrected"));
    else if (change == QLatin1String("edit-translation"))
        pairs.editTranslation(1, QStringLiteral("by hand"));
    else if (change == QLatin1String("set-source"))
        pairs.setSource(1, QStringLiteral("B"));

    // b and the counters from before the change are passed, so the answer depends only on what the
    // change did to B's row.
    QCOMPARE(int(pairs.placeTranslation(b, QStringLiteral("tB"), sourceEdits, translationEdits)), placement);
    QCOMPARE(pairs.translations(), translations);
    // model2 must hold the same list, also in the cases where placement was refused.
    QCOMPARE(child->model2->stringList(), translations);
}

void tst_SentencePairs::loadPadsTheShorterSide()
{
    SentencePairs &pairs = *child->pairs();
    // Two sources and one translation: the translation list is padded with an empty string to two
    // rows.
    pairs.setAll({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("x")});
    QCOMPARE(pairs.translations(), (QStringList{QStringLiteral("x"), QString()}));
    // Now translations are the longer side, and the sources are padded instead.
    pairs.setAll({QStringLiteral("a")}, {QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(pairs.sources(), (QStringList{QStringLiteral("a"), QString()}));
    // Every loaded row gets its own identity, padded rows included.
    QVERIFY(pairs.idAt(0) != pairs.idAt(1));
    // Past the last row idAt gives id 0, and rowOf(0) gives -1, so 0 serves as no identity and
    // matches no row.
    QCOMPARE(pairs.idAt(2), SentencePairs::SentenceId(0));
    QCOMPARE(pairs.rowOf(0), -1);
}

void tst_SentencePairs::lettersFollowEveryChange()
{
    SentencePairs &pairs = *child->pairs();
    // sourceLetters is expected to count each source's characters plus one per row; for example 你好
    // and 世界 give 3 + 3, since QString::size counts these characters as one unit each.
    auto expected = [&pairs] {
        int letters = 0;
        for (const QString &sentence : pairs.sources())
            letters += sentence.size() + 1;
        return letters;
    };
    pairs.append(QStringLiteral("你好"));
    pairs.append(QStringLiteral("世"), true);
    // setSource replaces row 1's text, and the count must follow it from 世 to 世界和平.
    pairs.setSource(1, QStringLiteral("世界和平"));
    pairs.insert(0, QStringLiteral(" "), QStringLiteral(" "));
    pairs.editSource(2, QStringLiteral("世界"));
    QCOMPARE(pairs.sourceLetters(), expected());
    pairs.removeAt(1);
    QCOMPARE(pairs.sourceLetters(), expected());
    // abc and an empty source give 3 + 1 plus 0 + 1, which is 5: an empty row still counts its
    // one.
    pairs.setAll({QStringLiteral("abc"), QString()}, {});
    QCOMPARE(pairs.sourceLetters(), 5);
    pairs.clear();
    // With no rows the count falls back to 0.
    QCOMPARE(pairs.sourceLetters(), 0);
}

// Where each sentence's translation stands, and the counts the status bar shows.
void tst_SentencePairs::translationStates()
{
    using State = SentencePairs::TranslationState;
    SentencePairs &pairs = *child->pairs();
    const SentencePairs::SentenceId a = pairs.append(QStringLiteral("A"));
    const SentencePairs::SentenceId b = pairs.append(QStringLiteral("B"));
    QCOMPARE(pairs.translationState(0), State::NotRequested);
    pairs.markWaiting(0, 0);
    pairs.markWaiting(1, 0);
    QCOMPARE(pairs.waitingCount(), 2);
    // A is addressed by identity here, not by row, as a running request would address it.
    QVERIFY(pairs.markTranslating(a, 0, 0));
    QCOMPARE(pairs.translationState(0), State::Translating);
    QVERIFY(pairs.markFailed(a, 0, 0, QStringLiteral("Connection refused"), QStringLiteral("zh>mn default"), 0));
    QCOMPARE(pairs.translationState(0), State::Failed);
    QCOMPARE(pairs.failureReason(0), QStringLiteral("Connection refused"));
    QCOMPARE(pairs.translations().at(0), QString()); // never the source text
    // Failing takes A out of the waiting count, so of the two waiting rows only B remains.
    QCOMPARE(pairs.waitingCount(), 1);
    QCOMPARE(pairs.failedCount(), 1);

    // A correction of a failed sentence keeps it failed: the retry sends the new text.
    pairs.editSource(0, QStringLiteral("A2"));
    QCOMPARE(pairs.translationState(0), State::Failed);
    // A correction of a waiting one: its result will not be placed.
    pairs.editSource(1, QStringLiteral("B2"));
    // B was waiting when edited, so the edit sets it back to NotRequested.
    QCOMPARE(pairs.translationState(1), State::NotRequested);
    // A failure reported for the edited B is refused and leaves its state unchanged.
    QVERIFY(!pairs.markFailed(b, 0, 0, QStringLiteral("late"), QString(), 0));
    QCOMPARE(pairs.translationState(1), State::NotRequested);

    // Written by hand: no longer failed, and no retry may overwrite it.
    pairs.editTranslation(0, QStringLiteral("by hand"));
    QCOMPARE(pairs.translationState(0), State::EditedByHand);
    QCOMPARE(pairs.failedCount(), 0);
    // A's source was edited once, to A2, so 1 matches its source counter; the refusal comes from
    // the hand-written translation alone.
    QCOMPARE(int(pairs.placeTranslation(a, QStringLiteral("late"), 1, 0)),
             int(SentencePairs::Placement::TranslationEdited));

    pairs.markWaiting(1, 0);
    // B was also edited once, so 1 matches its counter and this result is placed.
    QCOMPARE(int(pairs.placeTranslation(b, QStringLiteral("tB"), 1, 0)), int(SentencePairs::Placement::Placed));
    QCOMPARE(pairs.translationState(1), State::Translated);
    QCOMPARE(pairs.waitingCount(), 0);

    // A row loaded with a translation counts as Translated; a row padded with an empty one counts
    // as NotRequested.
    pairs.setAll({QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("tx")});
    QCOMPARE(pairs.translationState(0), State::Translated);
    QCOMPARE(pairs.translationState(1), State::NotRequested);
    pairs.markWaiting(1, 0);
    // Removing a waiting row also removes it from the waiting count.
    pairs.removeAt(1);
    QCOMPARE(pairs.waitingCount(), 0);
}

void tst_SentencePairs::randomOperationsAgainstModel_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 2024u, 99991u})
        QTest::addRow("seed-%u", seed) << seed;
}

// Thousands of random dictation, translation and editing steps, compared
// after every step with a plain model: a list of rows, each remembering the
// request tag it was dictated under. A result is placed exactly when its row
// still exists and neither side was edited since the request; both views'
// models always hold the record's lists.
void tst_SentencePairs::randomOperationsAgainstModel()
{
    QFETCH(quint32, seed);
    // A fixed seed per data row makes any failing sequence repeat exactly.
    QRandomGenerator random(seed);
    SentencePairs &pairs = *child->pairs();

    // The test's own version of a row; the versions count user edits only and are compared where
    // the record compares its edit counters.
    struct ModelRow
    {
        int tag;                 // unique per row ever made
        QString source;
        QString translation;
        int sourceVersion = 0;   // bumped by user edits
        int translationVersion = 0;
    };
    // A request in flight: what is handed to placeTranslation, plus the model's versions at
    // request time for working out the expected answer.
    struct Pending
    {
        int tag;
        SentencePairs::SentenceId id;
        quint32 sourceEdits;
        quint32 translationEdits;
        int sourceVersion;
        int translationVersion;
    };
    QList<ModelRow> model;
    QList<Pending> pending;
    int nextTag = 0;
    // Keeps every identity the record ever gave out; tags are never reused, so old entries cannot
    // match a live row's tag.
    QHash<SentencePairs::SentenceId, int> tagOf;   // the record's identity -> model tag

    // Gives -1 once the tagged row was deleted, cleared or retagged by a reload.
    auto rowOfTag = [&model](int tag) {
        for (int i = 0; i < model.size(); ++i) {
            if (model.at(i).tag == tag)
                return i;
        }
        return -1;
    };
    auto text = [&random](const char *prefix) {
        return QString::fromLatin1(prefix) + QString::number(random.bounded(1000));
    };

    for (int step = 0; step < 3000; ++step) {
        // The ranges pick the step: below 30 dictation, then result, re-request, blank row,
        // delete, source edit, translation edit, clear and reload, with 98 and 99 doing nothing; a
        // branch whose guard fails falls through to the later branches.
        const int operation = random.bounded(100);
        const int size = model.size();
        const int row = size > 0 ? random.bounded(size) : -1;
        if (operation < 30) { // a dictated sentence, queued for translation
            const QString source = text("s");
            const SentencePairs::SentenceId id = pairs.append(source);
            model.append({nextTag, source, QString()});
            tagOf.insert(id, nextTag);
            // The counters are read at index size, the row just appended.
            pending.append({nextTag, id, pairs.sourceEdits(size), pairs.translationEdits(size), 0, 0});
            ++nextTag;
        } else if (operation < 55 && !pending.isEmpty()) { // a result, in any order
            // takeAt on a random index makes results come back in any order.
            const Pending result = pending.takeAt(random.bounded(pending.size()));
            const QString translation = QStringLiteral("t%1").arg(result.tag);
            const int modelRow = rowOfTag(result.tag);
            // Checks run in the record's expected order: gone first, then source changed, then
            // translation edited; only a placed result changes the model.
            SentencePairs::Placement expected = SentencePairs::Placement::Placed;
            if (modelRow < 0)
                expected = SentencePairs::Placement::SentenceGone;
            else if (model.at(modelRow).sourceVersion != result.sourceVersion)
                expected = SentencePairs::Placement::SourceChanged;
            else if (model.at(modelRow).translationVersion != result.translationVersion)
                expected = SentencePairs::Placement::TranslationEdited;
            else
                model[modelRow].translation = translation;
            QCOMPARE(int(pairs.placeTranslation(result.id, translation, result.sourceEdits,
                                                result.translationEdits)),
                     int(expected));
        } else if (operation < 63 && row >= 0) { // "translate selection"
            // A repeat request carries the row's current counters and versions, so one row may
            // have several requests pending at once.
            pending.append({model.at(row).tag, pairs.idAt(row), pairs.sourceEdits(row),
                            pairs.translationEdits(row), model.at(row).sourceVersion,
                            model.at(row).translationVersion});
        } else if (operation < 70) { // add a blank row
            const int at = size > 0 ? random.bounded(size + 1) : 0;
            // Blank rows get a tag but no pending request.
            const SentencePairs::SentenceId id = pairs.insert(at, QStringLiteral(" "), QStringLiteral(" "));
            model.insert(at, {nextTag, QStringLiteral(" "), QStringLiteral(" ")});
            tagOf.insert(id, nextTag++);
        } else if (operation < 80 && row >= 0) { // delete
            pairs.removeAt(row);
            model.removeAt(row);
        } else if (operation < 87 && row >= 0) { // the user corrects a sentence in place
            const QString corrected = text("e");
            // The edit goes through model1 as a view would send it, and the record must pick it
            // up; the version rises only when the text really changes, so setting the same text
            // counts as no edit.
            child->model1->setData(child->model1->index(row, 0), corrected);
            if (model.at(row).source != corrected) {
                model[row].source = corrected;
                ++model[row].sourceVersion;
            }
        } else if (operation < 94 && row >= 0) { // ... or a translation
            const QString corrected = text("h");
            child->model2->setData(child->model2->index(row, 0), corrected);
            if (model.at(row).translation != corrected) {
                model[row].translation = corrected;
                ++model[row].translationVersion;
            }
        } else if (operation < 96) { // clear
            pairs.clear();
            model.clear();
        } else if (operation < 98 && row >= 0) { // save and load again: new identities
            QStringList sources;
            QStringList translations;
            for (ModelRow &entry : model) {
                // Fresh tags make results pending from before the reload find no row, so they
                // expect SentenceGone.
                entry.tag = nextTag++;
                sources.append(entry.source);
                translations.append(entry.translation);
            }
            pairs.setAll(sources, translations);
            for (int i = 0; i < model.size(); ++i)
                tagOf.insert(pairs.idAt(i), model.at(i).tag);
        }

        QCOMPARE(pairs.size(), model.size());
        for (int i = 0; i < model.size(); ++i) {
            // -1 stands for an identity the record never gave out, which can never equal a tag.
            QCOMPARE(tagOf.value(pairs.idAt(i), -1), model.at(i).tag);
            QCOMPARE(pairs.sources().at(i), model.at(i).source);
            QCOMPARE(pairs.translations().at(i), model.at(i).translation);
        }
        QCOMPARE(child->model1->stringList(), pairs.sources());
        QCOMPARE(child->model2->stringList(), pairs.translations());
    }
}

QTEST_MAIN(tst_SentencePairs)
#include "tst_sentencepairs.moc"
