// SPDX-License-Identifier: GPL-3.0-or-later
// The streaming-reader section file reader, kept to compare the reader with.
#pragma once

#include "files/xmlsectionreader.h"

namespace vgtest {

vg::XmlLoadResult referenceReadSectionXml(vg::XmlInput *input, const vg::VantrelographInformationRec &projinfo,
                                          const vg::VantrelographSectionOptionsRec &sectopts);

} // namespace vgtest
