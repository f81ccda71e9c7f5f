// SPDX-License-Identifier: GPL-3.0-or-later
// Terrain sampling: 1,000 sections of 61 points (plus the cell edges they
// cross) from a 10,000 x 10,000 raster, read by blocks. Prints the time and
// the peak memory beside the targets.
#include "document/terrainsections.h"
#include "terrain/rasterterrain.h"

#include <cpl_conv.h>
#include <gdal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace vg;

// Makes its own input first, a tiled raster and a centre line crossing it, and then samples
// sections from them three times. Two memory readings serve different ends: residentMiB gives what
// the process holds at the moment and is compared with a baseline taken after the raster is
// written, while peakMiB covers the whole life of the process. The raster must be closed and the
// line file complete before openTerrainInputs reads them.
static double residentMiB()
{
    long pages = 0, resident = 0;
    if (std::FILE *f = std::fopen("/proc/self/statm", "r")) {
        // The second number in statm is the resident size in pages. If it cannot be read the
        // result is 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // Takes a page as 4096 bytes: 25,600 pages give 100 MiB.
    return resident * 4096.0 / (1024.0 * 1024.0);
}

static double peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports ru_maxrss in KiB, so one division gives MiB.
    return u.ru_maxrss / 1024.0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString tif = dir.filePath(QStringLiteral("dem.tif"));
    const QString line = dir.filePath(QStringLiteral("line.geojson"));
    const int n = 10000;
    const double cell = 2.5;
    // The drivers have to be registered before GDALGetDriverByName can find GTiff.
    GDALAllRegister();
    {
        // Written a strip of tiles at a time, so that the writing itself stays small.
        const char *options[] = {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", "BIGTIFF=YES", nullptr};
        GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), tif.toUtf8().constData(), n, n, 1, GDT_Float32,
                                     const_cast<char **>(options));
        // The top left corner is at 500000, 1525000 and rows run south, hence the negative cell
        // height. 10,000 cells of 2.5 make 25,000 each way, so the raster reaches to 525000,
        // 1500000 and holds the whole line below.
        double gt[6] = {500000.0, cell, 0.0, 1525000.0, 0.0, -cell};
        GDALSetGeoTransform(ds, gt);
        GDALRasterBandH band = GDALGetRasterBand(ds, 1);
        // One strip is as high as a tile, so each write fills whole tiles. The buffer takes 10,000
        // x 256 x 4 bytes, about 10 MB, instead of 400 MB for the full raster.
        std::vector<float> rows(size_t(n) * 256);
        for (int r0 = 0; r0 < n; r0 += 256) {
            // 10,000 is no multiple of 256: the last strip starts at row 9,984 and has 16 rows.
            const int h = std::min(256, n - r0);
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < n; ++c)
                    rows[size_t(r) * n + c] = float(100.0 + 20.0 * std::sin(c * 0.01) * std::cos((r0 + r) * 0.013));
            GDALRasterIO(band, GF_Write, 0, r0, n, h, rows.data(), n, h, GDT_Float32, 0, 0);
        }
        // Closing writes out what is still cached; the file must not be opened for sampling before
        // that.
        GDALClose(ds);
        // Assigning an empty vector gives the buffer back, where clear() would keep its capacity
        // and so raise the baseline taken below.
        rows = std::vector<float>();
    }
    // A diagonal centre line of 25 km with a bend: 1,000 sections at 25 m.
    std::FILE *f = std::fopen(line.toUtf8().constData(), "w");
    // The two legs are about 16,970.6 and 8,004.4 long, 24,975 together. That is 999 intervals of
    // 25, which makes 1,000 sections with the one at the start.
    std::fprintf(f, "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
                    "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[501000,1524000],[513000,1512000],"
                    "[517802.667,1505596.444]]}}]}\n");
    std::fclose(f);
    // The writing above filled the block cache; what sampling takes is measured from here.
    GDALSetCacheMax64(GDALGetCacheMax64());
    const double beforeMiB = residentMiB();
    double grownMiB = 0.0;
    std::printf("raster %d x %d Float32 (%.0f MB on disk, tiles of 256), GDAL block cache %lld MB\n", n, n,
                double(n) * n * 4 / 1e6, (long long)(GDALGetCacheMax64() / 1000000));

    double best = 1e9;
    int sections = 0;
    qint64 points = 0;
    for (int run = 0; run < 3; ++run) {
        // Opening the raster and the line is part of the timed work.
        QElapsedTimer t;
        t.start();
        const TerrainInputs in = openTerrainInputs(tif, line);
        if (!in.ok()) {
            std::printf("cannot open: %s\n", qPrintable(in.error));
            return 1;
        }
        SamplingOptions o;
        o.interval = 25.0;
        const TerrainSectionsResult r = sectionsFromTerrain(in, o, SectionDocument::makeNew(DocumentKind::Ground));
        best = std::min(best, t.elapsed() / 1000.0);
        // Read while the inputs and the result of this run are still alive, so open blocks and
        // sections are counted. The largest growth of the three runs is kept.
        grownMiB = std::max(grownMiB, residentMiB() - beforeMiB);
        sections = r.document.sections.size();
        points = 0;
        for (const CrossSection &s : r.document.sections)
            points += s.sectionPoints().size();
    }
    std::printf("sample: %d sections, %lld points (61 steps each plus the cell edges): %.2f s   target: under 2 s\n",
                sections, (long long)points, best);
    // The share of the sections is worked out at 24 bytes a point, not measured: 100,000 points
    // give 2.3 MiB.
    std::printf("memory: sampling grew the process by %.1f MiB (sections %.1f MiB; blocks held in GDAL's cache "
                "until the raster closes)   target: under the block cache (%lld MB) plus the sections\n",
                grownMiB, points * 24.0 / (1024.0 * 1024.0), (long long)(GDALGetCacheMax64() / 1000000));
    std::printf("process peak %.0f MiB, most of it from writing the raster\n", peakMiB());
    return 0;
}
