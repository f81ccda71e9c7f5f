// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file "vantrelograph.ini": the drawing settings of the last run.
#pragma once

#include "model/datatype.h"
#include "model/settings.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

namespace vg {

/// The four parts of the configuration; a part is absent when its section is
/// missing or unusable. The caller adopts them only when all four are present.
struct IniConfiguration
{
    std::optional<PaperSizeRec> papersize;
    std::optional<VantrelographInformationRec> projinfo;
    std::optional<MapTexts> maptexts;
    std::optional<VantrelographSectionOptionsRec> sectopts;
    /// Why a present file or section could not be used; empty when all is
    /// well or the file simply does not exist.
    QString error;
    /// The file exists but cannot be read or parsed; it must not be replaced.
    bool unreadable = false;

    bool complete() const { return papersize && projinfo && maptexts && sectopts; }
};

/// Owns one INI document: read from the file, updated with the current
/// records and written back whole, so sections and keys the program does not
/// know survive. Keys are matched without regard to case and written in lower
/// case; section names are matched exactly.
class readWriteIniFile
{
public:
    explicit readWriteIniFile(const QString &filename);

    /// Reads the file into the document and fills the records from it.
    IniConfiguration readConfiguration();

    /// Stores the records into the document and replaces the file with it,
    /// atomically. Absent label pairs are written as empty values. Returns
    /// false with a one-line reason when the file cannot be written, and when
    /// it exists but could not be read (it is then left as it is).
    bool writeConfiguration(const PaperSizeRec &papersize, const VantrelographInformationRec &projinfo,
                            const std::optional<MapTexts> &maptexts, const VantrelographSectionOptionsRec &sectopts,
                            QString *error = nullptr);

    /// The document as writeConfiguration writes it.
    QByteArray toText() const;

private:
    struct IniSection
    {
        QString name;
        QVector<QPair<QString, QString>> keys; // lower-case key, value
    };

    bool load(QString *error);
    IniSection &section(const QString &name);
    static void setValue(IniSection &section, const QString &key, const QString &value);
    static const QString *value(const IniSection &section, const QString &key);
    const IniSection *findSection(const QString &name) const;

    QString m_filename;
    QVector<IniSection> m_sections;
    bool m_loaded = false;
    bool m_unreadable = false;
};

} // namespace vg
