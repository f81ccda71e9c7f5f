// SPDX-License-Identifier: GPL-3.0-or-later
// Work over a list on all cores with its results taken in list order: the
// sections of a sheet are composed and written, the pages of an export
// painted and encoded, a few ahead of the one the file is at, so that the
// file still comes out in order and no more than a few items are held at
// a time.
#pragma once

#include <QFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vg {

/// How many items are worked on ahead of the one taken: one per core and one more.
inline int workAhead()
{
    return std::max(2, QThread::idealThreadCount() + 1);
}

/// Runs work(i) for i from 0 to count - 1 on QtConcurrent's pool, at most
/// ahead items beyond the one being taken, and hands each result to
/// take(i, result) on the calling thread in the order of i. Once take
/// returns false no more work is started; the work already started is
/// waited for and false is returned. An exception that work throws (such as
/// std::bad_alloc) is thrown here, in the order of the items, once the work
/// started has finished.
template <class Work, class Take>
bool forEachInOrder(int count, int ahead, Work work, Take take)
{
    using Result = std::decay_t<std::invoke_result_t<Work &, int>>;
    ahead = std::max(1, ahead);
    struct Slot
    {
        std::optional<Result> result;
        std::exception_ptr error;
        QFuture<void> future;
    };
    std::vector<Slot> cells(size_t(std::min(ahead, std::max(count, 1))));
    const int ring = int(cells.size());
    int started = 0;
    auto start = [&](int i) {
        Slot *slot = &cells[size_t(i % ring)];
        slot->future = QtConcurrent::run([slot, i, &work] {
            try {
                slot->result.emplace(work(i));
            } catch (...) {
                slot->error = std::current_exception();
            }
        });
    };
    auto waitForStarted = [&](int from) {
        for (int i = from; i < started; ++i)
            cells[size_t(i % ring)].future.waitForFinished();
    };
    for (int taken = 0; taken < count; ++taken) {
        while (started < count && started < taken + ring)
            start(started++);
        Slot &slot = cells[size_t(taken % ring)];
        slot.future.waitForFinished();
        if (slot.error) {
            waitForStarted(taken + 1);
            std::rethrow_exception(slot.error);
        }
        Result result = std::move(*slot.result);
        slot.result.reset();
        if (!take(taken, std::move(result))) {
            waitForStarted(taken + 1);
            return false;
        }
    }
    return true;
}

} // namespace vg
