// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a drawing reaches an output. Every output (the DXF file, the
// PDF/PNG painter, the viewer's scene) implements DrawingOutput, and
// drawEntities() is the only code that turns entity lists into its calls,
// so that what is on screen and what is in the files cannot drift apart.
//
// A new output derives from DrawingOutput, says which drawing it takes
// (target()), and draws the four marks; it reads the CAD attributes (layer,
// linetype, colour index, text style and justification) when it draws as a
// CAD program would, the screen attributes (colour, pen style and width in
// pixels, font weight and stretch, alignment flags) when it draws as the
// viewer does. The begin/end calls bracket sheets and sections for outputs
// that keep them apart (pages, layouts, bookmarks); they do nothing unless
// overridden.
#pragma once

#include "drawing/entities.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>

namespace vg {

/// Which drawing an output takes: the screen's, where each section is framed
/// by its own border, or the sheet's, where the sections stand at their
/// places inside the paper border.
enum class DrawTarget { Screen, Sheet };

/// The CAD colour that leaves the colour to the layer.
constexpr int AciByLayer = 256;

/// How a line is drawn: in CAD terms and on the screen.
struct MarkPen
{
    QString layer;
    /// CAD linetype name; empty for the layer's.
    QString linetype;
    /// AutoCAD Color Index; AciByLayer for the layer's colour.
    int aci = AciByLayer;
    QColor color;                       // screen colour
    Qt::PenStyle style = Qt::SolidLine; // screen pen style
    double width = 0.0;                 // screen pen width, pixels
};

/// A straight line.
struct LineMark
{
    QPointF from;
    QPointF to;
    MarkPen pen;
    QString tooltip;
};

/// What a polyline is: a line of the section that the viewer lets the
/// pointer pick out (ground, typical), or an outline (borders, the title
/// block's rulings). CAD outputs draw both as an open polyline.
enum class PolylineKind { Path, Outline };

struct PolylineMark
{
    QVector<QPointF> points;
    MarkPen pen;
    PolylineKind kind = PolylineKind::Path;
};

/// One line of text at its anchor. The CAD justification and the screen
/// alignment flags each say which point of the text lies on the anchor.
struct TextMark
{
    QString text;
    QPointF anchor;
    /// Degrees, clockwise as seen on the sheet (270 reads upward).
    double rotation = 0.0;
    // CAD
    QString layer;
    QString style;
    double height = 0.0;
    double widthFactor = 1.0;
    int horizontal = 0; // DXF 72: 0 left, 1 centre, 2 right
    int vertical = 0;   // DXF 73: 0 baseline, 1 bottom, 2 middle, 3 top
    int aci = AciByLayer;
    // Screen
    QColor color;
    double screenHeight = 0.0; // mm
    int weight = 50;
    int stretch = 100;
    Qt::Alignment hozalignment = Qt::AlignLeft;
    Qt::Alignment vertalignment = Qt::AlignTop;
};

/// A closed area filled by its class (cut or fill); the ring repeats its
/// first vertex. CAD outputs hatch it with the sheet's pattern
/// (cutFillHatchPattern()) turned by patternAngle degrees.
struct HatchMark
{
    QVector<QPointF> ring;
    MarkPen pen;
    EntityArea area;
    double patternAngle = 0.0;
    QString tooltip;
};

/// The paper a sheet is drawn on, mm.
struct SheetFrame
{
    double paperwidth = 0.0;
    double paperheight = 0.0;
};

/// An output of drawings.
class DrawingOutput
{
public:
    virtual ~DrawingOutput();

    /// The drawing this output takes; entities of the other one's alone
    /// (the screen's section border) are not handed to it.
    virtual DrawTarget target() const = 0;

    virtual void beginSheet(const SheetFrame &) {}
    virtual void endSheet() {}
    /// Around the entities of ground section index (0-based) of the sheet.
    virtual void beginSection(int /*index*/) {}
    virtual void endSection() {}

    virtual void line(const LineMark &line) = 0;
    virtual void polyline(const PolylineMark &polyline) = 0;
    virtual void text(const TextMark &text) = 0;
    virtual void hatch(const HatchMark &hatch) = 0;
};

/// Hands one entity to the output: absent entries, entities whose tag no
/// output draws ("Polyline" left as made), texts without an anchor, lines
/// without both ends and, on a sheet, the screen's section border draw nothing.
void drawEntity(const DCEntity &entity, DrawingOutput &out);

/// drawEntity for each entry, in list order.
void drawEntities(const DCEntityList &entities, DrawingOutput &out);

} // namespace vg
