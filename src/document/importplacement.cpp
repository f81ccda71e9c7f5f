// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/importplacement.h"

#include "layout/sectionplacement.h"
#include "titleblock/settitles.h"

#include <algorithm>
#include <cmath>

namespace vg {

// Readies imported sections for the sheet, changing the caller's list in place. Ground sections
// first get a top grid elevation worked out from their own points and those of the typical section
// at the same index. Then sections of either kind go through one page layout, computed from the
// ground document's options, paper size and title block for the number of sections in the list.
std::optional<double> automaticTopGridElevation(const CrossSection &ground, const CrossSection *typical)
{
    std::optional<double> highest = ground.maxElevation();
    if (!highest)
        return std::nullopt;
    if (typical && typical->maxElevation())
        highest = std::max(*highest, *typical->maxElevation());
    if (!std::isfinite(*highest))
        return std::nullopt;
    // A ground maximum of 12.3 and a typical one of 14.1 give 15; a highest point at exactly 15.0
    // stays at 15.
    return std::ceil(*highest);
}

int placeImportedSections(SectionList *sections, DocumentKind kind, const SectionDocument &ground,
                          const SectionList &typical)
{
    if (kind == DocumentKind::Ground) {
        for (int k = 0; k < sections->size(); ++k) {
            CrossSection &s = (*sections)[k];
            const CrossSection *t = k < typical.size() ? &typical.at(k) : nullptr;
            // A section without points gives no value here and keeps the top it had.
            if (const std::optional<double> top = automaticTopGridElevation(s, t)) {
                PaperPos pos = s.paperPos();
                pos.top = *top;
                s.setPaperPos(pos);
            }
        }
    }
    const SectionLayoutRequest request = SectionLayoutRequest::fromOptions(
        ground.sectopts, ground.papersize.Width, ground.papersize.Height, sections->size());
    const SectionLayout layout = computeSectionLayout(request, ground.sectopts, ground.projinfo,
                                                      titleBlockMapDictionaryFor(ground.maptexts));
    applySectionLayout(sections, layout.rows, layout.cols, layout.centres);
    // Ten sections on a layout of 2 rows and 4 columns give 8.
    return std::min(int(sections->size()), layout.rows * layout.cols);
}

} // namespace vg
