// SPDX-License-Identifier: GPL-3.0-or-later
// Import texts the benchmarks generate: a "Station-Offset(Sta,Offset,Elev)"
// file of about the size asked for, 21 points a station every 25 m.
#pragma once

#include <QByteArray>

#include <cmath>
#include <cstdio>

namespace vgbench {

/// The known format the text is in.
constexpr int StationOffsetFormat = 19;

inline QByteArray stationOffsetText(qint64 targetBytes, int *lineCount)
{
    QByteArray out;
    out.reserve(int(targetBytes + 64));
    char line[96];
    int lines = 0;
    for (int station = 0; out.size() < targetBytes; ++station) {
        for (int k = 0; k <= 20 && out.size() < targetBytes; ++k) {
            const double offset = -50.0 + 5.0 * k;
            const double elev = -1.2 - 0.8 * std::exp(-offset * offset / 800.0) + 1e-5 * (station % 997);
            const int n = std::snprintf(line, sizeof line, "%.8f,%.4f,%.5f\n", 25.0 * station, offset, elev);
            out.append(line, n);
            ++lines;
        }
    }
    *lineCount = lines;
    return out;
}

} // namespace vgbench
