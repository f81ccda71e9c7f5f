// SPDX-License-Identifier: GPL-3.0-or-later
// The tree-built section file writer, kept to compare the streamed one with.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QByteArray>

namespace vgtest {

QByteArray referenceSectionXml(const vg::WriteAppHeaderRec &header, const vg::MapTexts &maptexts,
                               const vg::VantrelographInformationRec &projinfo, const vg::PaperSizeRec &papersize,
                               const vg::VantrelographSectionOptionsRec &sectops, const vg::SectionList &sections);

} // namespace vgtest
