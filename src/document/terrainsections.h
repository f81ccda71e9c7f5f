// SPDX-License-Identifier: GPL-3.0-or-later
// Ground sections from a terrain model along a centre line, as a ground
// document that plots as it is: the one road the batch tool's sample command
// and the main window's "Sections from Terrain..." share.
#pragma once

#include "document/sectiondocument.h"
#include "model/progress.h"
#include "terrain/sectionsampler.h"
#include "document/terrainfile.h"

#include <QStringList>

#include <memory>

namespace vg {

/// The two inputs, opened and in one coordinate system.
struct TerrainInputs
{
    std::unique_ptr<TerrainModel> terrain;
    CentreLineInput centreline;
    /// What opening them found worth saying (coordinate systems, the file's
    /// own disagreements).
    QStringList notes;
    /// For a failure: the file that could not be used and why.
    QString failedFile;
    QString error;

    bool ok() const { return error.isEmpty() && terrain; }
};

/// Opens the terrain and the centre line (the line named by lineName, or
/// the first) and brings the line into the terrain's coordinate system.
TerrainInputs openTerrainInputs(const QString &terrainPath, const QString &centrelinePath,
                                const QString &lineName = QString());

/// What sampling gave.
struct TerrainSectionsResult
{
    /// The ground document: base's settings with the sampled sections, each
    /// at its place in the page layout and with its automatic top grid
    /// elevation; untitled and changed.
    SectionDocument document;
    /// The notes of opening and of sampling, then those of the layout.
    QStringList notes;
    /// Sheets of rows x columns the sections fill.
    int sheets = 1;
    QString error;
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

/// Samples the sections and makes the ground document of them, from the
/// settings of base (the current ground document, or a new one).
TerrainSectionsResult sectionsFromTerrain(const TerrainInputs &inputs, const SamplingOptions &options,
                                          const SectionDocument &base, const ProgressCallback &progress = {});

/// Gives the sections their places as the page layout of the document's
/// settings makes them, sheet after sheet (the k-th section the place of its
/// cell on its sheet), and each section its automatic top grid elevation.
/// Returns the notes of the layout (an overlap, the sheets needed).
QStringList placeGroundSections(SectionDocument *ground, int *sheets = nullptr);

} // namespace vg
