// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/rasterterrain.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vg {

namespace {

// Reads elevations out of a GDAL raster. open() fills in the georeference, its inverse, the block
// size and the no-data value, which the other methods rely on. elevationAt() turns a map position
// into cell coordinates and asks cell() for four values; cell() takes them from m_held, a short
// list of blocks locked in GDAL's cache, and cellValue() converts them to double. These const
// reads change m_held and m_readError, so one object must not be read from two threads at once.
double cellValue(const void *data, GDALDataType type, qint64 index)
{
    double v = 0.0;
    switch (type) {
    case GDT_Byte:
        return static_cast<const GByte *>(data)[index];
    case GDT_UInt16:
        return static_cast<const GUInt16 *>(data)[index];
    case GDT_Int16:
        return static_cast<const GInt16 *>(data)[index];
    case GDT_UInt32:
        return static_cast<const GUInt32 *>(data)[index];
    case GDT_Int32:
        return static_cast<const GInt32 *>(data)[index];
    case GDT_Float32:
        return static_cast<const float *>(data)[index];
    case GDT_Float64:
        return static_cast<const double *>(data)[index];
    default:
        // Band types without a case above are converted by GDAL, one value at a time, from the
        // byte offset of the cell.
        GDALCopyWords64(static_cast<const GByte *>(data) + index * GDALGetDataTypeSizeBytes(type), type, 0, &v,
                        GDT_Float64, 0, 1);
        return v;
    }
}

} // namespace

RasterTerrain::~RasterTerrain()
{
    // The locks go first: closing the dataset frees the band and its cached blocks, and the held
    // pointers would then dangle.
    dropBlocks();
    if (m_dataset) {
        GdalErrorScope quiet;
        GDALClose(GDALDataset::ToHandle(m_dataset));
    }
}

// Const because m_held is mutable. The emptied slots have block numbers of -1, which match no
// cell, so the next cell() call fetches its block again.
void RasterTerrain::dropBlocks() const
{
    for (HeldBlock &h : m_held) {
        if (h.block)
            h.block->DropLock();
        h = HeldBlock();
    }
}

// From GDALOpenEx on, t owns the dataset, so each early return closes it through the destructor.
// error is written on every failure and must not be null.
std::unique_ptr<RasterTerrain> RasterTerrain::open(const QString &path, QString *error)
{
    ensureGdalRegistered();
    GdalErrorScope quiet;
    std::unique_ptr<RasterTerrain> t(new RasterTerrain);
    // ASCII grids with decimals are read as 32-bit reals unless asked otherwise.
    const QByteArray name = path.toUtf8();
    // The driver is identified before opening because DATATYPE is an option of the ASCII grid
    // driver alone; GDAL warns when another driver is given an option it does not know.
    GDALDriverH identified = GDALIdentifyDriverEx(name.constData(), GDAL_OF_RASTER, nullptr, nullptr);
    const bool asciiGrid = identified && EQUAL(GDALGetDriverShortName(identified), "AAIGrid");
    const char *asciiOptions[] = {"DATATYPE=Float64", nullptr};
    t->m_dataset = GDALDataset::FromHandle(GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr,
                                                      asciiGrid ? asciiOptions : nullptr, nullptr));
    if (!t->m_dataset) {
        const QString why = GdalErrorScope::lastError();
        *error = why.isEmpty() ? QStringLiteral("not a raster that can be read") : QStringLiteral("cannot read it as a raster: ") + why;
        return nullptr;
    }
    if (t->m_dataset->GetRasterCount() < 1) {
        *error = QStringLiteral("the raster has no band of elevations");
        return nullptr;
    }
    // GDAL counts bands from 1. The band belongs to the dataset and is not freed on its own.
    t->m_band = t->m_dataset->GetRasterBand(1);
    const GDALDataType type = t->m_band->GetRasterDataType();
    if (GDALDataTypeIsComplex(type) || type == GDT_Unknown) {
        *error = QStringLiteral("band 1 holds %1 values, not elevations").arg(QString::fromUtf8(GDALGetDataTypeName(type)));
        return nullptr;
    }
    // Kept as a plain int so that the header needs no GDAL include; cell() casts it back.
    t->m_dataType = type;
    t->m_columns = t->m_dataset->GetRasterXSize();
    t->m_rows = t->m_dataset->GetRasterYSize();
    // elevationAt() caps its lower cell at columns - 2 and rows - 2, which would be negative for a
    // raster one cell wide or high.
    if (t->m_columns < 2 || t->m_rows < 2) {
        *error = QStringLiteral("the raster has %1 x %2 cells; sampling between cell centres needs at least 2 x 2")
                     .arg(t->m_columns)
                     .arg(t->m_rows);
        return nullptr;
    }
    if (t->m_dataset->GetGeoTransform(t->m_geo) != CE_None) {
        *error = QStringLiteral("the raster has no georeference (no position of its cells on the map)");
        return nullptr;
    }
    for (double g : t->m_geo) {
        if (!std::isfinite(g)) {
            *error = QStringLiteral("the raster's georeference is not a set of numbers");
            return nullptr;
        }
    }
    // The inverse exists only when a cell has an area. elevationAt() and edgeCrossings() need it
    // to get from the map to cells.
    if (!GDALInvGeoTransform(t->m_geo, t->m_inverse)) {
        *error = QStringLiteral("the raster's georeference gives its cells no size");
        return nullptr;
    }
    // cell() divides by both block sizes, so a zero must stop here.
    t->m_band->GetBlockSize(&t->m_blockWidth, &t->m_blockHeight);
    if (t->m_blockWidth < 1 || t->m_blockHeight < 1) {
        *error = QStringLiteral("the raster's blocks have no size");
        return nullptr;
    }
    int has = 0;
    const double nodata = t->m_band->GetNoDataValue(&has);
    t->m_hasNoData = has != 0;
    t->m_noData = nodata;
    // Float cells are widened to double before they are compared, so the no-data value needs the
    // same rounding. As a float, -9999.9 becomes -9999.900390625, which would never equal the
    // unrounded double.
    if (t->m_hasNoData && type == GDT_Float32)
        t->m_noData = double(float(nodata));
    t->setCoordinateSystem(CoordinateSystem::fromGdal(t->m_dataset->GetSpatialRef()));
    return t;
}

// The column and row must lie inside the raster; nothing here checks them. With blocks 256 wide
// and high, column 300 of row 10 lies in block 1, 0 at index 10 * 256 + 44 = 2604.
std::optional<double> RasterTerrain::cell(int column, int row) const
{
    const int bx = column / m_blockWidth;
    const int by = row / m_blockHeight;
    int slot = 0;
    for (; slot < HeldBlocks; ++slot)
        if (m_held[slot].bx == bx && m_held[slot].by == by)
            break;
    if (slot == HeldBlocks) {
        // Let the least recent go back to the cache and take the new one.
        HeldBlock &last = m_held[HeldBlocks - 1];
        if (last.block)
            last.block->DropLock();
        // The slot is emptied before the read, so a failed read does not leave it pointing at a
        // block whose lock was dropped.
        last = HeldBlock();
        GdalErrorScope quiet;
        // The block comes back locked, which keeps GDAL from evicting it while its data pointer is
        // held.
        GDALRasterBlock *block = m_band->GetLockedBlockRef(bx, by);
        if (!block || !block->GetDataRef()) {
            if (block)
                block->DropLock();
            // The first failure is kept and later ones do not replace it. The caller gets the same
            // empty result as for no data, so only readError() tells the two apart.
            if (m_readError.isEmpty()) {
                const QString why = GdalErrorScope::lastError();
                m_readError = QStringLiteral("cannot read the block of cells %1, %2%3")
                                  .arg(bx * m_blockWidth)
                                  .arg(by * m_blockHeight)
                                  .arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why);
            }
            return std::nullopt;
        }
        last.bx = bx;
        last.by = by;
        last.block = block;
        last.data = block->GetDataRef();
        slot = HeldBlocks - 1;
    }
    // Moves the block just used to the front and shifts those before it back by one: with slot 2,
    // A B C D becomes C A B D. The last slot is thus the least recently used.
    if (slot > 0)
        std::rotate(m_held, m_held + slot, m_held + slot + 1);
    // GDAL keeps blocks at the raster's edge at full width, so a row is m_blockWidth values long
    // there too.
    const qint64 index = qint64(row - by * m_blockHeight) * m_blockWidth + (column - bx * m_blockWidth);
    const double v = cellValue(m_held[0].data, GDALDataType(m_dataType), index);
    // NaN is tested on its own because a no-data value of NaN would not equal itself.
    if (std::isnan(v) || (m_hasNoData && v == m_noData))
        return std::nullopt;
    return v;
}

std::optional<double> RasterTerrain::elevationAt(double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Cell coordinates from the cell centres: centre (i, j) at (i, j).
    const double u = m_inverse[0] + m_inverse[1] * x + m_inverse[2] * y - 0.5;
    // GDAL counts from the raster's outer corner, and the 0.5 moves the count to the centres. With
    // the top at y = 1000 and rows 10 high, y = 975 gives 2.5 - 0.5 = 2, the centre of the third
    // row.
    const double v = m_inverse[3] + m_inverse[4] * x + m_inverse[5] * y - 0.5;
    // Written as a negated test so that a NaN is refused as well. The outer half cell of the
    // raster has no centres around it and gives nothing.
    if (!(u >= 0.0 && v >= 0.0 && u <= m_columns - 1 && v <= m_rows - 1))
        return std::nullopt;
    // On the last centre the floor would leave no cell to the right. With 4 columns and u = 3, i
    // becomes 2 and fu 1, so the right-hand cells get the full weight.
    const int i = std::min(int(std::floor(u)), m_columns - 2);
    const int j = std::min(int(std::floor(v)), m_rows - 2);
    const double fu = u - i, fv = v - j;
    const std::optional<double> z00 = cell(i, j);
    const std::optional<double> z10 = cell(i + 1, j);
    const std::optional<double> z01 = cell(i, j + 1);
    const std::optional<double> z11 = cell(i + 1, j + 1);
    // A cell without data refuses the sample even where its weight is 0.
    if (!z00 || !z10 || !z01 || !z11)
        return std::nullopt;
    // Blends along both rows, then between them: with 10 and 20 above, 30 and 40 below, fu = 0.5
    // and fv = 0.25, it gives 15 * 0.75 + 35 * 0.25 = 20.
    return (*z00 * (1.0 - fu) + *z10 * fu) * (1.0 - fv) + (*z01 * (1.0 - fu) + *z11 * fu) * fv;
}

// The map-to-cell step is affine, so a fraction along the segment is the same in cell coordinates
// as on the map. Crossings can be found there as whole numbers.
void RasterTerrain::edgeCrossings(const QPointF &a, const QPointF &b, std::vector<double> *t) const
{
    const double ua = m_inverse[0] + m_inverse[1] * a.x() + m_inverse[2] * a.y() - 0.5;
    const double va = m_inverse[3] + m_inverse[4] * a.x() + m_inverse[5] * a.y() - 0.5;
    const double ub = m_inverse[0] + m_inverse[1] * b.x() + m_inverse[2] * b.y() - 0.5;
    const double vb = m_inverse[3] + m_inverse[4] * b.x() + m_inverse[5] * b.y() - 0.5;
    auto crossings = [t](double from, double to, int count) {
        const double d = to - from;
        // A segment running along the lines crosses none of them, and the division by d below
        // would fail.
        if (!(std::abs(d) > 0.0) || !std::isfinite(d))
            return;
        // Only the lines inside the raster: beyond them there is no data anyway.
        const double lo = std::max(0.0, std::ceil(std::min(from, to)));
        const double hi = std::min(double(count - 1), std::floor(std::max(from, to)));
        for (double k = lo; k <= hi; k += 1.0) {
            const double p = (k - from) / d;
            if (p > 0.0 && p < 1.0)
                t->push_back(p);
        }
    };
    // A segment through a cell centre crosses a column line and a row line at once and adds that
    // parameter twice; sampleSections() merges the two.
    crossings(ua, ub, m_columns);
    crossings(va, vb, m_rows);
}

QRectF RasterTerrain::extent() const
{
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    // The bits of c pick the four outer corners. All four are needed because a rotated raster can
    // have its extremes at any of them.
    for (int c = 0; c < 4; ++c) {
        const double px = (c & 1) ? m_columns : 0.0, py = (c & 2) ? m_rows : 0.0;
        const double x = m_geo[0] + m_geo[1] * px + m_geo[2] * py;
        const double y = m_geo[3] + m_geo[4] * px + m_geo[5] * py;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    return QRectF(xmin, ymin, xmax - xmin, ymax - ymin);
}

ElevationGrid RasterTerrain::overview(int maxSize) const
{
    // North-up rasters are read decimated by GDAL (from overviews where the
    // file has them); others cell by cell.
    if (m_geo[2] != 0.0 || m_geo[4] != 0.0 || !(m_geo[1] > 0.0) || !(m_geo[5] < 0.0) || maxSize < 1)
        return TerrainModel::overview(maxSize);
    ElevationGrid grid;
    // The scale is never below 1, so small rasters are not enlarged. For 3000 x 2000 cells and
    // maxSize 1000 it is 3, giving 1000 x 667.
    const double scale = std::max(1.0, double(std::max(m_columns, m_rows)) / maxSize);
    grid.columns = std::clamp(int(std::ceil(m_columns / scale)), 1, maxSize);
    grid.rows = std::clamp(int(std::ceil(m_rows / scale)), 1, maxSize);
    grid.extent = extent();
    grid.values.resize(grid.columns * grid.rows);
    GdalErrorScope quiet;
    dropBlocks();
    // A failed read gives an empty grid, which hillshadeImage() turns into a null image.
    if (m_band->RasterIO(GF_Read, 0, 0, m_columns, m_rows, grid.values.data(), grid.columns, grid.rows, GDT_Float32, 0,
                         0, nullptr)
        != CE_None)
        return ElevationGrid();
    for (float &v : grid.values) {
        // The cells were converted to float by the read, so the no-data value is rounded the same
        // way before comparing.
        if (std::isnan(v) || (m_hasNoData && double(v) == double(float(m_noData))))
            v = std::numeric_limits<float>::quiet_NaN();
    }
    return grid;
}

QString RasterTerrain::description() const
{
    // The length of one column's step on the map, which holds for rotated rasters too: a step of 3
    // east and 4 north is a cell 5 wide.
    const double cx = std::hypot(m_geo[1], m_geo[4]);
    const double cy = std::hypot(m_geo[2], m_geo[5]);
    return QStringLiteral("raster of %1 x %2 cells of %3 x %4")
        .arg(m_columns)
        .arg(m_rows)
        .arg(cx, 0, 'g', 6)
        .arg(cy, 0, 'g', 6);
}

} // namespace vg
