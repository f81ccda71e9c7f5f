// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of a sheet as plain text lines, for a program of another kind
// (bench/ezdxf_sheet.py) to write the same entities with its own DXF
// library: the CAD tables, then one line per mark as the DXF writer gets
// it. Fields are separated by tabs; a text is the last field of its line.
#pragma once

#include "drawing/cadtables.h"
#include "drawing/drawingoutput.h"
#include "sheet/sheetentities.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace vgbench {

class MarkDump : public vg::DrawingOutput
{
public:
    vg::DrawTarget target() const override { return vg::DrawTarget::Sheet; }

    void beginSheet(const vg::SheetFrame &frame) override
    {
        m_out += "SHEET\t" + num(frame.paperwidth) + '\t' + num(frame.paperheight) + '\n';
        for (const vg::DxfLinetypeDef &lt : vg::dxfLinetypes()) {
            m_out += QByteArray("LT\t") + lt.name + '\t' + lt.description + '\t' + num(lt.length);
            for (double e : lt.elements)
                m_out += '\t' + num(e);
            m_out += '\n';
        }
        for (const vg::DxfLayerDef &l : vg::dxfLayers())
            m_out += QByteArray("LA\t") + l.name + '\t' + QByteArray::number(l.color) + '\t' + l.linetype + '\t'
                     + QByteArray::number(l.lineweight) + '\n';
        for (const vg::DxfTextStyleDef &s : vg::dxfTextStyles())
            m_out += QByteArray("ST\t") + s.name + '\t' + s.font + '\t' + num(s.widthFactor) + '\n';
    }

    void line(const vg::LineMark &l) override
    {
        m_out += "L\t" + pen(l.pen) + '\t' + num(l.from.x()) + '\t' + num(l.from.y()) + '\t' + num(l.to.x()) + '\t'
                 + num(l.to.y()) + '\n';
    }

    void polyline(const vg::PolylineMark &p) override
    {
        if (p.points.size() < 2)
            return;
        m_out += "P\t" + pen(p.pen) + points(p.points) + '\n';
    }

    void hatch(const vg::HatchMark &h) override
    {
        if (h.ring.size() < 3)
            return;
        m_out += "H\t" + pen(h.pen) + points(h.ring) + '\n';
    }

    void text(const vg::TextMark &t) override
    {
        QString text = t.text;
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_out += "T\t" + t.layer.toUtf8() + '\t' + t.style.toUtf8() + '\t' + QByteArray::number(t.aci) + '\t'
                 + num(t.height) + '\t' + num(t.widthFactor) + '\t' + num(vg::dxfTextRotation(t.rotation)) + '\t'
                 + QByteArray::number(t.horizontal) + '\t' + QByteArray::number(t.vertical) + '\t'
                 + num(t.anchor.x()) + '\t' + num(t.anchor.y()) + '\t' + text.toUtf8() + '\n';
    }

    const QByteArray &bytes() const { return m_out; }

private:
    static QByteArray num(double v) { return QByteArray::number(v, 'g', 17); }
    static QByteArray pen(const vg::MarkPen &p) { return p.layer.toUtf8() + '\t' + p.linetype.toUtf8(); }
    static QByteArray points(const QVector<QPointF> &pts)
    {
        QByteArray out;
        for (const QPointF &p : pts)
            out += '\t' + num(p.x()) + '\t' + num(p.y());
        return out;
    }

    QByteArray m_out;
};

} // namespace vgbench
