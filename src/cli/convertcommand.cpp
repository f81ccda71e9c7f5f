// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/clidocument.h"
#include "cli/outputfile.h"

#include "files/messagetext.h"
#include "files/xmlsectionformat.h"
#include "files/xmlsectionwriter.h"
#include "model/settings.h"

namespace vg::cli {

namespace {

/// Names and texts that lost characters an XML file cannot hold (control
/// characters a legacy file or an import may carry), one warning each.
void reportAlteredTexts(const CommandLine &line, CliIo &io, const SectionDocument &document)
{
    for (const CrossSection &s : document.sections) {
        const QString stored = xmlStorableText(s.sectionName());
        if (stored != s.sectionName())
            line.warn(io, QStringLiteral("section %1 %2 is named %3: XML cannot hold the control characters of "
                                         "its name")
                              .arg(s.key() + 1)
                              .arg(quotedValue(s.sectionName()), quotedValue(stored)));
    }
    if (!document.isGround())
        return;
    // The texts the file stores.
    QStringList fields;
    auto check = [&fields](const FieldValue &v, const char *name) {
        if (const QString *text = std::get_if<QString>(&v); text && xmlStorableText(*text) != *text)
            fields << QLatin1String(name);
    };
    for (const char *name : xmlformat::InfoTextElements)
        check(fieldValue(document.projinfo, fieldIndex<VantrelographInformationRec>(QLatin1String(name))), name);
    for (const xmlformat::OptionElement &e : xmlformat::OptionElements)
        if (e.kind == xmlformat::Kind::Text)
            check(fieldValue(document.sectopts, fieldIndex<VantrelographSectionOptionsRec>(QLatin1String(e.field))),
                  e.element);
    for (const MapTextPair &pair : document.maptexts)
        if (xmlStorableText(pair.english) != pair.english || xmlStorableText(pair.locale) != pair.locale) {
            fields << QStringLiteral("MapTexts");
            break;
        }
    if (!fields.isEmpty())
        line.warn(io, QStringLiteral("%1 lost the control characters XML cannot hold").arg(fields.join(QStringLiteral(", "))));
}

} // namespace

int runConvert(const CommandLine &line, CliIo &io)
{
    ReadChoice choice;
    int code = ExitOk;
    if (!readChoiceFrom(line, io, &choice, &code))
        return code;
    const QString in = line.argument(0);
    const QString out = line.argument(1);

    CliDocument doc;
    if (!readCliDocument(line, io, in, choice, &doc))
        return ExitBadInput;

    // A text import is a new ground document with the default settings, or
    // a typical one; a section file keeps its kind.
    SectionDocument document = doc.document;
    const QString wanted = xmlExtension(document.kind);
    if (!hasOutputExtension(out, {wanted}))
        return line.failFile(io, ExitUsage, out,
                             QStringLiteral("a %1 document is written to a .%2 file")
                                 .arg(document.isGround() ? QStringLiteral("ground") : QStringLiteral("typical"),
                                      wanted));

    // Legacy files may hold 8224 (two blanks) for the decimals; they mean 3.
    document.sectopts.NumDecimalElev = effectiveDecimals(document.sectopts.NumDecimalElev);
    document.sectopts.NumDecimalDist = effectiveDecimals(document.sectopts.NumDecimalDist);

    const DocumentStatus saved = saveSectionDocument(out, document);
    if (!saved.ok())
        return line.failFile(io, ExitBadInput, out,
                             saved.outOfMemory ? saved.message : QStringLiteral("cannot write: ") + saved.message);
    reportAlteredTexts(line, io, document);
    return ExitOk;
}

} // namespace vg::cli
