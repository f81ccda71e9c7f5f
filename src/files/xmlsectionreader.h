// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the XML section files: libxml2's push parser reads the file
// once, a piece at a time, and hands each element to callbacks that keep
// only what the records take (no tree is built), so that the memory a load
// takes is that of the sections it gives.
#pragma once

#include "files/filereadwritexml.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vg {

/// What the reader reads, a piece at a time as it needs it: the file (or the
/// bytes) is neither held whole nor copied whole once more.
struct XmlInput
{
    QIODevice *device = nullptr;
    const QByteArray *bytes = nullptr;
    /// The file the device reads, to read once more for the line of a
    /// failure far down (see the reader).
    QString fileName;
    qint64 at = 0;
    bool failed = false; // the device could not be read

    /// Reads at most len bytes; -1 when the device fails.
    int read(char *buffer, int len);
};

/// Reads a section file from input. The information and options records of
/// a ground file start as copies of projinfo and sectopts.
XmlLoadResult readSectionXml(XmlInput *input, const VantrelographInformationRec &projinfo,
                             const VantrelographSectionOptionsRec &sectopts);

} // namespace vg
