// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/progressrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace vg {

// Carries progress from a worker to a dialog through the atomics of ProgressState, without a lock.
// The callback captures this, so the state must outlive the work; it stores both counts and
// returns false once cancelled is set. waitWithProgress() polls the state from a local event loop
// and quits it when finished() is true.
ProgressCallback ProgressState::callback()
{
    return [this](qint64 d, qint64 t) {
        done = d;
        total = t;
        return !cancelled.load();
    };
}

void waitWithProgress(QWidget *parent, const QString &label, ProgressState *state,
                      const std::function<bool()> &finished)
{
    QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 1000, parent);
    dialog.setWindowTitle(QStringLiteral("Vantrelograph"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(400);
    dialog.setValue(0);
    // Cancel only sets the flag; the loop goes on until the work has ended.
    QObject::connect(&dialog, &QProgressDialog::canceled, [state]() { state->cancelled = true; });
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(30);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        if (finished()) {
            loop.quit();
            return;
        }
        const qint64 total = state->total, done = state->done;
        if (total > 0) {
            // Held below the maximum of 1000 while work runs: 50 of 200 gives 250, and 200 of 200
            // gives 999.
            dialog.setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 999)));
            dialog.setLabelText(QStringLiteral("%1 (%2 of %3)").arg(label).arg(done).arg(total));
        }
    });
    timer.start();
    if (!finished())
        loop.exec();
    timer.stop();
    dialog.reset();
}

} // namespace vg
