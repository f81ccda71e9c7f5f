// SPDX-License-Identifier: GPL-3.0-or-later
// The typical template of a road: per side, segments from the centre line
// outwards (width and cross fall), an optional ditch in cut, and the cut and
// fill side slopes; read from and written to its JSON file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// One segment of a side: a lane, a shoulder, a verge.
struct TemplateSegment
{
    /// Horizontal width in metres, above 0.
    double width = 0.0;
    /// Cross fall in percent; negative falls away from the centre line.
    double slope = 0.0;

    bool operator==(const TemplateSegment &o) const { return width == o.width && slope == o.slope; }
};

/// A ditch at the foot of the cut slope: from the template's edge the line
/// falls depth over width to the ditch bottom, where the cut slope starts.
struct TemplateDitch
{
    double width = 0.0;
    double depth = 0.0;

    bool operator==(const TemplateDitch &o) const { return width == o.width && depth == o.depth; }
};

/// One side of the template, from the centre line outwards.
struct TemplateSide
{
    QVector<TemplateSegment> segments;
    /// Used only where the side is in cut.
    std::optional<TemplateDitch> ditch;

    bool operator==(const TemplateSide &o) const { return segments == o.segments && ditch == o.ditch; }
};

/// The whole template.
struct DesignTemplate
{
    TemplateSide left;
    TemplateSide right;
    /// Horizontal run per unit rise of the cut and fill slopes (1:2 is 2.0), above 0.
    double cutSlope = 2.0;
    double fillSlope = 2.0;

    bool operator==(const DesignTemplate &o) const
    {
        return left == o.left && right == o.right && cutSlope == o.cutSlope && fillSlope == o.fillSlope;
    }
};

/// Segments on one side at most; a template of more is no road's.
constexpr int MaxTemplateSegments = 100;
/// Largest width of a segment or a ditch, and largest depth of a ditch, in metres.
constexpr double MaxTemplateWidth = 10000.0;
/// Largest cross fall, in percent either way.
constexpr double MaxTemplateCrossFall = 10000.0;
/// Largest run per unit rise of a side slope.
constexpr double MaxTemplateSideSlope = 10000.0;
/// Largest template file read, in bytes.
constexpr qint64 MaxTemplateFileBytes = qint64(1) * 1024 * 1024;

/// A value of the template that cannot be used.
struct TemplateProblem
{
    enum Side { NoSide, Left, Right };
    /// The side the value belongs to; NoSide for the side slopes.
    Side side = NoSide;
    /// 0-based segment; -1 for the side itself, its ditch or a side slope.
    int segment = -1;
    /// The field as the file names it: "width", "slope", "ditch.width",
    /// "cut_slope", or empty for the side as a whole.
    QString field;
    /// What is wrong with it ("must be above 0, not 0.0").
    QString reason;

    /// The field as a path into the file: "left[1].width", "right.ditch.depth",
    /// "cut_slope", "left".
    QString path() const;
};

/// The first value of the template that cannot be used, side by side and
/// segment by segment: a side without segments, a width, a ditch width or
/// depth or a side slope not above 0, a value that is not finite or beyond
/// the limits above.
std::optional<TemplateProblem> checkTemplate(const DesignTemplate &t);

/// What reading a template gave: the template, or one line naming the field
/// and its value ("left[1].width: must be above 0, not 0.0").
struct TemplateReadResult
{
    std::optional<DesignTemplate> value;
    QString error;

    bool ok() const { return value.has_value(); }
};

/// Reads the JSON form {"left": [{"width": 3.5, "slope": -2.0}, ...], "right":
/// [...], "cut_slope": 2.0, "fill_slope": 2.0}. A side's ditch is the last
/// element of its list, {"ditch": {"width": 1.0, "depth": 0.5}}, outermost as
/// it lies. Keys the form does not name are passed over; the template is
/// checked as checkTemplate does.
TemplateReadResult parseTemplateJson(const QByteArray &json);

/// The JSON form of a template, as parseTemplateJson reads it back.
QByteArray templateJson(const DesignTemplate &t);

} // namespace vg
