// SPDX-License-Identifier: GPL-3.0-or-later
// How long work reports how far it has come: the work calls the callback
// with what is done of the total and stops when it returns false.
#pragma once

#include <QtGlobal>

#include <functional>

namespace vg {

/// Called now and then with the work done and the whole; returns false to cancel.
using ProgressCallback = std::function<bool(qint64 done, qint64 total)>;

} // namespace vg
