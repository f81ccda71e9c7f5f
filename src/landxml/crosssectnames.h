// SPDX-License-Identifier: GPL-3.0-or-later
// The names this program gives its cross sections in LandXML files, shared by
// the writer and the reader so that what is written reads back the same.
#pragma once

#include <QString>

namespace vg {

/// The surfaces each exported CrossSect holds.
inline const QString LandXmlGroundSurfaceName = QStringLiteral("Existing Ground");
inline const QString LandXmlDesignSurfaceName = QStringLiteral("Design");

/// A CrossSect's place on the drawing sheet is no part of LandXML: it goes in
/// a Feature of this code with one Property per value, which other programs
/// pass over.
inline const char LandXmlSheetFeatureCode[] = "vantrelographSheet";
/// The Property labels of that Feature: x and y of the section's place (cm)
/// and its top grid elevation (m), for the ground and the typical section.
inline const char *const LandXmlSheetGroundLabels[3] = {"groundPaperX", "groundPaperY", "groundTopGridElev"};
inline const char *const LandXmlSheetTypicalLabels[3] = {"typicalPaperX", "typicalPaperY", "typicalTopGridElev"};

} // namespace vg
