// SPDX-License-Identifier: GPL-3.0-or-later
// The design profile of a LandXML file: the PVI and ParaCurve elements of its
// first ProfAlign, as the points of a vertical profile.
#pragma once

#include "design/verticalprofile.h"

#include <QByteArray>

namespace vg {

/// Reads the first ProfAlign of a LandXML file (any namespace): each PVI and
/// ParaCurve holds "station elevation", a ParaCurve's length attribute is its
/// curve. Units as the file's cross sections are read: other metric units
/// become metres, imperial numbers stay as they are (and the note says so).
/// Parsed as every LandXML file is (no network, no entities); a file without
/// a ProfAlign, with unsymmetric or circular vertical curves, or with a value
/// that does not parse is refused with the element and its line. The note
/// also names the profile taken when the file holds several.
ProfileReadResult parseLandXmlProfile(const QByteArray &bytes);

} // namespace vg
