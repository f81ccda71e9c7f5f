// SPDX-License-Identifier: GPL-3.0-or-later
// Work on all cores taken in order: every item once and in its place, no
// more than the given number worked on ahead, a stop that starts nothing
// more, and an exception of the work thrown where its item is taken.
#include "model/orderedwork.h"

#include <QtTest>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace vg;

class TestOrderedWork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void takesEachInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("ahead");
        QTest::addColumn<int>("stopAt"); // -1: never
        // With no items the call must still return true, as a run that was not stopped.
        QTest::newRow("nothing") << 0 << 4 << -1;
        QTest::newRow("one item") << 1 << 4 << -1;
        QTest::newRow("one ahead") << 25 << 1 << -1;
        QTest::newRow("more items than ahead") << 200 << 3 << -1;
        QTest::newRow("fewer items than ahead") << 5 << 16 << -1;
        QTest::newRow("stopped at the first") << 50 << 4 << 0;
        QTest::newRow("stopped midway") << 50 << 4 << 20;
        QTest::newRow("stopped at the last") << 50 << 4 << 49;
    }

    void takesEachInOrder()
    {
        QFETCH(int, count);
        QFETCH(int, ahead);
        QFETCH(int, stopAt);
        // Atomics cannot be moved, so the vector gets its full size at once, with the counters at
        // zero.
        std::vector<std::atomic<int>> worked(size_t(std::max(count, 1)));
        std::atomic<int> highest{-1};
        std::vector<int> taken;
        int mostAhead = 0;
        const bool finished = forEachInOrder(
            count, ahead,
            [&](int i) {
                ++worked[size_t(i)];
                // Raises highest to i unless another thread got further. A failed exchange reloads
                // seen, so the loop ends once i is stored or no longer larger.
                int seen = highest.load();
                while (i > seen && !highest.compare_exchange_weak(seen, i)) {
                }
                return i * i;
            },
            [&](int i, int square) {
                // On failure QCOMPARE returns without a value, which a function returning bool
                // cannot do; the inner lambda gives it a void function to leave.
                [&] { QCOMPARE(square, i * i); }();
                // Neither taken nor mostAhead has a lock: the test counts on items being taken one
                // at a time.
                taken.push_back(i);
                mostAhead = std::max(mostAhead, highest.load() - i);
                return i != stopAt;
            });
        QCOMPARE(finished, stopAt < 0);
        // The item that asks for the stop has itself been taken, so a stop at 20 leaves 21 items.
        const int expectTaken = stopAt < 0 ? count : stopAt + 1;
        QCOMPARE(int(taken.size()), expectTaken);
        for (int i = 0; i < expectTaken; ++i)
            QCOMPARE(taken[size_t(i)], i);
        // Nothing is worked on more than ahead items beyond the one taken,
        // and nothing twice.
        QVERIFY(mostAhead < ahead);
        for (int i = 0; i < count; ++i)
            QVERIFY(worked[size_t(i)].load() <= 1);
        // With a stop at 20 and 4 ahead, items up to 23 may have been started, but 24 to 49 must
        // not.
        if (stopAt >= 0)
            for (int i = stopAt + ahead; i < count; ++i)
                QCOMPARE(worked[size_t(i)].load(), 0);
    }

    void workThrowsWhereItsItemIsTaken_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("the first item") << 0;
        QTest::newRow("an item midway") << 17;
        QTest::newRow("the last item") << 39;
    }

    void workThrowsWhereItsItemIsTaken()
    {
        QFETCH(int, failing);
        std::vector<int> taken;
        bool thrown = false;
        try {
            // The work throws, possibly on another thread, and the exception must surface from
            // this call.
            forEachInOrder(
                40, 5,
                [&](int i) {
                    if (i == failing)
                        throw std::runtime_error("no memory for this one");
                    return i;
                },
                [&](int i, int) {
                    taken.push_back(i);
                    return true;
                });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // Items before the failing one are still handed over: if 17 fails, 0 to 16 were taken and
        // nothing after them.
        QCOMPARE(int(taken.size()), failing);
    }
};

QTEST_MAIN(TestOrderedWork)
#include "tst_orderedwork.moc"
