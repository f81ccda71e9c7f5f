// SPDX-License-Identifier: GPL-3.0-or-later
// A terrain model from a raster GDAL reads (GeoTIFF, ASCII grid, ...): band 1
// holds the elevations, read block by block through GDAL's block cache and
// sampled bilinearly between the cell centres.
#pragma once

#include "terrain/terrainmodel.h"

#include <memory>

class GDALDataset;
class GDALRasterBand;
class GDALRasterBlock;

namespace vg {

class RasterTerrain : public TerrainModel
{
public:
    ~RasterTerrain() override;

    /// Opens the raster; nothing, with a one-line reason, when GDAL cannot
    /// read it as a raster, it has no band, its values are not real numbers,
    /// or it carries no georeference.
    static std::unique_ptr<RasterTerrain> open(const QString &path, QString *error);

    /// Bilinear between the centres of the four cells around the position;
    /// nothing unless all four are inside the raster and hold data (not the
    /// band's no-data value, not NaN).
    std::optional<double> elevationAt(double x, double y) const override;
    /// Where the segment crosses the lines through the cell centres: the
    /// edges of the bilinear patches, where the surface bends.
    void edgeCrossings(const QPointF &a, const QPointF &b, std::vector<double> *t) const override;
    QRectF extent() const override;
    ElevationGrid overview(int maxSize) const override;
    QString readError() const override { return m_readError; }
    QString description() const override;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

private:
    RasterTerrain() = default;

    /// The value of one cell, or nothing for no data or a failed read.
    std::optional<double> cell(int column, int row) const;
    void dropBlocks() const;

    GDALDataset *m_dataset = nullptr;
    GDALRasterBand *m_band = nullptr;
    double m_geo[6] = {0, 1, 0, 0, 0, 1};
    double m_inverse[6] = {0, 1, 0, 0, 0, 1};
    int m_columns = 0;
    int m_rows = 0;
    int m_blockWidth = 1;
    int m_blockHeight = 1;
    int m_dataType = 0;
    bool m_hasNoData = false;
    double m_noData = 0.0;

    /// The few blocks held locked in GDAL's cache, most recent first: the
    /// four cells of a sample lie in at most four.
    struct HeldBlock
    {
        int bx = -1;
        int by = -1;
        GDALRasterBlock *block = nullptr;
        const void *data = nullptr;
    };
    static constexpr int HeldBlocks = 4;
    mutable HeldBlock m_held[HeldBlocks];
    mutable QString m_readError;
};

} // namespace vg
