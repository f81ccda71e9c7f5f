// SPDX-License-Identifier: GPL-3.0-or-later
// The writer of the XML section files: the tree written as it is walked,
// through a buffer of fixed size, so that the memory a save takes does not
// grow with the file.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <cstddef>

namespace vg {

/// Where the writer's bytes go, a piece at a time.
class XmlByteSink
{
public:
    virtual ~XmlByteSink() = default;
    /// Takes the bytes; false when they cannot be taken (the write then stops).
    virtual bool put(const char *data, size_t size) = 0;
};

/// The text as a section file holds it: without the characters XML 1.0
/// cannot carry (control characters other than tab and line breaks,
/// unpaired surrogates, U+FFFE and U+FFFF), which the writer leaves out.
QString xmlStorableText(const QString &text);

/// Writes a ground file (header.SectionType 1) or a typical file (any other
/// value; the settings are then not written) to sink: UTF-8 without a
/// declaration, two blanks of indentation per level, characters XML cannot
/// carry left out. Returns false as soon as the sink refuses bytes. Throws
/// std::bad_alloc when memory runs out.
bool writeSectionXml(XmlByteSink &sink, const WriteAppHeaderRec &header, const MapTexts &maptexts,
                     const VantrelographInformationRec &projinfo, const PaperSizeRec &papersize,
                     const VantrelographSectionOptionsRec &sectops, const SectionList &sections);

} // namespace vg
