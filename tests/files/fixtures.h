// SPDX-License-Identifier: GPL-3.0-or-later
// Documents with every stored value away from its default, for round trips.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

namespace vgtest {

/// Options with every field that files store set to a non-default value.
vg::VantrelographSectionOptionsRec sampleOptions();
/// Project information with Thai and markup-like texts.
vg::VantrelographInformationRec sampleInfo();
/// Label pairs: the defaults with a few changed, Thai and special characters.
vg::MapTexts sampleMapTexts();
/// n sections of m points each, with names, paper positions and fractions.
vg::SectionList sampleSections(int n, int m);

} // namespace vgtest
