// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets whose files and screens are held against recorded fingerprints:
// the example project, and generated roads that switch on every kind of
// entity (the three offset/elevation formats, prefix and postfix, interval
// texts, crossings and area totals, a hydrographic survey, swapped sides,
// dotted grids, missing designs, each title block, Thai captions, a custom
// sheet).
#pragma once

#include "sheetfixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <cmath>
#include <cstdint>

namespace vgtest {

/// A road of n ground sections whose points wander by a fixed sequence, so
/// every run gives the same sheet; every third section has an odd point count.
inline vg::SectionDocument generatedGround(int n, std::uint32_t seed, double base)
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Ground);
    doc.maptexts = vg::defaultMapTexts();
    std::uint32_t state = seed;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        vg::SectionPoints points;
        const int count = 7 + (i % 3 == 2 ? 4 : 0);
        for (int k = 0; k < count; ++k) {
            const double offset = -24.0 + 48.0 * k / (count - 1) + (next() - 0.5);
            points.append({offset, base + 2.5 * (next() - 0.5) + 0.4 * std::abs(offset) / 10.0, 0.0});
        }
        doc.sections.append(vg::CrossSection(i + 1, QStringLiteral("0+%1").arg(20 * i, 3, 10, QLatin1Char('0')),
                                             vg::PaperPos{14.0 + 27.0 * (i % 3), 14.0 + 27.0 * (i / 3 % 2),
                                                          base + 3.0},
                                             points));
    }
    doc.numSection = n;
    return doc;
}

/// Designs for the first n of the ground sections: a road bench with side
/// slopes, its level moving from section to section.
inline vg::SectionDocument generatedTypical(int n, double base)
{
    vg::SectionDocument doc = vg::SectionDocument::makeNew(vg::DocumentKind::Typical);
    for (int i = 0; i < n; ++i) {
        const double level = base + 0.3 * (i % 4) - 0.4;
        const vg::SectionPoints points{{-22.0, level - 2.0, 0.0}, {-7.5, level, 0.0}, {0.0, level + 0.15, 0.0},
                                       {7.5, level, 0.0}, {18.0, level - 1.5, 0.0}};
        doc.sections.append(
            vg::CrossSection(i + 1, QStringLiteral("0+%1").arg(20 * i, 3, 10, QLatin1Char('0')),
                             vg::PaperPos{0.0, 0.0, base + 3.0}, points));
    }
    doc.numSection = n;
    return doc;
}

/// How the recorded sheets draw cut and fill: as they were first recorded
/// (one hatch pattern, the totals at the top right), or told apart.
enum class CutFill { OneHatch, Apart };

/// One of the recorded sheets by name.
inline vg::SheetData goldenSheet(const QString &name, CutFill cutFill = CutFill::OneHatch)
{
    const int single = cutFill == CutFill::OneHatch ? vg::FlagYes : vg::FlagNo;
    if (name == QLatin1String("example")) {
        vg::SheetData sheet = exampleSheet();
        sheet.sectopts.SingleCutFillHatch = single;
        return sheet;
    }
    vg::SectionDocument ground;
    vg::SectionDocument typical;
    if (name == QLatin1String("format 1, prefix, intervals")) {
        ground = generatedGround(7, 11u, 100.0);
        typical = generatedTypical(7, 100.0);
        vg::VantrelographSectionOptionsRec &o = ground.sectopts;
        o.UseOffsetElevFormat = 1;
        o.UsePostPrefix = 1;
        o.PrefixText = QStringLiteral("MSL");
        o.UseIntervalText = vg::FlagYes;
        o.IntervalDist = 5.0;
        o.CalcInt = vg::FlagYes;
        o.CalcPlotAreaCut = vg::FlagYes;
        o.CalcPlotAreaFill = vg::FlagYes;
        o.NumDecimalElev = 2;
        o.NumDecimalDist = 1;
        o.SwapLeftAndRight = vg::FlagYes;
        o.SelectedTBlock = 2; // Type No.1
        o.NumVertCLLeft = 3;
        o.NumVertCLRight = 7;
        ground.projinfo.LocaleLang = vg::FlagNo;
    } else if (name == QLatin1String("format 2, postfix, hydrographic")) {
        // Depths: the values grow downward and the datum sits on the grid.
        ground = generatedGround(6, 29u, 1.5);
        typical = generatedTypical(4, 1.5);
        vg::VantrelographSectionOptionsRec &o = ground.sectopts;
        o.SurveyType = -1;
        o.UseOffsetElevFormat = 2;
        o.UsePostPrefix = 2;
        o.PostfixText = QStringLiteral("LWL");
        o.GridLineType = 1;
        o.CalcInt = vg::FlagYes;
        o.CalcPlotAreaCut = vg::FlagYes;
        o.NumDecimalElev = 3;
        o.NumDecimalDist = 2;
        o.SelectedTBlock = 5; // Type No.4
        ground.projinfo.ProjectName = QStringLiteral("คลองส่งน้ำทดสอบ");
        ground.projinfo.DrawingTitle = QStringLiteral("รูปตัดขวาง");
        ground.projinfo.DrawnName = QStringLiteral("สมชาย");
        for (vg::CrossSection &s : ground.sections) {
            vg::PaperPos p = s.paperPos();
            p.top = 0.0;
            s.setPaperPos(p);
        }
    } else if (name == QLatin1String("format 0, custom sheet, open ends")) {
        ground = generatedGround(5, 47u, 250.0);
        typical = generatedTypical(3, 250.0);
        ground.papersize = vg::PaperSizeRec{5, 600.0, 420.0};
        vg::VantrelographSectionOptionsRec &o = ground.sectopts;
        o.UseOffsetElevFormat = 0;
        o.UsePostPrefix = 0;
        o.CalcPlotAreaFill = vg::FlagYes;
        o.CloseOpenEnds = vg::FlagYes;
        o.SelectedTBlock = 4; // Type No.3
        o.HozScale = 500.0;
        o.VertScale = 200.0;
        o.HozGridSpace = 5.0;
        o.VertGridSpace = 2.0;
        o.NumHozTopBottom = 4;
        o.StationText = QStringLiteral("กม.");
        for (vg::CrossSection &t : typical.sections) // a design that stops short of the ground
            t.setSectionPoints({{-6.0, 250.2, 0.0}, {6.0, 250.2, 0.0}});
    }
    ground.sectopts.SingleCutFillHatch = single;
    return vg::prepareSheet(ground, typical);
}

inline QStringList goldenSheetNames()
{
    return {QStringLiteral("example"), QStringLiteral("format 1, prefix, intervals"),
            QStringLiteral("format 2, postfix, hydrographic"), QStringLiteral("format 0, custom sheet, open ends")};
}

/// SHA-256 of bytes, in hexadecimal.
inline QString fingerprint(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

/// The recorded fingerprints: lines "KEY<TAB>SHA-256".
class GoldenFile
{
public:
    explicit GoldenFile(const QString &relative) : m_path(sourcePath(relative))
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const int tab = line.lastIndexOf(QLatin1Char('\t'));
            if (tab > 0 && !line.startsWith(QLatin1Char('#')))
                m_recorded.insert(line.left(tab), line.mid(tab + 1));
        }
    }

    /// VG_UPDATE_GOLDEN=1 records the fingerprints anew instead of comparing.
    static bool updating() { return qEnvironmentVariableIntValue("VG_UPDATE_GOLDEN") == 1; }

    QString recorded(const QString &key) const { return m_recorded.value(key); }
    void record(const QString &key, const QString &value) { m_recorded.insert(key, value); }

    bool save(const QString &heading) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << heading;
        for (auto it = m_recorded.cbegin(); it != m_recorded.cend(); ++it)
            out << it.key() << '\t' << it.value() << '\n';
        return true;
    }

private:
    QString m_path;
    QMap<QString, QString> m_recorded;
};

} // namespace vgtest
