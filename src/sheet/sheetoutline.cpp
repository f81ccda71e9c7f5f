// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheetoutline.h"

#include "drawing/cadtables.h"
#include "drawing/drawingoutput.h"
#include "sheet/sheetpainter.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

/// Room shown around a section when its bookmark opens it (mm).
constexpr double SectionViewMargin = 5.0;

/// PDF points per millimetre.
constexpr double PointsPerMm = 72.0 / 25.4;

/// An output that draws nothing and keeps the box of what it is handed.
class ExtentOutput : public DrawingOutput
{
public:
    DrawTarget target() const override { return DrawTarget::Sheet; }

    void line(const LineMark &line) override
    {
        add(line.from);
        add(line.to);
    }

    // Leaves out the paper border, known as an outline on the title block layer; counted, it would
    // stretch every section's box to the whole sheet.
    void polyline(const PolylineMark &polyline) override
    {
        // Every section's list begins with the paper border.
        if (polyline.kind == PolylineKind::Outline
            && polyline.pen.layer.compare(QLatin1String("Titleblock"), Qt::CaseInsensitive) == 0)
            return;
        for (const QPointF &p : polyline.points)
            add(p);
    }

    void text(const TextMark &text) override
    {
        // The negated comparison also turns away a height that is not a number, which a plain "<=
        // 0" would let through.
        if (text.text.isEmpty() || !(text.height > 0.0) || !std::isfinite(text.height))
            return;
        // As a CAD program places it, every letter taken as wide as high.
        const double width = text.text.size() * text.height * (text.widthFactor > 0.0 ? text.widthFactor : 1.0);
        // x is the left edge relative to the anchor: 4 letters of height 2.5 at factor 1 are 10
        // wide, so centred text starts at -5 and right-aligned text at -10.
        double x = 0.0;
        if (text.horizontal == 1)
            x = -width / 2.0;
        else if (text.horizontal == 2)
            x = -width;
        // y is the lower edge in the same way: at height 2.5 it is -1.25 for 2, -2.5 for 3 and
        // otherwise 0, the text standing on its anchor.
        double y = 0.0;
        if (text.vertical == 2)
            y = -text.height / 2.0;
        else if (text.vertical == 3)
            y = -text.height;
        QTransform turn;
        // QTransform applies the last step first: the corners turn about the anchor and are then
        // moved to it. In the other order the anchor itself would swing about the origin.
        turn.translate(text.anchor.x(), text.anchor.y());
        turn.rotate(dxfTextRotation(text.rotation));
        // Once turned, any of the four corners can be the outermost, so all are added.
        for (const QPointF &corner : {QPointF(x, y), QPointF(x + width, y), QPointF(x, y + text.height),
                                      QPointF(x + width, y + text.height)})
            add(turn.map(corner));
    }

    void hatch(const HatchMark &hatch) override
    {
        for (const QPointF &p : hatch.ring)
            add(p);
    }

    std::optional<QRectF> box;

private:
    void add(const QPointF &p)
    {
        // One infinite coordinate would make the whole box useless, so such points are dropped.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
        // Not QRectF::united, which passes over a rectangle without area.
        if (!box) {
            // The first point gives a box of no size, which still differs from the empty optional
            // that means nothing was drawn.
            box = QRectF(p, QSizeF(0.0, 0.0));
            return;
        }
        // Each setter moves its own edge and leaves the opposite one: (2, 3) followed by (5, 1)
        // gives left 2, right 5, top 1 and bottom 3.
        box->setLeft(std::min(box->left(), p.x()));
        box->setRight(std::max(box->right(), p.x()));
        box->setTop(std::min(box->top(), p.y()));
        box->setBottom(std::max(box->bottom(), p.y()));
    }
};

} // namespace

std::optional<QRectF> sectionExtent(const DCEntityList &entities)
{
    ExtentOutput out;
    drawEntities(entities, out);
    return out.box;
}

QString sheetBookmarkTitle(int k, int count, const QStringList &names)
{
    QString title = QStringLiteral("Sheet %1/%2").arg(k).arg(count);
    if (names.isEmpty())
        return title;
    // Names are joined with + rather than arg(), so a "%1" within a name stays as written.
    title += QStringLiteral(": ") + names.first();
    if (names.size() > 1)
        title += QStringLiteral(" - ") + names.last();
    return title;
}

QVector<PdfOutlineItem> sheetPdfOutline(const std::vector<std::vector<SheetOutlineSection>> &sheets)
{
    QVector<PdfOutlineItem> outline;
    const int count = int(sheets.size());
    for (int k = 0; k < count; ++k) {
        QStringList names;
        PdfOutlineItem item;
        // Pages count from 0 and titles from 1: the first of three sheets has page 0 and the title
        // "Sheet 1/3".
        item.page = k;
        item.open = count == 1;
        for (const SheetOutlineSection &s : sheets[size_t(k)]) {
            // An absent section gets no entry and does not lend its name to the sheet's title.
            if (!s.present)
                continue;
            names << s.name;
            PdfOutlineItem section;
            section.title = s.name;
            section.page = k;
            if (s.extent) {
                // The drawing area stands the page margin in from the page's
                // lower-left corner, where PDF points start.
                const QRectF shown = s.extent->adjusted(-SectionViewMargin, -SectionViewMargin, SectionViewMargin,
                                                        SectionViewMargin);
                // Both systems have y upwards, so nothing is flipped and top() stays the lower
                // edge. A section 90 mm wide is shown 100 mm wide, about 283.5 points. Without an
                // extent the view keeps its default and the entry only names the page.
                section.view = QRectF((shown.left() + SheetPageMargin) * PointsPerMm,
                                      (shown.top() + SheetPageMargin) * PointsPerMm, shown.width() * PointsPerMm,
                                      shown.height() * PointsPerMm);
            }
            item.children << section;
        }
        // Set after the loop, since the title needs the names gathered there.
        item.title = sheetBookmarkTitle(k + 1, count, names);
        outline << item;
    }
    return outline;
}

QVector<PdfOutlineItem> sheetPdfOutline(const std::vector<SheetEntities> &sheets)
{
    std::vector<std::vector<SheetOutlineSection>> sections;
    for (const SheetEntities &sheet : sheets) {
        std::vector<SheetOutlineSection> of;
        // Composed sheets hold only sections that have a list, so each is marked present; one
        // without a matching name gets an empty one.
        for (size_t v = 0; v < sheet.sections.size(); ++v)
            of.push_back(SheetOutlineSection{
                true, v < size_t(sheet.sectionnames.size()) ? sheet.sectionnames.at(int(v)) : QString(),
                sectionExtent(sheet.sections[v])});
        sections.push_back(std::move(of));
    }
    return sheetPdfOutline(sections);
}

} // namespace vg
