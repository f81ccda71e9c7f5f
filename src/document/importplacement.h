// SPDX-License-Identifier: GPL-3.0-or-later
// Sections that come from a text import, made ready for the sheet: a top
// grid elevation for each ground section and a place in the page layout.
#pragma once

#include "document/sectiondocument.h"
#include "model/datatype.h"

namespace vg {

/// The top grid elevation the "Automatic set top grid elevation" button
/// gives a section: the larger of its own maximum elevation and that of its
/// typical section (when it has one with points), rounded up to the next
/// whole metre; nothing for a section without points.
std::optional<double> automaticTopGridElevation(const CrossSection &ground, const CrossSection *typical);

/// Readies imported sections of a kind: ground sections get automatic top
/// grid elevations (against the typical sections at the same positions),
/// and the sections of either kind the places of the page layout that the
/// ground document's options, paper size and title block describe, the
/// cells counted column by column, each from the top. Sections beyond rows
/// x columns keep the place they had. Returns how many got a place.
int placeImportedSections(SectionList *sections, DocumentKind kind, const SectionDocument &ground,
                          const SectionList &typical);

} // namespace vg
