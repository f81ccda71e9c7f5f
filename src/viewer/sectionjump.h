// SPDX-License-Identifier: GPL-3.0-or-later
// Where a station or a section number typed into the section viewer takes it.
#pragma once

#include "model/datatype.h"

#include <QString>

namespace vg {

/// The section a typed text names, or why none does.
struct SectionJump
{
    /// Index of the section to show; -1 when nothing matches.
    int index = -1;
    /// What the status line says when nothing matches; empty when the text
    /// was blank.
    QString message;
};

/// Finds the section that typed names among the first count sections, trying
/// in turn: "#12" as the twelfth section; a section named exactly so (case
/// and surrounding blanks aside); a station, read as section names are read
/// ("0+125", "125", "KM 0+125" and "STA 0+125" are all station 125), against
/// the stations of the names, to half a millimetre; and a plain whole number
/// from 1 to count as a section number. The first section wins where several
/// match. When nothing matches the message names the nearest station there is.
SectionJump findSectionJump(const SectionList &sections, int count, const QString &typed);

} // namespace vg
