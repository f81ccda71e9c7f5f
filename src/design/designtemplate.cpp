// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designtemplate.h"

#include "files/messagetext.h"
#include "model/numberformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

// Reading, writing and the paths in messages share these keys. Changing one changes the file
// format, and templates already saved under the old key are then refused as missing a field.
const QString LeftKey = QStringLiteral("left");
const QString RightKey = QStringLiteral("right");
const QString WidthKey = QStringLiteral("width");
const QString SlopeKey = QStringLiteral("slope");
const QString DitchKey = QStringLiteral("ditch");
const QString DepthKey = QStringLiteral("depth");
const QString CutSlopeKey = QStringLiteral("cut_slope");
const QString FillSlopeKey = QStringLiteral("fill_slope");

// NoSide gives an empty text, so the path of a problem with a side slope starts at its field.
QString sideKey(TemplateProblem::Side side)
{
    return side == TemplateProblem::Left ? LeftKey : side == TemplateProblem::Right ? RightKey : QString();
}

/// A value as a message shows it: a text in quotes, a number as it reads back.
QString valueText(const QJsonValue &v)
{
    // The default covers null and also an undefined value, which has no text of its own.
    switch (v.type()) {
    case QJsonValue::String:
        return quotedValue(v.toString());
    case QJsonValue::Double:
        return messageReal(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("null");
    }
}

/// A problem that stops the reading of the file.
struct Refusal
{
    // Thrown only by refuse and caught in parseTemplateJson. Calling readSide or numberField from
    // elsewhere needs a handler for it too.
    TemplateProblem problem;
};

// The callers use the iterator or value they have just tested right after this call, with no else
// branch, so it must not return.
[[noreturn]] void refuse(TemplateProblem::Side side, int segment, const QString &field, const QString &reason)
{
    throw Refusal{TemplateProblem{side, segment, field, reason}};
}

double numberField(const QJsonObject &o, const QString &key, TemplateProblem::Side side, int segment,
                   const QString &field)
{
    // The key is what is looked up and field is what the message names. They differ for a ditch,
    // whose "width" is reported as "ditch.width". Only the type is checked here; the range is left
    // to checkTemplate.
    const auto it = o.constFind(key);
    if (it == o.constEnd())
        refuse(side, segment, field, QStringLiteral("missing"));
    if (!it->isDouble())
        refuse(side, segment, field, QStringLiteral("expected a number, not %1").arg(valueText(*it)));
    return it->toDouble();
}

TemplateSide readSide(const QJsonObject &root, TemplateProblem::Side side)
{
    const QString key = sideKey(side);
    const auto it = root.constFind(key);
    if (it == root.constEnd())
        refuse(side, -1, QString(), QStringLiteral("missing; each side needs its list of segments"));
    if (!it->isArray())
        refuse(side, -1, QString(), QStringLiteral("expected a list of segments, not %1").arg(valueText(*it)));
    const QJsonArray list = it->toArray();
    // The extra place is for the ditch, which is an element of the same list. A list with one
    // segment too many and no ditch gets past this test and is caught by checkSide, which counts
    // the segments alone.
    if (list.size() > MaxTemplateSegments + 1)
        refuse(side, -1, QString(),
               QStringLiteral("%1 segments; a side holds at most %2").arg(list.size()).arg(MaxTemplateSegments));
    TemplateSide out;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue v = list.at(i);
        if (!v.isObject())
            refuse(side, i, QString(), QStringLiteral("expected a segment {\"width\": ..., \"slope\": ...}, not %1")
                                           .arg(valueText(v)));
        const QJsonObject o = v.toObject();
        // The ditch key alone decides what an element is: a width or slope beside it in the same
        // object is not read.
        if (o.contains(DitchKey)) {
            // Being last also limits a side to one ditch, since an earlier one is refused here.
            // This message keeps the index, as in "left[0].ditch", because the position is what is
            // wrong; the others name "left.ditch".
            if (i != list.size() - 1)
                refuse(side, i, DitchKey, QStringLiteral("the ditch must be the last element of the side"));
            const QJsonValue d = o.value(DitchKey);
            if (!d.isObject())
                refuse(side, -1, DitchKey,
                       QStringLiteral("expected {\"width\": ..., \"depth\": ...}, not %1").arg(valueText(d)));
            TemplateDitch ditch;
            ditch.width = numberField(d.toObject(), WidthKey, side, -1, QStringLiteral("ditch.width"));
            ditch.depth = numberField(d.toObject(), DepthKey, side, -1, QStringLiteral("ditch.depth"));
            out.ditch = ditch;
            continue;
        }
        TemplateSegment s;
        s.width = numberField(o, WidthKey, side, i, WidthKey);
        s.slope = numberField(o, SlopeKey, side, i, SlopeKey);
        out.segments.append(s);
    }
    return out;
}

/// A real that must be finite and within [low or above low, high].
std::optional<QString> outOfRange(double v, double low, bool lowIncluded, double high, const QString &unit)
{
    // This must come first: every comparison with NaN is false, so NaN would pass the upper limit
    // and, where low is included, the lower one too.
    if (!std::isfinite(v))
        return QStringLiteral("must be a finite number");
    // A width has 0 as an excluded limit, so 0 is refused with "above"; a cross fall exactly at
    // its negative limit is accepted. The upper limit is included in both cases.
    if (lowIncluded ? v < low : !(v > low))
        return QStringLiteral("must be %1 %2, not %3")
            .arg(lowIncluded ? QStringLiteral("at least") : QStringLiteral("above"), messageReal(low), messageReal(v));
    if (v > high)
        return QStringLiteral("must be at most %1%2, not %3").arg(messageReal(high), unit, messageReal(v));
    return std::nullopt;
}

std::optional<TemplateProblem> checkSide(const TemplateSide &s, TemplateProblem::Side side)
{
    // Needed by the geometry as well as the file: a side without segments would have its edge on
    // the centre line.
    if (s.segments.isEmpty())
        return TemplateProblem{side, -1, QString(), QStringLiteral("has no segments; each side needs at least one")};
    if (s.segments.size() > MaxTemplateSegments)
        return TemplateProblem{side, -1, QString(),
                               QStringLiteral("%1 segments; a side holds at most %2")
                                   .arg(s.segments.size())
                                   .arg(MaxTemplateSegments)};
    for (int i = 0; i < s.segments.size(); ++i) {
        const TemplateSegment &g = s.segments.at(i);
        if (const auto why = outOfRange(g.width, 0.0, false, MaxTemplateWidth, QStringLiteral(" m")))
            return TemplateProblem{side, i, WidthKey, *why};
        if (const auto why = outOfRange(g.slope, -MaxTemplateCrossFall, true, MaxTemplateCrossFall, QStringLiteral(" %")))
            return TemplateProblem{side, i, SlopeKey, *why};
    }
    // The ditch is optional, but once present both its measures must be above zero, so it always
    // leads outward and down.
    if (s.ditch) {
        if (const auto why = outOfRange(s.ditch->width, 0.0, false, MaxTemplateWidth, QStringLiteral(" m")))
            return TemplateProblem{side, -1, QStringLiteral("ditch.width"), *why};
        if (const auto why = outOfRange(s.ditch->depth, 0.0, false, MaxTemplateWidth, QStringLiteral(" m")))
            return TemplateProblem{side, -1, QStringLiteral("ditch.depth"), *why};
    }
    return std::nullopt;
}

/// Line and column (from 1) of a character offset of the text.
QString placeOf(const QByteArray &json, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < json.size(); ++i) {
        if (json.at(i) == '\n') {
            ++line;
            column = 1;
        } else if ((json.at(i) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

QJsonArray sideJson(const TemplateSide &s)
{
    QJsonArray list;
    for (const TemplateSegment &g : s.segments)
        list.append(QJsonObject{{WidthKey, g.width}, {SlopeKey, g.slope}});
    // The ditch goes after the segments because readSide refuses it anywhere else.
    if (s.ditch)
        list.append(QJsonObject{{DitchKey, QJsonObject{{WidthKey, s.ditch->width}, {DepthKey, s.ditch->depth}}}});
    return list;
}

} // namespace

QString TemplateProblem::path() const
{
    // Left with segment 2 and field "width" gives "left[2].width", counted from 0 as in the JSON
    // list. Right with segment -1 and "ditch.depth" gives "right.ditch.depth", and NoSide with
    // "cut_slope" gives just "cut_slope".
    QString p = sideKey(side);
    if (segment >= 0)
        p += QStringLiteral("[%1]").arg(segment);
    if (!field.isEmpty())
        p += (p.isEmpty() ? QString() : QStringLiteral(".")) + field;
    return p;
}

std::optional<TemplateProblem> checkTemplate(const DesignTemplate &t)
{
    // Stops at the first problem, left side before right and the side slopes last, so a template
    // with several faults shows them one at a time.
    if (auto p = checkSide(t.left, TemplateProblem::Left))
        return p;
    if (auto p = checkSide(t.right, TemplateProblem::Right))
        return p;
    if (const auto why = outOfRange(t.cutSlope, 0.0, false, MaxTemplateSideSlope, QString()))
        return TemplateProblem{TemplateProblem::NoSide, -1, CutSlopeKey, *why};
    if (const auto why = outOfRange(t.fillSlope, 0.0, false, MaxTemplateSideSlope, QString()))
        return TemplateProblem{TemplateProblem::NoSide, -1, FillSlopeKey, *why};
    return std::nullopt;
}

TemplateReadResult parseTemplateJson(const QByteArray &json)
{
    TemplateReadResult result;
    // The size is tested before parsing, so an oversized file costs no parse.
    if (json.size() > MaxTemplateFileBytes) {
        result.error = QStringLiteral("larger than %1 MB; not a template").arg(MaxTemplateFileBytes / (1024 * 1024));
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The parser's offset lies just past the character it could not take.
        result.error = QStringLiteral("%1: not valid JSON: %2")
                           .arg(placeOf(json, std::max(0, parseError.offset - 1)), parseError.errorString());
        return result;
    }
    // A list at the top level is valid JSON and gets this far, but it has no keys to read.
    if (!doc.isObject()) {
        result.error = QStringLiteral("expected an object {\"left\": ..., \"right\": ..., \"cut_slope\": ..., "
                                      "\"fill_slope\": ...}");
        return result;
    }
    const QJsonObject root = doc.object();
    DesignTemplate t;
    // The readers return plain values and leave by exception, so a partly filled t is dropped here
    // and only the message survives.
    try {
        t.left = readSide(root, TemplateProblem::Left);
        t.right = readSide(root, TemplateProblem::Right);
        t.cutSlope = numberField(root, CutSlopeKey, TemplateProblem::NoSide, -1, CutSlopeKey);
        t.fillSlope = numberField(root, FillSlopeKey, TemplateProblem::NoSide, -1, FillSlopeKey);
    } catch (const Refusal &r) {
        result.error = r.problem.path() + QStringLiteral(": ") + r.problem.reason;
        return result;
    }
    // Types are settled by now, ranges are not. This check is what lets a value from here meet the
    // precondition of designSection.
    if (const auto p = checkTemplate(t)) {
        result.error = p->path() + QStringLiteral(": ") + p->reason;
        return result;
    }
    // Reached only when all checks have passed; every earlier return carries an error and leaves
    // value unset.
    result.value = t;
    return result;
}

QByteArray templateJson(const DesignTemplate &t)
{
    // QJsonObject keeps its keys sorted, so the order of the inserts does not show in the text.
    // The template should have passed checkTemplate: JSON has no infinity or NaN, and Qt writes
    // them as null, which numberField refuses when the file is read back.
    QJsonObject root;
    root.insert(LeftKey, sideJson(t.left));
    root.insert(RightKey, sideJson(t.right));
    root.insert(CutSlopeKey, t.cutSlope);
    root.insert(FillSlopeKey, t.fillSlope);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace vg
