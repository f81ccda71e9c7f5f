// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clidocument.h"

#include "cli/importcommands.h"
#include "cli/jsonwriter.h"
#include "document/landxmlfiles.h"
#include "document/sheetpipeline.h"
#include "import/hecrasgeometry.h"
#include "import/knownformats.h"
#include "landxml/landxmltree.h"
#include "model/settings.h"

#include <QFuture>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentRun>

#include <libxml/parser.h>

#include <cmath>

namespace vg::cli {

namespace {

// Turns a command's import options and file names into loaded documents, and a loaded document
// into JSON. readChoiceFrom checks the options against the kind of file named and fills a
// ReadChoice; readCliDocument follows that choice into one of three readers and leaves the same
// CliDocument shape behind whichever ran. readCliSheet calls readCliDocument for up to two files
// with a default choice and joins the results into one sheet. The option names are constants
// because importOptions declares them and readChoiceFrom looks them up again, and the two must
// agree.
const QString FormatOption = QStringLiteral("format");
const QString TypicalOption = QStringLiteral("typical");
const QString RawNamesOption = QStringLiteral("raw-names");
const QString AlignmentOption = QStringLiteral("alignment");
const QString SurfaceOption = QStringLiteral("surface");
const QString OriginOption = QStringLiteral("origin");
const QString CentreCodeOption = QStringLiteral("centre-code");
const QString ToleranceOption = QStringLiteral("tolerance");
// Shared by two checks in readChoiceFrom: the one for LandXML files, which returns early, and the
// later one for every other file.
const QString OriginMisplaced = QStringLiteral("--origin goes with a HEC-RAS geometry file (.g01 to .g99)");
const QString SurveyOptionsMisplaced =
    QStringLiteral("--centre-code and --tolerance go with --format %1 (survey points)").arg(SurveyPointsFormatIndex);

// Points go out as bare triples (offset, elevation, third) and paperPos as x, y, top, so their
// meaning rests on position alone. Reordering these calls changes the output format without any
// key showing it.
void writeSections(JsonWriter &json, const SectionList &sections)
{
    json.beginArray();
    for (const CrossSection &s : sections) {
        json.beginObject();
        json.key("key");
        json.value(s.key());
        json.key("name");
        json.value(s.sectionName());
        json.key("paperPos");
        json.beginArray();
        json.value(s.paperPos().x);
        json.value(s.paperPos().y);
        json.value(s.paperPos().top);
        json.endArray();
        json.key("points");
        json.beginArray();
        for (const SectionPoint &p : s.sectionPoints()) {
            json.beginArray();
            json.value(p.offset);
            json.value(p.elevation);
            json.value(p.third);
            json.endArray();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

} // namespace

// An entry with an empty value name is a switch; the others make the parser expect a value. None
// is marked required, so each of them may be left out.
QVector<CliOption> importOptions()
{
    return {
        {{FormatOption}, QStringLiteral("N"),
         QStringLiteral("read the file as a text export of known format N (see formats)")},
        {{TypicalOption}, {}, QStringLiteral("with --format: the sections are typical sections, not ground")},
        {{RawNamesOption}, {}, QStringLiteral("with --format: keep the station names as the file gives them")},
        {{AlignmentOption}, QStringLiteral("NAME"),
         QStringLiteral("of a LandXML file (.xml): the alignment whose cross sections are read (default: the first "
                        "that has any)")},
        {{SurfaceOption}, QStringLiteral("NAME"),
         QStringLiteral("of a LandXML file (.xml): the surface read (default: one named like existing ground, or "
                        "with --typical the first design surface)")},
        {{OriginOption}, QStringLiteral("left|banks|thalweg"),
         QStringLiteral("HEC-RAS geometry files (.g01 to .g99): offsets from the stored stations (left), the "
                        "midpoint of the bank stations (banks, the default) or the lowest point (thalweg)")},
        {{CentreCodeOption}, QStringLiteral("CODE"),
         QStringLiteral("with --format %1 (survey points): the code of the point at offset zero (default CL)")
             .arg(SurveyPointsFormatIndex)},
        {{ToleranceOption}, QStringLiteral("T"),
         QStringLiteral("with --format %1 (survey points): points farther than T from their section's line are "
                        "noted (default 0.5)")
             .arg(SurveyPointsFormatIndex)},
    };
}

// Settles the format first, from --format, the LandXML extension or the HEC-RAS test, and then
// checks the options that depend on it. An option that would have no effect on the file is refused
// instead of ignored. exitCode is set only when the result is false, and choice may then be partly
// filled.
bool readChoiceFrom(const CommandLine &line, CliIo &io, ReadChoice *choice, int *exitCode)
{
    *choice = ReadChoice();
    // Both switches are stored before any check because the branches below read them from choice.
    choice->typical = line.isSet(TypicalOption);
    choice->rawNames = line.isSet(RawNamesOption);
    // A name that was not given stays null, which ReadChoice takes as a request for the default.
    if (line.isSet(AlignmentOption))
        choice->alignment = line.value(AlignmentOption);
    if (line.isSet(SurfaceOption))
        choice->surface = line.value(SurfaceOption);
    const bool landXmlOptions = line.isSet(AlignmentOption) || line.isSet(SurfaceOption);
    // The file read is the command's first argument.
    const bool landXml = hasLandXmlExtension(line.argument(0));
    // --format wins over the extension: an .xml file with --format is read as a text import, and
    // --alignment or --surface is then refused further down.
    if (line.isSet(FormatOption)) {
        bool ok = false;
        const int format = line.value(FormatOption).toInt(&ok);
        // ok has to be tested as well as the range, because toInt returns 0 for a text such as
        // "abc" and 0 is a valid format.
        if (!ok || format < 0 || format >= NumKnownFormats) {
            *exitCode = line.fail(io, ExitUsage,
                                  QStringLiteral("--format takes a number from 0 to %1 (see formats)")
                                      .arg(NumKnownFormats - 1));
            return false;
        }
        choice->format = format;
    } else if (landXml) {
        // --typical is not refused here, since for a LandXML file it selects the kind of document
        // that is opened.
        if (choice->rawNames) {
            *exitCode = line.fail(io, ExitUsage, QStringLiteral("--raw-names goes with --format"));
            return false;
        }
        if (line.isSet(OriginOption)) {
            *exitCode = line.fail(io, ExitUsage, OriginMisplaced);
            return false;
        }
        if (line.isSet(CentreCodeOption) || line.isSet(ToleranceOption)) {
            *exitCode = line.fail(io, ExitUsage, SurveyOptionsMisplaced);
            return false;
        }
        // Leaves format at -1, by which readCliDocument goes on to the extension. Returning here
        // also skips the check below that would refuse --alignment and --surface.
        return true;
    } else if (isHecRasGeometryFile(line.argument(0))) {
        // From here on the file is treated as if --format had named this format, so --typical and
        // --raw-names are accepted with it.
        choice->format = HecRasFormatIndex;
    } else if (choice->typical || choice->rawNames) {
        *exitCode = line.fail(io, ExitUsage,
                              QStringLiteral("--typical and --raw-names go with --format or a HEC-RAS geometry file"));
        return false;
    }
    // A LandXML file read without --format has already returned, so these options have nothing to
    // act on here. A plain section file without import options passes this and the remaining
    // checks with format still -1.
    if (landXmlOptions) {
        *exitCode = line.fail(io, ExitUsage, QStringLiteral("--alignment and --surface go with a LandXML file (.xml)"));
        return false;
    }

    if (line.isSet(OriginOption)) {
        // The value is checked before the file, so a misspelt origin is reported as such even when
        // the option does not suit the file either.
        if (!hecRasOriginFromName(line.value(OriginOption), &choice->options.origin)) {
            *exitCode = line.fail(io, ExitUsage, QStringLiteral("--origin takes left, banks or thalweg"));
            return false;
        }
        // The format number alone is not enough: --format can name it for a file that does not
        // read as HEC-RAS geometry.
        if (choice->format != HecRasFormatIndex || !readsAsHecRasGeometry(line.argument(0))) {
            *exitCode = line.fail(io, ExitUsage, OriginMisplaced);
            return false;
        }
    }
    const bool surveyOption = line.isSet(CentreCodeOption) || line.isSet(ToleranceOption);
    if (surveyOption && choice->format != SurveyPointsFormatIndex) {
        *exitCode = line.fail(io, ExitUsage, SurveyOptionsMisplaced);
        return false;
    }
    if (line.isSet(CentreCodeOption)) {
        // Trimmed before the test, so " CL " becomes "CL" and a value of blanks alone is refused
        // as empty.
        choice->options.survey.centreCode = line.value(CentreCodeOption).trimmed();
        if (choice->options.survey.centreCode.isEmpty()) {
            *exitCode = line.fail(io, ExitUsage, QStringLiteral("--centre-code takes a code"));
            return false;
        }
    }
    if (line.isSet(ToleranceOption)) {
        bool ok = false;
        const double tolerance = line.value(ToleranceOption).toDouble(&ok);
        if (!ok || !std::isfinite(tolerance) || tolerance < 0.0) {
            *exitCode = line.fail(io, ExitUsage, QStringLiteral("--tolerance takes a distance of 0 or more"));
            return false;
        }
        choice->options.survey.tolerance = tolerance;
    }
    return true;
}

// Tries the text import first, then LandXML by extension, then the section file readers. doc is
// written only after the chosen reader has succeeded, so a failure leaves it as the caller passed
// it. The code returned by failFile is dropped; the caller learns only true or false.
bool readCliDocument(const CommandLine &line, CliIo &io, const QString &path, const ReadChoice &choice,
                     CliDocument *doc)
{
    if (choice.format >= 0) {
        SectionList sections;
        QString reason;
        QStringList notes;
        if (!importSectionsForCli(path, choice.format, choice.rawNames, &sections, &reason, choice.options, &notes)) {
            line.failFile(io, ExitBadInput, path, reason);
            return false;
        }
        // Notes are printed only for a file that was read; after a failure the reason stands
        // alone.
        for (const QString &note : notes)
            line.warn(io, path + QStringLiteral(": ") + note);
        doc->header = numericHeader(defaultWriteAppHeader());
        // An import has no header of its own, so the program's default one is used and its section
        // type set to match: 0 for typical, 1 for ground.
        doc->header.SectionType = choice.typical ? 0 : 1;
        doc->kind = QStringLiteral("import");
        doc->document = SectionDocument::makeNew(choice.typical ? DocumentKind::Typical : DocumentKind::Ground);
        if (!choice.typical)
            doc->document.maptexts = defaultMapTexts();
        doc->document.sections = sections;
        // The count is kept apart from the list, so it has to be set whenever the list is
        // replaced.
        doc->document.numSection = sections.size();
        return true;
    }

    // The same extension test as in readChoiceFrom, so the alignment and surface accepted there
    // are the ones used here.
    if (hasLandXmlExtension(path)) {
        const DocumentKind kind = choice.typical ? DocumentKind::Typical : DocumentKind::Ground;
        const OpenedLandXmlFile opened = openLandXmlFile(path, kind, {choice.alignment, choice.surface});
        if (!opened.ok()) {
            line.failFile(io, ExitBadInput, path, opened.status.message);
            return false;
        }
        for (const QString &note : opened.notes)
            line.warn(io, path + QStringLiteral(": ") + note);
        doc->header = numericHeader(defaultWriteAppHeader());
        doc->header.SectionType = int(kind);
        doc->kind = QStringLiteral("import");
        doc->document = opened.document;
        return true;
    }

    // Section files: gxml and txml are XML files, xsg and xst legacy ones.
    const OpenedSectionFile opened = openSectionFile(path, ReaderChoice::ByExtension);
    if (!opened.ok()) {
        // The legacy reader's own message is the application's box text.
        const bool legacyHeader =
            opened.status.code == DocumentStatus::WrongFormat && opened.format == SectionFileFormat::Legacy;
        // Both conditions matter: only a wrong header found by the legacy reader gets this text,
        // while a wrong format in an XML file keeps the message of its own reader.
        line.failFile(io, ExitBadInput, path,
                      legacyHeader ? QStringLiteral("not a Vantrelograph section file (the header names another "
                                                    "program)")
                                   : opened.status.message);
        return false;
    }
    doc->document = opened.document;
    doc->header = opened.header;
    // The kind comes from the opened document, not from the extension or from choice.typical,
    // which is not consulted for section files.
    doc->kind = doc->document.isGround() ? QStringLiteral("ground") : QStringLiteral("typical");
    return true;
}

// Reads the two files at the same time but reports as if in sequence: the ground file's messages
// first, then its kind, then whatever the typical file had to say. sheet is assigned only at the
// end, after every check has passed.
bool readCliSheet(const CommandLine &line, CliIo &io, const QStringList &files, SheetData *sheet)
{
    // The defaults mean no text format and not typical, so an .xml file is opened as a ground
    // document in either position.
    const ReadChoice sectionFile;
    // The typical file is read beside the ground file, on another core;
    // what its reading reports is held back and told after the ground
    // file's, and only when the ground file was read, as if one were read
    // after the other. libxml2 sets itself up first, once.
    xmlInitParser();
    // Starts as a new typical document because prepareSheet is given one even when no typical file
    // was named.
    CliDocument typical;
    typical.document = SectionDocument::makeNew(DocumentKind::Typical);
    QString typicalOut;
    QString typicalErr;
    bool typicalRead = true;
    QFuture<void> reading;
    if (files.size() >= 2)
        reading = QtConcurrent::run([&] {
            // The worker writes to strings of its own, so the two threads do not share io. The
            // streams end with the lambda, and the strings are read only after the wait below.
            QTextStream out(&typicalOut);
            QTextStream err(&typicalErr);
            CliIo held{out, err};
            typicalRead = readCliDocument(line, held, files[1], sectionFile, &typical);
        });
    CliDocument ground;
    const bool groundRead = readCliDocument(line, io, files.value(0), sectionFile, &ground);
    // Has to come before the first return, since the worker holds references to this function's
    // local variables. With a single file the future is a default one and the wait ends at once.
    reading.waitForFinished();
    if (!groundRead)
        return false;
    if (!ground.document.isGround()) {
        line.failFile(io, ExitBadInput, files[0], QStringLiteral("a typical section file, not a ground file"));
        return false;
    }
    if (files.size() >= 2) {
        // Printed before typicalRead is looked at, because the message explaining a failed read is
        // in this held text.
        io.out << typicalOut;
        io.err << typicalErr;
        if (!typicalRead)
            return false;
        if (typical.document.isGround()) {
            line.failFile(io, ExitBadInput, files[1], QStringLiteral("a ground section file, not a typical file"));
            return false;
        }
    }
    // The option can only switch closing on; without it the setting from the ground file stands. A
    // command that calls this must list close-ends among its options, or the lookup asserts.
    if (line.isSet(QStringLiteral("close-ends")))
        ground.document.sectopts.CloseOpenEnds = FlagYes;
    *sheet = prepareSheet(ground.document, typical.document);
    return true;
}

// The keys appear in the order of these calls. An import or a typical file goes straight from
// header to sections, so a reader must not expect the settings keys.
QString documentJson(const CliDocument &doc)
{
    JsonWriter json;
    json.beginObject();
    json.key("kind");
    json.value(doc.kind);
    json.key("header");
    json.record(doc.header);
    const SectionDocument &d = doc.document;
    // An import has only the settings a new document starts with; they are not the file's.
    if (!doc.isImport() && d.isGround()) {
        json.key("projectInfo");
        json.record(d.projinfo);
        json.key("sectionOptions");
        json.record(d.sectopts);
        json.key("paperSize");
        json.record(d.papersize);
        json.key("mapTexts");
        json.beginArray();
        // Each pair is an array of two, the English text first and the local one second.
        for (const MapTextPair &pair : d.maptexts) {
            json.beginArray();
            json.value(pair.english);
            json.value(pair.locale);
            json.endArray();
        }
        json.endArray();
    }
    json.key("sections");
    writeSections(json, d.sections);
    json.endObject();
    return json.text() + QLatin1Char('\n');
}

} // namespace vg::cli
