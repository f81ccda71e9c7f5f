// SPDX-License-Identifier: GPL-3.0-or-later
// Long work off the window's thread: the work runs on QtConcurrent while a
// QProgressDialog shows how far it has come and offers to cancel it; the
// result comes back on the calling thread.
#pragma once

#include "model/progress.h"

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace vg {

/// What the work reported last and whether the user cancelled.
struct ProgressState
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};

    /// The callback the work is given.
    ProgressCallback callback();
};

/// Runs start() (which starts the work on another thread and returns at
/// once) and keeps a progress dialog with label up, fed from state, until
/// finished() is true; Cancel sets state.cancelled. The dialog shows only
/// when the work takes longer than a moment.
void waitWithProgress(QWidget *parent, const QString &label, ProgressState *state,
                      const std::function<bool()> &finished);

/// Runs work(callback) on QtConcurrent behind a progress dialog and returns
/// its result here; the work sees false from the callback once the user
/// cancels, and stops.
template <class Result, class Work>
Result runWithProgress(QWidget *parent, const QString &label, Work work);

} // namespace vg

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace vg {

template <class Result, class Work>
Result runWithProgress(QWidget *parent, const QString &label, Work work)
{
    ProgressState state;
    const ProgressCallback callback = state.callback();
    QFuture<Result> future = QtConcurrent::run([work, callback]() { return work(callback); });
    waitWithProgress(parent, label, &state, [&future]() { return future.isFinished(); });
    return future.result();
}

} // namespace vg
