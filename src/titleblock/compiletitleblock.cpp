// SPDX-License-Identifier: GPL-3.0-or-later
#include "titleblock/compiletitleblock.h"
#include "drawing/resources.h"
#include "model/numberformat.h"
#include "titleblock/settitles.h"

#include <cmath>

namespace vg {

namespace {

// Fixed positions of a BOX record (0-based); the weights start at BoxWeights.
constexpr int BoxName = 1, BoxParent = 2, BoxX = 3, BoxY = 4, BoxWidth = 5, BoxHeight = 6, BoxMainCol = 7,
              BoxMainRow = 8, BoxCols = 9, BoxRows = 10, BoxWeights = 11;
// Fields of a BOX record after its weights: DRAWCHILDLINE, COLOR, LAYER, TITLEALIGN/DRAWBORDER.
constexpr int BoxTrailingFields = 4;
// Positions of a TEXT record (0-based).
constexpr int TextName = 1, TextParent = 2, TextText = 3, TextColumn = 4, TextRow = 5, TextHoz = 6, TextVer = 7,
              TextHeight = 8, TextColor = 9, TextLayer = 10, TextStyle = 11, TextOblique = 12;
// One past TextOblique, the highest position, so a record with this many fields can be read at
// each fixed position.
constexpr int TextFields = 13;
// A box grid larger than this is taken as a broken script, not drawn.
constexpr qint64 MaxCellsPerBox = 100000;

// Blanks around the marker are accepted, so " ? " counts as "?".
bool isMarker(const QString &field, QChar marker)
{
    const QString t = field.trimmed();
    return t.size() == 1 && t.at(0) == marker;
}

// Infinite and not-a-number values are refused, which keeps them out of the geometry. On failure
// *value keeps its old content.
bool readNumber(const QString &field, double *value)
{
    double v = 0.0;
    if (!parseReal(field, &v) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Text such as "3.0", an empty field or a number too large for an int fails, and *value then stays
// unchanged.
bool readInteger(const QString &field, int *value)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Mappings of the script's words and codes.

int ProcessTBScript::mapAcadTextAndLineColor(const QString &word)
{
    // The match is exact and case-sensitive; an unknown word such as "red" does not fail but
    // becomes white.
    if (word == QLatin1String("RED"))
        return acRed;
    if (word == QLatin1String("YELLOW"))
        return acYellow;
    if (word == QLatin1String("GREEN"))
        return acGreen;
    if (word == QLatin1String("CYAN"))
        return acCyan;
    if (word == QLatin1String("BLUE"))
        return acBlue;
    if (word == QLatin1String("MAGENTA"))
        return acMagenta;
    return acWhite;
}

int ProcessTBScript::mapAcadTextHozJustify(const QString &code)
{
    // Any code other than these two means left, so a misspelt code does not stop the compilation.
    if (code == QLatin1String("HAC"))
        return acHorizontalAlignmentCenter;
    if (code == QLatin1String("HAR"))
        return acHorizontalAlignmentRight;
    return acHorizontalAlignmentLeft;
}

int ProcessTBScript::mapAcadTextVertJustify(const QString &code)
{
    // Any code other than these two means the middle of the cell.
    if (code == QLatin1String("VBT"))
        return acVerticalAlignmentBottom;
    if (code == QLatin1String("VTP"))
        return acVerticalAlignmentTop;
    return acVerticalAlignmentMiddle;
}

int ProcessTBScript::mapTitleBlockAlignment(const QString &word)
{
    // Of these results, setChildBox acts on STD_TB_ALIGNBOTTOMRIGHT; the value is also handed out
    // as titlealignment.
    if (word == QLatin1String("RIGHT"))
        return STD_TB_ALIGNRIGHT;
    if (word == QLatin1String("BOTTOM"))
        return STD_TB_ALIGNBOTTOM;
    if (word == QLatin1String("BOTTOMRIGHT"))
        return STD_TB_ALIGNBOTTOMRIGHT;
    return STD_TB_ALIGNNONE;
}

// ---------------------------------------------------------------------------
// Printed values.

QString ProcessTBScript::caption(const QString &name) const
{
    // A name in neither table ends as a default-constructed pair, not as an error.
    auto it = mapdict.constFind(name);
    MapTextPair pair;
    if (it != mapdict.constEnd()) {
        pair = it.value();
    } else {
        // A caption table without this key: fall back to the default caption.
        static const MapDictionary defaults = defaultTitleBlockMapDictionary();
        pair = defaults.value(name);
    }
    return tbinfo.localelang == FlagYes ? pair.locale : pair.english;
}

// Turns a field name of the script into the text to print. withcaption matters for the column
// titles and the people and date fields; the other groups are formatted one way whatever its
// value.
QString ProcessTBScript::mapTextTitleBlockInfo(const QString &name, bool withcaption) const
{
    const QString blank = QStringLiteral(" ");
    const QString sep = QStringLiteral(" : ");

    static const QStringList groupTitles = {QStringLiteral("CLIENT TITLE"), QStringLiteral("CONTRACTOR TITLE"),
                                            QStringLiteral("PROJECT TITLE"), QStringLiteral("DRAWING TITLE"),
                                            QStringLiteral("SHEET NO TITLE")};
    if (groupTitles.contains(name))
        return blank + caption(name);

    static const QStringList columnTitles = {QStringLiteral("DATE"), QStringLiteral("BY"), QStringLiteral("NO."),
                                             QStringLiteral("AMENDMENTS"), QStringLiteral("REVISION")};
    // Here withcaption adds just a leading blank; the caption is printed either way.
    if (columnTitles.contains(name))
        return withcaption ? blank + caption(name) : caption(name);

    // This table and the next hold pointers into this object's tbinfo, so they are built on each
    // call. Static tables would keep pointing at the first object used.
    const struct
    {
        const char *name;
        const QString *value;
    } padded[] = {
        {"CLIENT NAME", &tbinfo.clientname},   {"CONTRACTOR NAME", &tbinfo.contractorname},
        {"PROJECT NAME", &tbinfo.projectname}, {"DRAWING NAME", &tbinfo.drawingtitle},
        {"SHEET NO", &tbinfo.sheetno},
    };
    for (const auto &p : padded)
        if (name == QLatin1String(p.name))
            return blank + *p.value + blank;

    const struct
    {
        const char *name;
        const QString *value;
    } people[] = {
        {"SURVEYOR", &tbinfo.surveyorname},
        {"SURVEYED DATE", &tbinfo.surveyeddate},
        {"DRAWN", &tbinfo.drawnname},
        {"CHECKED", &tbinfo.checkedname},
        {"APPROVED", &tbinfo.approvedname},
        {"CLIENT APPROVED", &tbinfo.clientapprovedname},
        {"PLOTTED DATE", &tbinfo.drawingdate},
        {"DRAWING NO", &tbinfo.drawingno},
    };
    // With the caption "Drawn" and the value "AB" this gives "Drawn : AB", or just "AB" without
    // the caption.
    for (const auto &p : people)
        if (name == QLatin1String(p.name))
            return withcaption ? caption(name) + sep + *p.value : *p.value;

    // A vertical scale of "100" prints as the caption followed by " 1 : 100 ".
    if (name == QLatin1String("VERTICAL SCALE"))
        return caption(name) + QStringLiteral(" 1 : ") + tbinfo.vertscale + blank;
    if (name == QLatin1String("HORIZONTAL SCALE"))
        return caption(name) + QStringLiteral(" 1 : ") + tbinfo.hozscale + blank;

    // An unknown name gives this visible filler text and does not fail the compilation.
    return QStringLiteral("XXXXX");
}

// ---------------------------------------------------------------------------
// Compilation.

bool ProcessTBScript::fail(const QString &message)
{
    // Line number 0 stands for a problem of the script as a whole. The result is false, so callers
    // can write return fail(...) in one step.
    m_error = m_lineno > 0 ? QStringLiteral("Title block script line %1: %2").arg(m_lineno).arg(message)
                           : QStringLiteral("Title block script: %1").arg(message);
    return false;
}

// Splits at line feeds; a carriage return left at a line's end is removed by the overload that
// takes the lines.
bool ProcessTBScript::readTitleBlock(const QString &script)
{
    return readTitleBlock(script.split(QLatin1Char('\n')));
}

// Reads the records first, then settles the main size, places the children, generates their cells
// and turns boxes, texts and lines into entities. Each stage uses sizes or list positions set by
// the one before, so the order is fixed. The public entity lists are assigned after the last step
// that can fail.
bool ProcessTBScript::readTitleBlock(const QStringList &lines)
{
    // A failed compilation leaves everything as it was before this call.
    const double savedWidth = titlewidthmm;
    const double savedHeight = titleheightmm;
    const TitleBlockInfo savedInfo = tbinfo;
    const QVector<TitleBlockScript> savedBoxes = m_boxes;
    const QVector<TextEntity> savedTexts = m_texts;
    const int savedMain = m_mainindex;
    const int savedChildren = m_childcount;
    // Returns false so that a failing step can end with return restore(). m_error is not put back,
    // so the reason stays readable.
    auto restore = [&]() {
        titlewidthmm = savedWidth;
        titleheightmm = savedHeight;
        tbinfo = savedInfo;
        m_boxes = savedBoxes;
        m_texts = savedTexts;
        m_mainindex = savedMain;
        m_childcount = savedChildren;
        return false;
    };

    // Each call compiles one script on its own; nothing of an earlier call is mixed in.
    m_boxes.clear();
    m_texts.clear();
    m_boxents.clear();
    m_textents.clear();
    m_lineents.clear();
    m_mainindex = -1;
    m_childcount = 0;
    m_lineno = 0;
    m_error.clear();

    // Refreshes tbinfo before any text is resolved, so the texts show the current project data and
    // scales.
    createTitbleBlockInfo();

    bool collecting = false;
    for (int i = 0; i < lines.size(); ++i) {
        m_lineno = i + 1;
        QString line = lines.at(i);
        // Must come before the comparison with BEGIN and END, which would otherwise not match in a
        // script with CR LF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Two slashes anywhere drop the whole line, including a record that stands before them.
        if (line.contains(QLatin1String("//")))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // A line without a comma can only be a control word. Unknown words and blank lines are
        // skipped, and END stops the reading even when no BEGIN came before it.
        if (fields.size() == 1) {
            if (line == QLatin1String("BEGIN"))
                collecting = true;
            else if (line == QLatin1String("END"))
                break;
            continue;
        }
        // Records before BEGIN are passed over without being checked.
        if (!collecting)
            continue;
        if (!setNodesAndLink(fields))
            return restore();
    }
    // The later steps judge the whole script, so their messages carry no line number.
    m_lineno = 0;

    // modifyMainBox goes first: it proves that a main box exists and fixes the width and height
    // that setChildBox divides among the children.
    if (!modifyMainBox() || !setChildBox())
        return restore();
    // The cells have to be in m_boxes before the box entities are made, because the line step
    // pairs both lists by index and the text step looks its cell up there.
    createSubChildBox();
    createBoxEntityFromBoxTextScript();
    if (!createTextEntityFromBoxTextScript())
        return restore();
    createLineEntityFromBoxTextScript();

    titlealignment = m_boxes.at(m_mainindex).titlealignment;
    boxents = m_boxents;
    textents = m_textents;
    lineents = m_lineents;
    return true;
}

// Builds tbinfo anew from projinfo and sectopts, so values set in tbinfo before a compilation are
// replaced.
void ProcessTBScript::createTitbleBlockInfo()
{
    TitleBlockInfo info;
    info.projectname = projinfo.ProjectName;
    info.clientname = projinfo.ClientName;
    info.contractorname = projinfo.ContractorName;
    info.channelname = projinfo.ChannelName;
    info.drawingtitle = projinfo.DrawingTitle;
    info.drawnname = projinfo.DrawnName;
    info.approvedname = projinfo.ApprovedName;
    info.clientapprovedname = projinfo.ClientApprovedName;
    info.checkedname = projinfo.CheckedName;
    info.surveyorname = projinfo.SurveyorName;
    info.surveyeddate = projinfo.SurveyedDate;
    info.drawingno = projinfo.DrawingNo;
    info.sheetno = projinfo.SheetNo;
    info.drawingdate = projinfo.DrawingDate;
    info.revision = projinfo.Revision;
    info.localelang = projinfo.LocaleLang;
    // Scales become text without decimals, such as "100", ready to follow "1 : ".
    info.hozscale = formatFixed(sectopts.HozScale, 0);
    info.vertscale = formatFixed(sectopts.VertScale, 0);
    tbinfo = info;
}

// Sorts one record into m_boxes or m_texts. Afterwards the main box, if read, is at index 0 and
// the children follow in script order; the later steps count on this layout.
bool ProcessTBScript::setNodesAndLink(const QStringList &fields)
{
    const QString &entity = fields.at(0);
    if (entity == QLatin1String("BOX")) {
        TitleBlockScript box;
        if (!setTokensToBox(fields, &box))
            return false;
        if (box.parent == QLatin1String("NONE")) {
            if (m_mainindex >= 0)
                return fail(QStringLiteral("a second main box \"%1\"; a script has exactly one.").arg(box.name));
            // Children may come before the main box in the script; putting it in front still gives
            // it index 0.
            m_boxes.prepend(box);
            m_mainindex = 0;
            return true;
        }
        if (box.parent != QLatin1String("MAIN"))
            return fail(QStringLiteral("box \"%1\" has the parent \"%2\"; a box's parent is MAIN or NONE.")
                            .arg(box.name, box.parent));
        // A main-grid cell holds one child box: a later record for the same cell replaces it.
        const int first = m_mainindex >= 0 ? 1 : 0;
        // The main box is skipped because its own cell fields are not read and so say nothing
        // about a place in the grid.
        for (int i = first; i < m_boxes.size(); ++i) {
            TitleBlockScript &old = m_boxes[i];
            if (old.maincolumns == box.maincolumns && old.mainrows == box.mainrows) {
                // The replacement takes over the old position and m_childcount stays the same, so
                // the count still matches the number of children.
                old = box;
                return true;
            }
        }
        m_boxes.append(box);
        ++m_childcount;
        return true;
    }
    if (entity == QLatin1String("TEXT")) {
        TextEntity text;
        if (!setTokensToText(fields, &text))
            return false;
        m_texts.append(text);
        return true;
    }
    return true; // any other record kind is ignored
}

// The checks go from short to long: first enough fields to read the fixed part, then the two
// counts, then the full length that these counts require. Only after that are the positions behind
// the weights in range.
bool ProcessTBScript::setTokensToBox(const QStringList &fields, TitleBlockScript *box)
{
    if (fields.size() < BoxWeights)
        return fail(QStringLiteral("a BOX record needs at least %1 fields, this one has %2.")
                        .arg(BoxWeights + BoxTrailingFields + 2)
                        .arg(fields.size()));
    box->entityname = fields.at(0);
    box->name = fields.at(BoxName);
    box->parent = fields.at(BoxParent);
    const bool main = box->parent == QLatin1String("NONE");

    int cols = 0, rows = 0;
    if (!readInteger(fields.at(BoxCols), &cols) || !readInteger(fields.at(BoxRows), &rows))
        return fail(QStringLiteral("box \"%1\": the column and row counts \"%2\", \"%3\" are not whole numbers.")
                        .arg(box->name, fields.at(BoxCols), fields.at(BoxRows)));
    // The product is formed in 64 bits, so two large counts cannot overflow and slip under the
    // limit.
    if (cols < 1 || rows < 1 || qint64(cols) * rows > MaxCellsPerBox)
        return fail(QStringLiteral("box \"%1\": %2 columns by %3 rows is not a usable grid.")
                        .arg(box->name, QString::number(cols), QString::number(rows)));
    // A box of 3 columns and 2 rows needs 11 + 3 + 2 + 4 = 20 fields. Further fields are allowed
    // and ignored.
    const qint64 needed = qint64(BoxWeights) + cols + rows + BoxTrailingFields;
    if (fields.size() < needed)
        return fail(QStringLiteral("box \"%1\" with %2 columns and %3 rows needs %4 fields, it has %5.")
                        .arg(box->name, QString::number(cols), QString::number(rows), QString::number(needed),
                             QString::number(fields.size())));
    box->columns = cols;
    box->rows = rows;

    if (main) {
        double x = 0.0, y = 0.0;
        if (!readNumber(fields.at(BoxX), &x) || !readNumber(fields.at(BoxY), &y))
            return fail(QStringLiteral("main box \"%1\": the origin \"%2\", \"%3\" is not a number pair.")
                            .arg(box->name, fields.at(BoxX), fields.at(BoxY)));
        box->originpt = QPointF(x, y);
        const struct
        {
            int pos;
            double *value;
            bool *fromcaller;
            const char *what;
        } sizes[] = {{BoxWidth, &box->width, &box->widthfromcaller, "width"},
                     {BoxHeight, &box->height, &box->heightfromcaller, "height"}};
        for (const auto &s : sizes) {
            // "?" leaves the size open for modifyMainBox, which then takes the caller's value.
            if (isMarker(fields.at(s.pos), QLatin1Char('?'))) {
                *s.fromcaller = true;
            } else if (!readNumber(fields.at(s.pos), s.value) || *s.value <= 0.0) {
                return fail(QStringLiteral("main box \"%1\": the %2 \"%3\" is neither \"?\" nor a positive number.")
                                .arg(box->name, QLatin1String(s.what), fields.at(s.pos)));
            }
        }
    } else {
        // X, Y, WIDTH and HEIGHT of a child are computed from the main grid.
        if (!readInteger(fields.at(BoxMainCol), &box->maincolumns)
            || !readInteger(fields.at(BoxMainRow), &box->mainrows))
            return fail(QStringLiteral("box \"%1\": the main-grid cell \"%2\", \"%3\" is not a pair of whole numbers.")
                            .arg(box->name, fields.at(BoxMainCol), fields.at(BoxMainRow)));
    }

    // Reads one run of weights and notes where each begins: weights 2, 3, 5 give the offsets 0, 2,
    // 5 and the sum 10. Weights are shares, not lengths. A single weight may be 0, which makes an
    // empty column or row.
    auto readWeights = [&](int start, int count, QVector<double> *weights, QVector<double> *offsets,
                           double *sum, const char *what) {
        double running = 0.0;
        for (int i = 0; i < count; ++i) {
            double w = 0.0;
            const QString &field = fields.at(start + i);
            if (!readNumber(field, &w) || w < 0.0)
                return fail(QStringLiteral("box \"%1\": the %2 weight \"%3\" is not a number of 0 or more.")
                                .arg(box->name, QLatin1String(what), field));
            weights->append(w);
            offsets->append(running);
            running += w;
        }
        // The sum must be above zero because later steps divide by it.
        if (!(running > 0.0) || !std::isfinite(running))
            return fail(QStringLiteral("box \"%1\": its %2 weights add up to %3.")
                            .arg(box->name, QLatin1String(what), shortestReal(running)));
        *sum = running;
        return true;
    };
    if (!readWeights(BoxWeights, cols, &box->columnwidths, &box->childx, &box->sumx, "column")
        || !readWeights(BoxWeights + cols, rows, &box->rowheights, &box->childy, &box->sumy, "row"))
        return false;

    // First field after the weights. With 3 columns and 2 rows this is 16, so the side mask or
    // alignment word is field 19.
    const int tail = BoxWeights + cols + rows;
    // Only an exact "T" switches the lines on; any other text, also " T", switches them off.
    box->drawchildline = fields.at(tail) == QLatin1String("T");
    box->color = fields.at(tail + 1);
    box->layername = fields.at(tail + 2);
    // The last field has two meanings: an alignment word for the main box, which always gets all
    // four sides, and a number with side bits for a child.
    const QString &last = fields.at(tail + 3);
    if (main) {
        box->titlealignment = mapTitleBlockAlignment(last);
        box->drawborder = STD_LINE_ALL;
    } else if (!readInteger(last, &box->drawborder)) {
        return fail(QStringLiteral("box \"%1\": the side mask \"%2\" is not a whole number.").arg(box->name, last));
    }
    return true;
}

bool ProcessTBScript::setTokensToText(const QStringList &fields, TextEntity *text)
{
    if (fields.size() < TextFields)
        return fail(QStringLiteral("a TEXT record needs %1 fields, this one has %2.").arg(TextFields).arg(fields.size()));
    text->entityname = fields.at(0);
    text->name = fields.at(TextName);
    text->parent = fields.at(TextParent);
    // Fields come from a plain split at commas, so a comma inside the text would shift all fields
    // after it.
    text->text = fields.at(TextText);
    if (!readInteger(fields.at(TextColumn), &text->columns) || !readInteger(fields.at(TextRow), &text->rows))
        return fail(QStringLiteral("text \"%1\": the cell \"%2\", \"%3\" is not a pair of whole numbers.")
                        .arg(text->name, fields.at(TextColumn), fields.at(TextRow)));
    text->hozalignment = fields.at(TextHoz);
    text->veralignment = fields.at(TextVer);
    // "?" leaves the value empty, and createTextEntityFromBoxTextScript then picks the default.
    // Anything else must be a number.
    auto readOptional = [&](int pos, std::optional<double> *value, const char *what) {
        double v = 0.0;
        if (isMarker(fields.at(pos), QLatin1Char('?')))
            value->reset();
        else if (readNumber(fields.at(pos), &v))
            *value = v;
        else
            return fail(QStringLiteral("text \"%1\": the %2 \"%3\" is neither \"?\" nor a number.")
                            .arg(text->name, QLatin1String(what), fields.at(pos)));
        return true;
    };
    if (!readOptional(TextHeight, &text->textheight, "text height"))
        return false;
    text->color = fields.at(TextColor);
    text->layername = fields.at(TextLayer);
    text->textstylename = fields.at(TextStyle);
    return readOptional(TextOblique, &text->textobliqueangle, "obliquing angle");
}

// Brings the main box and the title size into agreement, for width and height separately. A "?" in
// the script takes titlewidthmm or titleheightmm as the caller set it; a number in the script
// overwrites that member.
bool ProcessTBScript::modifyMainBox()
{
    if (m_mainindex < 0)
        return fail(QStringLiteral("there is no main box (a BOX record whose parent is NONE)."));
    TitleBlockScript &main = m_boxes[m_mainindex];
    if (main.widthfromcaller)
        main.width = titlewidthmm;
    else
        titlewidthmm = main.width;
    if (main.heightfromcaller)
        main.height = titleheightmm;
    else
        titleheightmm = main.height;
    return true;
}

bool ProcessTBScript::setChildBox()
{
    TitleBlockScript &main = m_boxes[m_mainindex];
    // Moves the block to the right edge of the paper: a width of 420 and a title of 180 put the
    // origin at x = 240. The y value and the origin for other alignments stay as the script gives
    // them.
    if (main.titlealignment == STD_TB_ALIGNBOTTOMRIGHT)
        main.originpt.setX(paperwidthmm - titlewidthmm);
    main.drawownline = true;
    main.drawborder = STD_LINE_ALL;

    // Millimetres for one unit of weight. A width of 180 with the weights 2, 3, 5 gives 18, so the
    // third column starts at 5 * 18 = 90 and is 90 wide.
    const double sx = main.width / main.sumx;
    const double sy = main.height / main.sumy;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (i == m_mainindex)
            continue;
        TitleBlockScript &child = m_boxes[i];
        // Script cells count from 1. The check protects the list accesses below, which use the
        // number minus one.
        if (child.maincolumns < 1 || child.maincolumns > main.columns || child.mainrows < 1
            || child.mainrows > main.rows)
            return fail(QStringLiteral("box \"%1\" names the main-grid cell %2, %3, outside the %4 by %5 grid.")
                            .arg(child.name, QString::number(child.maincolumns), QString::number(child.mainrows),
                                 QString::number(main.columns), QString::number(main.rows)));
        // Texts find their box by name, so two children with one name would make the target
        // unclear. The main box is not compared.
        for (int j = 0; j < i; ++j)
            if (j != m_mainindex && m_boxes.at(j).name == child.name)
                return fail(QStringLiteral("two boxes are named \"%1\".").arg(child.name));
        const int c = child.maincolumns - 1;
        const int r = child.mainrows - 1;
        // The origin is the lower left corner and offsets are added to it, so row 1 is the bottom
        // row.
        child.originpt = QPointF(main.originpt.x() + main.childx.at(c) * sx, main.originpt.y() + main.childy.at(r) * sy);
        child.width = main.columnwidths.at(c) * sx;
        child.height = main.rowheights.at(r) * sy;
        // The main box's flag decides whether its children are drawn; a child's own flag applies
        // to its cells.
        child.drawownline = main.drawchildline;
    }
    return true;
}

// Adds for each child an outline box followed by one box per cell. The child itself stays at its
// old index, so names and grid sizes can still be looked up there.
void ProcessTBScript::createSubChildBox()
{
    const TitleBlockScript &main = m_boxes.at(m_mainindex);
    // New boxes are gathered apart, because appending to m_boxes inside the loop would lengthen
    // the loop and could invalidate the references to main and child.
    QVector<TitleBlockScript> generated;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (i == m_mainindex)
            continue;
        TitleBlockScript &child = m_boxes[i];

        TitleBlockScript outline;
        outline.entityname = QStringLiteral("BOX");
        outline.name = child.name;
        outline.parent = child.parent;
        outline.originpt = child.originpt;
        outline.width = child.width;
        outline.height = child.height;
        // Takes the child's own colour, so it must be read before the child is given the main
        // colour further down.
        outline.color = child.color;
        outline.layername = child.layername;
        outline.drawborder = main.drawborder;
        outline.drawownline = main.drawchildline;
        generated.append(outline);

        child.color = main.color;

        // Column by column, with the rows inside. createTextEntityFromBoxTextScript computes cell
        // positions from this order, so both must change together.
        for (int m = 0; m < child.columns; ++m) {
            for (int n = 0; n < child.rows; ++n) {
                TitleBlockScript cell;
                cell.entityname = QStringLiteral("BOX");
                // Cell numbers in the name count from 0, unlike in the script: the first column
                // and second row of box A are "A0,1".
                cell.name = child.name + QString::number(m) + QLatin1Char(',') + QString::number(n);
                cell.parent = child.name;
                // A child 90 wide with the column weights 1 and 2 gets cells 30 and 60 wide.
                cell.width = child.width * child.columnwidths.at(m) / child.sumx;
                cell.height = child.height * child.rowheights.at(n) / child.sumy;
                cell.originpt = QPointF(child.originpt.x() + child.childx.at(m) / child.sumx * child.width,
                                        child.originpt.y() + child.childy.at(n) / child.sumy * child.height);
                cell.color = main.color;
                cell.layername = child.layername;
                cell.drawborder = child.drawborder;
                cell.drawownline = child.drawchildline;
                generated.append(cell);
            }
        }
    }
    addNewBoxToOldCollection(generated);
}

// Appending at the end keeps the indexes of the script boxes valid. It may move the list's
// storage, so references into m_boxes must not be used afterwards.
void ProcessTBScript::addNewBoxToOldCollection(const QVector<TitleBlockScript> &generated)
{
    m_boxes += generated;
}

// Makes one entity per box in the same order, including boxes that draw nothing, so an index means
// the same in both lists.
void ProcessTBScript::createBoxEntityFromBoxTextScript()
{
    m_boxents.clear();
    m_boxents.reserve(m_boxes.size());
    for (const TitleBlockScript &box : qAsConst(m_boxes)) {
        BoxEntity e;
        e.bottomleft = box.originpt;
        e.topright = box.originpt + QPointF(box.width, box.height);
        e.topleft = QPointF(e.bottomleft.x(), e.topright.y());
        e.bottomright = QPointF(e.topright.x(), e.bottomleft.y());
        e.linecolor = mapAcadTextAndLineColor(box.color);
        // A box that does not draw itself loses its sides here, whatever its mask says.
        e.drawborder = box.drawownline ? box.drawborder : STD_LINE_NO;
        m_boxents.append(e);
    }
}

bool ProcessTBScript::createTextEntityFromBoxTextScript()
{
    m_textents.clear();
    m_textents.reserve(m_texts.size());
    // The cells follow all script boxes: for child k (in script order) its outline, then C x R cells.
    const int scriptBoxes = 1 + m_childcount;
    // Each text is matched to a child box by name, then to one generated cell, whose rectangle
    // sets its position and default height. A text cannot be placed in the main box, which the
    // search skips.
    for (const TextEntity &text : qAsConst(m_texts)) {
        int cellIndex = -1;
        int base = scriptBoxes;
        for (int i = 0; i < scriptBoxes; ++i) {
            if (i == m_mainindex)
                continue;
            const TitleBlockScript &child = m_boxes.at(i);
            if (child.name == text.parent) {
                if (text.columns < 1 || text.columns > child.columns || text.rows < 1 || text.rows > child.rows)
                    return fail(QStringLiteral("text \"%1\" names cell %2, %3 of box \"%4\", which has %5 by %6 cells.")
                                    .arg(text.name, QString::number(text.columns), QString::number(text.rows),
                                         child.name, QString::number(child.columns), QString::number(child.rows)));
                // With a main box and two children, generated boxes start at index 3. If the first
                // child has 2 columns and 3 rows, its outline is 3 and its cells are 4 to 9;
                // column 2, row 1 is 3 + 1 + 1 * 3 + 0 = 7.
                cellIndex = base + 1 + (text.columns - 1) * child.rows + (text.rows - 1);
                break;
            }
            // Steps over this child's outline and cells; in the same example the next child's
            // block starts at 3 + 1 + 6 = 10.
            base += 1 + child.columns * child.rows;
        }
        if (cellIndex < 0)
            return fail(QStringLiteral("text \"%1\" is placed in the box \"%2\", which the script does not define.")
                            .arg(text.name, text.parent));
        const TitleBlockScript &cell = m_boxes.at(cellIndex);

        ACadTextEntity out;
        // "?" asks for the value with its caption, "@" for the value without it. The comparison is
        // exact here, so a field with blanks around the sign is printed as ordinary text.
        if (text.text == QLatin1String("?"))
            out.primarytext = mapTextTitleBlockInfo(text.name, true);
        else if (text.text == QLatin1String("@"))
            out.primarytext = mapTextTitleBlockInfo(text.name, false);
        else
            out.primarytext = QStringLiteral(" ") + text.text;
        out.linetypename = QStringLiteral("CONTINUOUS");
        out.textstylename = text.textstylename;
        out.layername = text.layername;
        out.xscalefactor = 1.0;
        out.rotationangle = 0.0;
        out.entitycolor = mapAcadTextAndLineColor(text.color);
        out.texthozjust = mapAcadTextHozJustify(text.hozalignment);
        out.textvertjust = mapAcadTextVertJustify(text.veralignment);
        setTextCoordinates(text, cell, &out);
        // Without a height in the script the text takes 30 percent of the cell height: 3 in a cell
        // 10 high.
        out.entityheight = text.textheight ? *text.textheight : 0.3 * cell.height;
        out.obliqueangle = text.textobliqueangle ? *text.textobliqueangle : 0.0;
        m_textents.append(out);
    }
    return true;
}

// Keeps text 1 away from the left or right side and 2 from the top or bottom. In a cell at
// (10,20), 30 wide and 8 high, left and middle give (11,24), and right and top give (39,26).
void ProcessTBScript::setTextCoordinates(const TextEntity &text, const TitleBlockScript &cell,
                                         ACadTextEntity *out) const
{
    const double left = cell.originpt.x();
    const double right = left + cell.width;
    const double bottom = cell.originpt.y();
    const double top = bottom + cell.height;
    double x = left + 1.0;
    switch (mapAcadTextHozJustify(text.hozalignment)) {
    case acHorizontalAlignmentRight:
        x = right - 1.0;
        break;
    case acHorizontalAlignmentCenter:
        x = (left + right) / 2.0;
        break;
    default:
        break;
    }
    double y = (bottom + top) / 2.0;
    switch (mapAcadTextVertJustify(text.veralignment)) {
    case acVerticalAlignmentTop:
        y = top - 2.0;
        break;
    case acVerticalAlignmentBottom:
        y = bottom + 2.0;
        break;
    default:
        break;
    }
    out->startinsert = QPointF(x, y);
    // The position is carried by startinsert alone; the alignment point is set to the origin in
    // each case.
    out->alignmentpt = QPointF(0.0, 0.0);
}

// Must run after the box entities are made, since box i takes its corners from entity i.
void ProcessTBScript::createLineEntityFromBoxTextScript()
{
    m_lineents.clear();
    for (int i = 0; i < m_boxes.size(); ++i) {
        const TitleBlockScript &box = m_boxes.at(i);
        if (!box.drawownline)
            continue;
        copyLineEntityToAnotherLines(createAcadLineEntityCoorFromBoxEntity(m_boxents.at(i)), box);
    }
}

// Each side bit adds one line, so a mask without any of them gives an empty list. With all four
// set the lines run clockwise from the lower left corner. Sides shared by neighbouring cells are
// not merged, so both cells may add the same line.
ACadLineList ProcessTBScript::createAcadLineEntityCoorFromBoxEntity(const BoxEntity &box) const
{
    ACadLineList lines;
    auto add = [&lines](const QPointF &from, const QPointF &to) {
        ACadLineEntity line;
        line.startinsert = from;
        line.endinsert = to;
        lines.append(line);
    };
    if (box.drawborder & STD_LINE_VL)
        add(box.bottomleft, box.topleft);
    if (box.drawborder & STD_LINE_HT)
        add(box.topleft, box.topright);
    if (box.drawborder & STD_LINE_VR)
        add(box.topright, box.bottomright);
    if (box.drawborder & STD_LINE_HB)
        add(box.bottomright, box.bottomleft);
    return lines;
}

void ProcessTBScript::copyLineEntityToAnotherLines(const ACadLineList &from, const TitleBlockScript &box)
{
    const int color = mapAcadTextAndLineColor(box.color);
    // Each line is taken as a copy, completed with the box's layer and colour and appended, so
    // lines of several boxes gather in m_lineents.
    for (ACadLineEntity line : from) {
        line.layername = box.layername;
        line.linetypename = QStringLiteral("CONTINUOUS");
        line.entityelevation = 0.0;
        line.entitythickness = 0.0;
        line.entitycolor = color;
        m_lineents.append(line);
    }
}

} // namespace vg
