/*
 * Checks the GapVector gap buffer against plain expectations. Appending many items must grow
 * capacity a few large steps at a time without overshooting. Random replace edits must leave the
 * same contents a std::vector gets from the same edits. After the gap moves, contiguousData must
 * present the items in one block with a terminator. addToRange must update items on both sides of
 * the gap.
 */
#include "dirir/models/gapvector.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

using dirir::GapVector;

class TestGapVector : public QObject
{
    Q_OBJECT

private slots:
    void growthIsGeometric();
    void randomEditsMatchPlainVector();
    void contiguousDataIsTerminated();
    void addToRangeCrossesTheGap();
};

void TestGapVector::growthIsGeometric()
{
    GapVector<int> vector(16, 16);
    // A reallocation is counted each time capacity() differs from its value after the previous
    // append.
    int reallocations = 0;
    int capacity = vector.capacity();
    for (int i = 0; i < 100000; ++i) {
        vector.append(i);
        if (vector.capacity() != capacity) {
            ++reallocations;
            capacity = vector.capacity();
        }
    }
    QCOMPARE(vector.size(), 100000);
    // With a fixed step of 16 this would take thousands of reallocations.
    QVERIFY2(reallocations < 100, qPrintable(QString::number(reallocations)));
    // For 100000 items the bound is 150000, which rules out growth that leaves capacity half again
    // larger than the size.
    QVERIFY(vector.capacity() < 100000 * 3 / 2);
}

void TestGapVector::randomEditsMatchPlainVector()
{
    // The fixed seed replays the same edits on every run, so a failure can be reproduced.
    QRandomGenerator random(4711);
    GapVector<int> vector(2, 16);
    std::vector<int> model;
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
        const int size = int(model.size());
        const int offset = random.bounded(size + 1);
        // The removal never runs past the end and is at most 8 items, and the insertion is 0 to 7
        // items. This gives pure inserts, pure removals and empty replaces, including at offset
        // size, the very end.
        const int removeLength = random.bounded(std::min(size - offset, 8) + 1);
        const int insertLength = random.bounded(8);
        std::vector<int> items;
        for (int i = 0; i < insertLength; ++i) {
            // Inserted values are unique and increasing, so an item put in the wrong place shows
            // up in the comparison.
            items.push_back(next++);
        }
        vector.replace(offset, removeLength, items.data(), insertLength);
        model.erase(model.begin() + offset, model.begin() + offset + removeLength);
        model.insert(model.begin() + offset, items.begin(), items.end());

        QCOMPARE(vector.size(), int(model.size()));
        QVERIFY(vector.gapBegin() <= vector.gapEnd());
        // Size and gap order are checked on every step. A full copyTo, which has to join the items
        // on both sides of the gap, runs every 97th step.
        if (step % 97 == 0) {
            std::vector<int> copy(model.size());
            vector.copyTo(copy.data(), 0, int(model.size()));
            QCOMPARE(copy, model);
        }
    }
    for (int i = 0; i < int(model.size()); ++i) {
        QCOMPARE(vector.at(i), model[size_t(i)]);
    }
}

void TestGapVector::contiguousDataIsTerminated()
{
    GapVector<QChar> vector(4, 4);
    const QString text = QStringLiteral("abcd");
    vector.append(text.constData(), text.size());
    // Four items fill this vector so the gap is empty, and contiguousData must still supply a null
    // QChar at index size().
    QCOMPARE(vector.gapSize(), 0);
    vector.moveGapTo(2);
    const QChar* data = vector.contiguousData();
    QCOMPARE(QString(data, vector.size()), text);
    QCOMPARE(data[vector.size()], QChar());
}

void TestGapVector::addToRangeCrossesTheGap()
{
    GapVector<int> vector;
    const int items[] = {0, 10, 20, 30, 40};
    vector.append(items, 5);
    vector.moveGapTo(2);
    // With the gap at 2, the range [1, 4) lies on both sides of it. The checks below trace the
    // result: 10, 20 and 30 become 15, 25 and 35, while 0 and 40 stay as they are.
    vector.addToRange(1, 4, 5);
    QCOMPARE(vector.at(0), 0);
    QCOMPARE(vector.at(1), 15);
    QCOMPARE(vector.at(2), 25);
    QCOMPARE(vector.at(3), 35);
    QCOMPARE(vector.at(4), 40);
}

QTEST_GUILESS_MAIN(TestGapVector)
#include "tst_gapvector.moc"
