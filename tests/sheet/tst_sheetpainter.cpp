// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet painter, looked at pixel by pixel: places at true scale, colours
// by ACI, line widths and linetypes, text justification and rotation, hatch
// patterns; and the PDF and image outputs with their limits.
#include "common/testutil.h"

#include "sheet/sheetoutput.h"
#include "sheet/sheetpainter.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace vg;

// Lets a DCEntityList travel in a QVariant, which addColumn and QFETCH in nothingDrawn need. The
// macro specialises a Qt template, so it has to stay outside the anonymous namespace and name the
// type in full.
Q_DECLARE_METATYPE(vg::DCEntityList)

namespace {

/// 10 pixels a millimetre.
constexpr double Dpi = 254.0;
// Follows from Dpi: 254 dots per inch / 25.4 mm per inch = 10. The two must change together, or
// every probe below looks at the wrong place.
constexpr double PxPerMm = 10.0;
// Drawing area in millimetres without the page margin. The rendered page adds SheetPageMargin on
// each side, 12 mm here, so 100 x 80 becomes 124 x 104 mm, or 1240 x 1040 pixels.
constexpr double PaperW = 100.0;
constexpr double PaperH = 80.0;

// A sheet with only its size set. Its sections and title block stay empty, so whatever ink shows
// up comes from what a test adds.
SheetEntities blankSheet()
{
    SheetEntities s;
    s.paperwidth = PaperW;
    s.paperheight = PaperH;
    return s;
}

// Puts the entities into one section. Title block texts are held in another list, titleblock, and
// tests that need them fill it on a blankSheet() instead.
SheetEntities sheetWith(const DCEntityList &entities)
{
    SheetEntities s = blankSheet();
    s.sections.push_back(entities);
    return s;
}

/// The sheet's image; in the CAD colours unless a plot style is named.
QImage render(const SheetEntities &sheet, PlotStyle style = PlotStyle::Screen)
{
    QString error;
    const QImage image = renderSheetImage(sheet, Dpi, &error, style);
    // A failed render only logs its reason here and does not stop the test; the null image goes on
    // to the caller.
    if (image.isNull())
        qWarning("%s", qPrintable(error));
    // inkBox casts scan lines to QRgb, which is only valid for a 32-bit pixel format, so the image
    // is converted whatever format the renderer chose.
    return image.convertToFormat(QImage::Format_RGB32);
}

/// The pixel of a paper point.
QPoint pixel(double x, double y)
{
    // Paper y runs up and image y runs down, hence PaperH - y. Paper point (50, 40) gives x = (50
    // + 12) * 10 = 620 and y = (12 + 80 - 40) * 10 = 520. A point on a pixel boundary belongs to
    // the pixel right of and below it.
    return QPoint(int(std::floor((x + SheetPageMargin) * PxPerMm)),
                  int(std::floor((SheetPageMargin + PaperH - y) * PxPerMm)));
}

// One channel clearly below white is enough, so yellow counts through its blue channel. The margin
// of 5 levels lets the faintest antialiasing pass as paper.
bool ink(QRgb c)
{
    return qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250;
}

/// The inked part of the image in paper millimetres (x right, y up); an
/// empty rectangle when the image is white.
QRectF inkBox(const QImage &image)
{
    // The limits start inside out, so the first inked pixel sets all four, and right stays -1 when
    // there is none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (ink(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRectF();
    // A pixel covers an area, so the far edge is right + 1. A single inked column 620 spans 62.0
    // to 62.1 mm on the page, which is 50.0 to 50.1 on the paper.
    const double x1 = left / PxPerMm - SheetPageMargin, x2 = (right + 1) / PxPerMm - SheetPageMargin;
    const double y1 = SheetPageMargin + PaperH - (bottom + 1) / PxPerMm;
    const double y2 = SheetPageMargin + PaperH - top / PxPerMm;
    // With y up, the rectangle's top() is the lowest paper y of the ink and bottom() the highest,
    // the reverse of what the names suggest. The text tests depend on this.
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

/// Centres (paper mm) of the inked runs along the pixel row of paper y,
/// between paper x from and to.
QVector<double> inkRuns(const QImage &image, double y, double from, double to)
{
    QVector<double> centres;
    const int row = pixel(0, y).y();
    int start = -1;
    const int x1 = pixel(from, y).x(), x2 = pixel(to, y).x();
    // Goes one step past x2, where "on" is false before any pixel is read. That closes a run which
    // is still open at the end of the range.
    for (int x = x1; x <= x2 + 1; ++x) {
        // The grey threshold drops faint antialiased edges, so neighbouring dashes stay apart. It
        // also drops light inks: pure yellow has a qGray of 215 and would give no runs, while pure
        // blue has 39.
        const bool on = x <= x2 && qGray(image.pixel(x, row)) < 160;
        if (on && start < 0)
            start = x;
        if (!on && start >= 0) {
            // x is the first pixel after the run, so the mean of start and x is its true centre. A
            // run of pixels 620 to 624 ends with x = 625: 622.5 / 10 - 12 = 50.25 mm.
            centres << (start + x) / 2.0 / PxPerMm - SheetPageMargin;
            start = -1;
        }
    }
    return centres;
}

// The default weight of 3 screen pixels becomes a pen of 0.50 mm, 5 image pixels wide. A pixel on
// the line's axis is then fully covered and shows the plain colour without blending.
PolylinePathDCEntity path(const QVector<QPointF> &points, const QString &layer, const QString &linetype = "CONTINUOUS",
                          double pixels = 3)
{
    PolylinePathDCEntity e;
    e.vertexes = points;
    e.layername = layer;
    e.acadltype = linetype;
    e.lineweight = pixels;
    return e;
}

// Text 10 mm high, 100 image pixels, with a width factor of 1. At that size the 0.2 mm tolerances
// in the tests are two pixels. Rotation is in degrees, clockwise on the sheet.
TextDCEntity text(const QString &s, const QPointF &anchor, const QString &hvalign, double rotation)
{
    TextDCEntity t;
    t.text = s;
    t.startinsert = anchor;
    t.acadhvalign = hvalign;
    t.rotationangle = rotation;
    t.acadtextheight = 10.0;
    t.acadtextwidth = 1.0;
    t.layername = QStringLiteral("SectionNameText");
    return t;
}

} // namespace

// Checks the painter from outside: a test builds a small sheet, renders it at 10 pixels a
// millimetre and probes pixels, ink boxes or ink runs, or asks the output functions for sizes and
// error texts. Qt Test calls each "_data" slot first and then runs the slot of the same name once
// per row. No state is shared between tests, so they can run in any order or alone.
class TestSheetPainter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paperColours_data()
    {
        QTest::addColumn<int>("aci");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1 red") << 1 << QColor(255, 0, 0);
        QTest::newRow("2 yellow") << 2 << QColor(255, 255, 0);
        QTest::newRow("5 blue") << 5 << QColor(0, 0, 255);
        QTest::newRow("7 prints black on white paper") << 7 << QColor(0, 0, 0);
        QTest::newRow("8 dark grey") << 8 << QColor(128, 128, 128);
        QTest::newRow("9 grey") << 9 << QColor(192, 192, 192);
        // 256 and negative numbers name no colour of their own and come out as black.
        QTest::newRow("by layer") << 256 << QColor(0, 0, 0);
        QTest::newRow("negative (layer off)") << -5 << QColor(0, 0, 0);
    }

    void paperColours()
    {
        QFETCH(int, aci);
        QFETCH(QColor, colour);
        QCOMPARE(aciPaperColor(aci), colour);
    }

    void layerColours_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        // The style column holds plain ints, a type QVariant knows already, and layerColours casts
        // them back. PlotStyle needs no metatype declaration this way.
        const int screen = int(PlotStyle::Screen), print = int(PlotStyle::Print), mono = int(PlotStyle::Monochrome);
        QTest::newRow("ground line") << "GroundLine" << screen << QColor(0, 0, 255);
        QTest::newRow("typical line") << "TypicalLine" << screen << QColor(255, 0, 255);
        QTest::newRow("grid") << "GridLine" << screen << QColor(128, 128, 128);
        QTest::newRow("grid values") << "GridElevationText" << screen << QColor(255, 255, 0);
        QTest::newRow("case does not matter") << "TITLEBLOCK" << screen << QColor(0, 0, 255);
        QTest::newRow("a layer the sheet does not have") << "Elsewhere" << screen << QColor(0, 0, 0);
        QTest::newRow("no layer") << "" << screen << QColor(0, 0, 0);
        // The yellow of the grid values prints as a dark yellow; blue and
        // grey print as they are; monochrome is black.
        QTest::newRow("grid values, print") << "GridElevationText" << print << printInk(QColor(255, 255, 0));
        QTest::newRow("ground line, print") << "GroundLine" << print << QColor(0, 0, 255);
        QTest::newRow("grid, print") << "GridLine" << print << QColor(128, 128, 128);
        QTest::newRow("ground line, monochrome") << "GroundLine" << mono << QColor(0, 0, 0);
        QTest::newRow("grid values, monochrome") << "GridElevationText" << mono << QColor(0, 0, 0);
    }

    void layerColours()
    {
        QFETCH(QString, layer);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        const QImage image = render(sheetWith({path({{10, 40}, {90, 40}}, layer)}), PlotStyle(style));
        // The 5 pixel pen is centred on image row 520 and covers about 517.5 to 522.5, so this
        // pixel lies wholly inside it and an exact colour comparison holds.
        QCOMPARE(image.pixelColor(pixel(50, 40)), colour);
        // The line stands where the paper says, one millimetre is ten pixels.
        QCOMPARE(image.pixelColor(pixel(50, 41)), QColor(Qt::white));
        // The line starts at image column 220 and this probe is at 210. Even a cap reaching half
        // the pen width beyond the end would stop near 217, so white is expected with any cap
        // style.
        QCOMPARE(image.pixelColor(pixel(9, 40)), QColor(Qt::white));
        QCOMPARE(image.pixelColor(pixel(10.5, 40)), colour);
    }

    void lineWidths_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("mm");
        QTest::newRow("0") << 0.0 << 0.18;
        QTest::newRow("1") << 1.0 << 0.25;
        QTest::newRow("2") << 2.0 << 0.35;
        QTest::newRow("3") << 3.0 << 0.50;
        QTest::newRow("wider") << 8.0 << 0.70;
        // NaN must fall back to the thinnest pen. QCOMPARE on the result also shows that no NaN
        // comes through.
        QTest::newRow("not a number") << qQNaN() << 0.18;
    }

    void lineWidths()
    {
        QFETCH(double, pixels);
        QFETCH(double, mm);
        QCOMPARE(paperLineWidth(pixels), mm);
        // For NaN only the mapping to millimetres is checked; its width of 0.18 mm is already
        // drawn by the row for 0.
        if (std::isnan(pixels))
            return;
        const QImage image = render(sheetWith({path({{50, 10}, {50, 70}}, "GroundLine", "CONTINUOUS", pixels)}));
        int inked = 0;
        // Counts across the vertical line over 4 mm, far more than the widest pen. GroundLine is
        // blue on white, so blue minus red grows from 0 on paper to 255 in full ink, and 127 marks
        // a pixel about half covered.
        const int row = pixel(50, 40).y();
        for (int x = pixel(48, 40).x(); x <= pixel(52, 40).x(); ++x)
            inked += qBlue(image.pixel(x, row)) - qRed(image.pixel(x, row)) > 127;
        // Whole pixels cannot show 0.25 mm, which is 2.5 pixels, so a difference of one pixel is
        // allowed.
        QVERIFY2(std::abs(inked - mm * PxPerMm) <= 1.0, qPrintable(QString::number(inked)));
    }

    void linetypes_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("linetype");
        QTest::addColumn<double>("period"); // mm between dashes; 0 for a solid line
        QTest::newRow("continuous") << "CenterLine" << "CONTINUOUS" << 0.0;
        QTest::newRow("center") << "CenterLine" << "CENTER" << 2.0;
        // CenterLine's own linetype is expected to be the centre line, hence the same period as in
        // the row above.
        QTest::newRow("by layer") << "CenterLine" << "BYLAYER" << 2.0;
        QTest::newRow("dots closer than the pen") << "GridLine" << "DOT2" << 0.0;
        QTest::newRow("unknown linetype") << "CenterLine" << "ZIGZAG" << 0.0;
    }

    void linetypes()
    {
        QFETCH(QString, layer);
        QFETCH(QString, linetype);
        QFETCH(double, period);
        // The scan in inkRuns starts and ends 5 mm beyond the line, so its first and last marks
        // are counted whole.
        const QImage image = render(sheetWith({path({{10, 40}, {90, 40}}, layer, linetype, 3)}));
        // Along the middle of the line: dashes and dots, or one run.
        const QVector<double> runs = inkRuns(image, 40.0, 5.0, 95.0);
        // Exactly one run: zero would mean that nothing was drawn, two or more that the line has
        // gaps. The row's 0.0 is a literal, so comparing it exactly is sound.
        if (period == 0.0) {
            QCOMPARE(runs.size(), 1);
            return;
        }
        // A long dash and a dot in every period.
        QVERIFY2(runs.size() >= 2 * int(80.0 / period) - 2, qPrintable(QString::number(runs.size())));
        // Dash and dot alternate, so runs two apart are marks of the same kind, and their distance
        // is one full period whatever the gap between dash and dot.
        for (int i = 2; i < runs.size(); ++i)
            VG_NEAR(runs[i] - runs[i - 2], period, 0.15);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("hvalign");
        QTest::addColumn<double>("rotation"); // clockwise on the sheet, as the entity gives it
        QTest::addColumn<int>("quarterTurns"); // counter-clockwise, as the DXF file has it
        QTest::newRow("bottom left") << "BOTTOM_LEFT" << 0.0 << 0;
        QTest::newRow("bottom centre") << "BOTTOM_CENTER" << 0.0 << 0;
        QTest::newRow("bottom right") << "BOTTOM_RIGHT" << 0.0 << 0;
        QTest::newRow("middle centre") << "MIDDLE_CENTER" << 0.0 << 0;
        QTest::newRow("top centre") << "TOP_CENTER" << 0.0 << 0;
        // 270 degrees clockwise is the same as 90 counter-clockwise, one quarter turn. In the same
        // way 90 clockwise becomes three quarter turns.
        QTest::newRow("point text, reads upward") << "MIDDLE_RIGHT" << 270.0 << 1;
        QTest::newRow("intersection text, reads upward") << "MIDDLE_LEFT" << 270.0 << 1;
        QTest::newRow("reads downward") << "MIDDLE_LEFT" << 90.0 << 3;
        QTest::newRow("180 is written as 0") << "BOTTOM_LEFT" << 180.0 << 0;
    }

    void texts()
    {
        QFETCH(QString, hvalign);
        QFETCH(double, rotation);
        QFETCH(int, quarterTurns);
        const QPointF a(50, 40);
        const QImage image = render(sheetWith({text(QStringLiteral("H"), a, hvalign, rotation)}));
        const QRectF paper = inkBox(image);
        QVERIFY(!paper.isEmpty());
        // Back into the text's own frame: x along the baseline, y up.
        QRectF local;
        // Ink corners relative to the anchor. Because of inkBox's orientation, d1 is the lower
        // left corner on the paper and d2 the upper right.
        const QPointF d1 = paper.topLeft() - a, d2 = paper.bottomRight() - a;
        // Undoes the turn. After one quarter turn counter-clockwise the baseline runs up the
        // paper, so local x is paper y and local y is minus paper x. Turning swaps the corners,
        // hence normalized(). The rows use 0, 1 and 3 only; a row with 2 would need its own case,
        // or local would stay empty.
        switch (quarterTurns) {
        case 0: local = QRectF(d1, d2).normalized(); break;
        case 1: local = QRectF(QPointF(d1.y(), -d1.x()), QPointF(d2.y(), -d2.x())).normalized(); break;
        case 3: local = QRectF(QPointF(-d1.y(), d1.x()), QPointF(-d2.y(), d2.x())).normalized(); break;
        }
        // "H" stands on the baseline and is as tall as the text height.
        const QString v = hvalign.section(QLatin1Char('_'), 0, 0);
        // Height of the baseline above the anchor for 10 mm text. BOTTOM leaves a third of the
        // text height below the baseline, 3.33 mm; MIDDLE puts half the height under the anchor,
        // -5; TOP hangs the whole height from it, -10.
        const double baseline = v == QLatin1String("BOTTOM") ? 10.0 / 3.0 : v == QLatin1String("MIDDLE") ? -5.0 : -10.0;
        // top() is the lower edge of the ink here and bottom() the upper one, as inkBox builds
        // them.
        VG_NEAR(local.top(), baseline, 0.2);
        VG_NEAR(local.bottom(), baseline + 10.0, 0.2);
        // Its side bearings keep the ink within 2 mm inside the justified edge.
        const QString h = hvalign.section(QLatin1Char('_'), 1, 1);
        if (h == QLatin1String("LEFT"))
            QVERIFY2(local.left() >= -0.1 && local.left() < 2.0, qPrintable(QString::number(local.left())));
        else if (h == QLatin1String("RIGHT"))
            QVERIFY2(local.right() <= 0.1 && local.right() > -2.0, qPrintable(QString::number(local.right())));
        else
            VG_NEAR(local.center().x(), 0.0, 0.2);
    }

    void textWidthFactorAndColour()
    {
        // Four letters make the ink wide, so rounding to whole pixels hardly moves the ratio of
        // the two widths.
        TextDCEntity wide = text(QStringLiteral("HHHH"), QPointF(10, 40), QStringLiteral("BOTTOM_LEFT"), 0.0);
        TextDCEntity narrow = wide;
        narrow.acadtextwidth = 0.5;
        const double w1 = inkBox(render(sheetWith({wide}))).width();
        const double w2 = inkBox(render(sheetWith({narrow}))).width();
        VG_NEAR(w2 / w1, 0.5, 0.03);

        // A title block text keeps its own colour and its two codes.
        ACadTextEntity title;
        title.primarytext = QStringLiteral("H");
        title.startinsert = QPointF(50, 40);
        title.entityheight = 10.0;
        title.entitycolor = 1;
        title.texthozjust = 2; // right
        title.textvertjust = 2; // top
        SheetEntities s = blankSheet();
        s.titleblock.push_back(title);
        const QImage image = render(s);
        const QRectF box = inkBox(image);
        // The anchor is at y = 40 and the text hangs below it, so the highest ink, which is
        // bottom() in inkBox's orientation, must be at 40.
        VG_NEAR(box.bottom(), 40.0, 0.2);
        QVERIFY(box.right() <= 50.1 && box.right() > 48.0);
        // The middle of an "H" lies on its crossbar, so this pixel is solid ink. With most other
        // letters it could hit paper.
        QCOMPARE(image.pixelColor(pixel(box.center().x(), box.center().y())), QColor(255, 0, 0));
    }

    void hatch_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("sign");
        // ANSI31: lines at 45 degrees 3.175 mm apart, through the sheet's
        // origin, x - y a whole number of steps; turned a quarter (a fill
        // told from cut), lines at 135 degrees, x + y a whole number of steps.
        QTest::newRow("cut") << 0.0 << -1.0;
        QTest::newRow("fill, turned a quarter") << 90.0 << 1.0;
    }

    void hatch()
    {
        QFETCH(double, angle);
        QFETCH(double, sign);
        PolygonPathDCEntity area;
        // A square of 40 mm whose last point repeats the first. The weight of 0 below gives the
        // thinnest pen, 0.18 mm, far less than the line distance.
        area.vertexes = {{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}};
        area.layername = QStringLiteral("CutFillArea");
        area.lineweight = 0;
        area.acadpatternangle = angle;
        const QImage image = render(sheetWith({area}));
        // Inside the boundary only.
        const QRectF box = inkBox(image);
        QVERIFY(box.left() >= 19.9 && box.right() <= 60.1 && box.bottom() >= 19.9 && box.top() <= 60.1);
        // The ink must span nearly the whole 40 mm both ways; a pattern filling only part of the
        // square would fail.
        QVERIFY(box.width() > 39.0 && box.height() > 39.0);
        const double step = 3.175 * std::sqrt(2.0);
        // Two rows are needed to prove the direction. From y = 40 to 41 a line at 45 degrees moves
        // 1 mm right and one at 135 degrees 1 mm left; a single row would look alike for both.
        for (double y : {40.0, 41.0}) {
            // Stays 1 mm inside the edges of the square. The 38 mm that remain hold 8 or 9
            // crossings, so at least 7 is a cautious bound.
            const QVector<double> runs = inkRuns(image, y, 21.0, 59.0);
            QVERIFY(runs.size() >= 7);
            for (int i = 1; i < runs.size(); ++i)
                VG_NEAR(runs[i] - runs[i - 1], step, 0.15);
            for (double x : runs) {
                // Which line of the family this is, counted from the origin. For "cut" at y = 40
                // the crossing at x = 40 is number 0 and the one at 44.49 is number 1. The rest
                // after rounding, times step, is the error in millimetres.
                const double k = (x + sign * y) / step;
                QVERIFY2(std::abs(k - std::round(k)) * step < 0.15, qPrintable(QString::number(x)));
            }
        }
    }

    void nothingDrawn_data()
    {
        QTest::addColumn<DCEntityList>("entities");
        // Has the entity name "Polygon" and the layer BigBorder; the untagged copy below changes
        // both, so each row tests a separate reason for drawing nothing.
        PolylineDCEntity screenBorder;
        screenBorder.entityname = QStringLiteral("Polygon");
        screenBorder.vertexes = {{10, 10}, {90, 10}, {90, 70}};
        screenBorder.layername = QStringLiteral("BigBorder");
        PolylineDCEntity untagged = screenBorder;
        untagged.entityname = QStringLiteral("Polyline");
        untagged.layername = QStringLiteral("Titleblock");
        TextDCEntity noAnchor = text(QStringLiteral("H"), QPointF(), QStringLiteral("BOTTOM_LEFT"), 0.0);
        // Clears the optional altogether. An anchor of (0, 0) would be a real place on the sheet
        // and is another case.
        noAnchor.startinsert.reset();
        TextDCEntity noHeight = text(QStringLiteral("H"), QPointF(50, 40), QStringLiteral("BOTTOM_LEFT"), 0.0);
        noHeight.acadtextheight = 0.0;
        PolygonPathDCEntity flat;
        // Closed, but with only two distinct points, so it encloses no area that a pattern could
        // fill.
        flat.vertexes = {{20, 20}, {60, 20}, {20, 20}};
        QTest::newRow("absent entry") << DCEntityList{std::monostate()};
        QTest::newRow("screen border") << DCEntityList{screenBorder};
        QTest::newRow("polyline without the drawn tag") << DCEntityList{untagged};
        QTest::newRow("text without anchor") << DCEntityList{noAnchor};
        QTest::newRow("text without height") << DCEntityList{noHeight};
        QTest::newRow("hatch without area") << DCEntityList{flat};
        QTest::newRow("one point") << DCEntityList{path({{50, 40}}, "GroundLine")};
        QTest::newRow("points not numbers")
            << DCEntityList{path({{qQNaN(), 40}, {qInf(), 40}}, "GroundLine"),
                            text(QStringLiteral("H"), QPointF(qQNaN(), 0), QStringLiteral("BOTTOM_LEFT"), 0.0)};
        // At 10 pixels a millimetre this anchor lies at about 1e13 pixels, beyond the range of a
        // 32-bit int.
        QTest::newRow("far off the sheet")
            << DCEntityList{text(QStringLiteral("H"), QPointF(1e12, 40), QStringLiteral("BOTTOM_LEFT"), 0.0)};
    }

    void nothingDrawn()
    {
        QFETCH(DCEntityList, entities);
        // Every row expects plain white paper, so a single inked pixel anywhere on the page,
        // margin included, fails it.
        QVERIFY(inkBox(render(sheetWith(entities))).isEmpty());
    }

    void imageSizes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("problem");
        // The margin adds 24 mm: 396 x 273 becomes a 420 x 297 page. 420 / 25.4 * 100 = 1653.5 and
        // 297 / 25.4 * 100 = 1169.3, rounded to 1654 x 1169.
        QTest::newRow("A3 at 100 dpi") << 396.0 << 273.0 << 100.0 << QSize(1654, 1169) << "";
        QTest::newRow("A1 at 150 dpi") << 817.0 << 570.0 << 150.0 << QSize(4967, 3508) << "";
        // 5 and 2401 lie just outside the accepted range of 10 to 2400. The A0 row below uses 2400
        // itself, so there the refusal is about the page size.
        QTest::newRow("too coarse") << 396.0 << 273.0 << 5.0 << QSize() << "the resolution must be 10 to 2400 dpi";
        QTest::newRow("too fine") << 396.0 << 273.0 << 2401.0 << QSize() << "the resolution must be 10 to 2400 dpi";
        QTest::newRow("A0 at 2400 dpi")
            << 1165.0 << 817.0 << 2400.0 << QSize()
            << "a page of 1189.0 x 841.0 mm at 2400 dpi is too large an image; choose a lower resolution";
        // Here one side does it at an ordinary resolution: 10024 mm at 150 dpi is about 59200
        // pixels, by some 4280. The message gives the page size with the margin included.
        QTest::newRow("a custom sheet of ten metres")
            << 10000.0 << 700.0 << 150.0 << QSize()
            << "a page of 10024.0 x 724.0 mm at 150 dpi is too large an image; choose a lower resolution";
    }

    void imageSizes()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, problem);
        SheetEntities s;
        s.paperwidth = width;
        s.paperheight = height;
        QCOMPARE(sheetImageProblem(s, dpi), problem);
        if (!problem.isEmpty()) {
            QString error;
            // The check and the renderer must agree: a size refused by sheetImageProblem also
            // gives a null image with the same text as its error.
            QVERIFY(renderSheetImage(s, dpi, &error).isNull());
            QCOMPARE(error, problem);
            return;
        }
        // Only the computed size is compared, so the large good row does not have to be rendered.
        QCOMPARE(sheetImageSize(s, dpi), size);
    }

    void imageIsWhitePaper()
    {
        const QImage image = render(blankSheet());
        QCOMPARE(image.size(), QSize(1240, 1040));
        // QImage stores whole dots per metre: 254 dpi is 10000 a metre, and times 0.0254 gives 254
        // back. Rounding takes up the floating point error.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 254);
        QVERIFY(inkBox(image).isEmpty());
        // "P" is no hex digit, so the escape ends after 89 and the string is the first four bytes
        // of the PNG signature.
        QVERIFY(encodePng(image).startsWith("\x89PNG"));
    }

    void pdfProblems_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no sheet") << 817.0 << 0 << "there is no sheet to write";
        QTest::newRow("wider than a PDF page")
            << 6000.0 << 1 << "a page of 6024.0 x 594.0 mm is larger than a PDF page can be (5080.0 mm a side)";
        QTest::newRow("no size") << 0.0 << 2 << "the sheet has no size";
    }

    void pdfProblems()
    {
        QFETCH(double, width);
        QFETCH(int, sheets);
        QFETCH(QString, problem);
        SheetEntities s;
        s.paperwidth = width;
        s.paperheight = width > 0.0 ? 570.0 : 0.0;
        // With the 24 mm of margin added, a width of -24 makes the page exactly 0 mm wide, while
        // its height is still 24 mm. One side without extent is enough for the refusal.
        if (width <= 0.0)
            s.paperwidth = -24.0;
        // Copies of the same sheet; a count of 0 gives the empty list that the "no sheet" row
        // needs.
        const std::vector<SheetEntities> list(size_t(sheets), s);
        QCOMPARE(sheetPdfProblem(list), problem);
        // Filled beforehand, so the last comparison shows that a refused job leaves the caller's
        // buffer alone.
        QByteArray pdf("untouched");
        QString error;
        QVERIFY(!renderSheetsPdf(list, SheetPdfOptions(), &pdf, &error));
        QCOMPARE(error, problem);
        QCOMPARE(pdf, QByteArray("untouched"));
    }

    void pdfPagesAndThaiText()
    {
        SheetEntities first = blankSheet();
        ACadTextEntity thai;
        // Tone marks that the Thai fonts draw lowered, as glyphs of their own:
        // the text layer must still hold the characters as written.
        thai.primarytext = QStringLiteral("บ้านนาดี ต้นไม้ใหญ่");
        thai.startinsert = QPointF(10, 40);
        thai.entityheight = 5.0;
        first.titleblock.push_back(thai);
        // Starts as a copy to get the same size and then has its title block replaced, so the
        // pages differ in text only and swapped pages would fail.
        SheetEntities second = first;
        ACadTextEntity office = thai;
        office.primarytext = QStringLiteral("Office of 2/2");
        second.titleblock = {office};

        QByteArray pdf;
        QString error;
        SheetPdfOptions options;
        options.title = QStringLiteral("Test");
        QVERIFY2(renderSheetsPdf({first, second}, options, &pdf, &error), qPrintable(error));
        // The directory and the file in it are removed when dir goes out of scope, so it must live
        // until the last program has run.
        QTemporaryDir dir;
        // This name hides the path() helper for the rest of the test.
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        QVERIFY(vgtest::writeFile(path, pdf));

        // pdfinfo and pdftotext are outside programs that must be installed where the test runs.
        // The "-box" option makes pdfinfo print the MediaBox line read below.
        const vgtest::ProcessResult info =
            vgtest::runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
        QCOMPARE(info.exitCode, 0);
        const QString out = QString::fromUtf8(info.out);
        // Finds the line that starts with the name and a colon and returns the rest of it. A
        // missing line gives an empty string, so the comparison fails instead of passing by
        // chance.
        auto field = [&out](const char *name) {
            return QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption)
                .match(out)
                .captured(1)
                .trimmed();
        };
        QCOMPARE(field("Pages"), QStringLiteral("2"));
        QCOMPARE(field("Title"), QStringLiteral("Test"));
        // 124 x 104 mm: 100 x 80 and the margin, in whole points
        const QStringList box = field("MediaBox").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(box.size(), 4);
        // MediaBox holds left, bottom, right and top in points, 72 to the inch. 124 mm is 351.5
        // points; rounding to whole points can shift a side by half a point, 0.176 mm, which
        // explains the tolerance of 0.18.
        VG_NEAR((box[2].toDouble() - box[0].toDouble()) / 72.0 * 25.4, 124.0, 0.18);
        VG_NEAR((box[3].toDouble() - box[1].toDouble()) / 72.0 * 25.4, 104.0, 0.18);

        for (int page = 1; page <= 2; ++page) {
            // Equal first and last page numbers limit the output to one page, and "-" sends it to
            // standard output. Each text is thus proved to be on its own page.
            const vgtest::ProcessResult t = vgtest::runProgram(
                QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                 QStringLiteral("-")});
            QCOMPARE(t.exitCode, 0);
            const QString expected = page == 1 ? thai.primarytext : QStringLiteral("Office of 2/2");
            QVERIFY2(QString::fromUtf8(t.out).contains(expected), t.out.constData());
        }
    }
};

// Creates a GUI application object before the tests run. Drawing text needs Qt's font system,
// which a core application does not provide, so the guiless variant of this macro would not do.
QTEST_MAIN(TestSheetPainter)
#include "tst_sheetpainter.moc"
