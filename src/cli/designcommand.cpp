// SPDX-License-Identifier: GPL-3.0-or-later
// design: the typical sections of a road from its template and vertical
// profile over the sections of a ground file, written as a typical file.
#include "cli/cli.h"

#include "cli/clidocument.h"
#include "cli/outputfile.h"
#include "document/designdocument.h"
#include "files/protectedfiles.h"

namespace vg::cli {

// Options and the output name are checked before any file is read, so a usage mistake ends with
// ExitUsage at once. Saving comes last: a bad input or a refused design returns before the output
// is touched.
int runDesign(const CommandLine &line, CliIo &io)
{
    const QStringList files = line.arguments();
    const QString groundPath = files.value(0);
    const QString templatePath = files.value(1);
    const QString profilePath = files.value(2);

    // Without --spacing the options keep their default, and the stations come from the section
    // names. With --spacing 25 the first three sections stand at 0, 25 and 50.
    DesignOptions options;
    if (line.isSet(QStringLiteral("spacing"))) {
        double spacing = 0.0;
        QString error;
        if (!positiveOptionValue(line, QStringLiteral("spacing"), &spacing, &error))
            return line.fail(io, ExitUsage, error);
        options.spacing = spacing;
    }

    const QString output = line.value(QStringLiteral("output"));
    // Writing the design over one of its own inputs would destroy the project.
    if (writesOver(output, files))
        return line.failFile(io, ExitUsage, output, QStringLiteral("is an input file; choose another output"));
    if (!hasOutputExtension(output, {xmlExtension(DocumentKind::Typical)}))
        return line.failFile(io, ExitUsage, output, QStringLiteral("the design is written to a .txml file"));

    CliDocument ground;
    // The default ReadChoice fits because this command offers no import options.
    if (!readCliDocument(line, io, groundPath, ReadChoice(), &ground))
        return ExitBadInput;
    // A typical file reads without error too, so the kind needs its own check.
    if (!ground.document.isGround())
        return line.failFile(io, ExitBadInput, groundPath, QStringLiteral("a typical section file, not a ground file"));

    const TemplateReadResult templ = openTemplateFile(templatePath);
    if (!templ.ok())
        return line.failFile(io, ExitBadInput, templatePath, templ.error);
    const ProfileReadResult profile = openProfileFile(profilePath);
    if (!profile.ok())
        return line.failFile(io, ExitBadInput, profilePath, profile.error);
    if (!profile.note.isEmpty())
        line.warn(io, profilePath + QStringLiteral(": ") + profile.note);

    // Dereferencing both values relies on the ok() checks above.
    const DesignedDocument design = designTypicalDocument(ground.document, *templ.value, *profile.value, options);
    if (!design.ok()) {
        QString error = design.error;
        // Only a missing station can be cured by --spacing, so other refusals go out without the
        // hint.
        if (design.refusal == SectionDesign::NoStation)
            error += QStringLiteral(" Give --spacing D to number the sections 0, D, 2D, ...");
        return line.failFile(io, ExitBadInput, groundPath, error);
    }
    for (const QString &note : design.notes)
        line.warn(io, note);

    // When the design itself goes to standard output, the confirmation moves to stderr so that it
    // does not end up inside the XML.
    const bool toStandardOutput = isStandardOutput(output);
    const DocumentStatus saved = saveSectionDocument(output, design.typical);
    if (!saved.ok())
        return line.failFile(io, ExitBadInput, output, QStringLiteral("cannot write: ") + saved.message);
    (toStandardOutput ? io.err : io.out) << "Saved " << output << " (" << design.typical.sections.size()
                                         << (design.typical.sections.size() == 1 ? " section" : " sections") << ")\n";
    return ExitOk;
}

} // namespace vg::cli
