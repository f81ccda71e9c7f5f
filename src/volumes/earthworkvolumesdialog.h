// SPDX-License-Identifier: GPL-3.0-or-later
// The "Earthwork Volumes" dialog: the volumes between the sections of the
// sheet, their totals and the mass-haul diagram, saved as CSV or PNG.
#pragma once

#include "document/sheetearthwork.h"
#include "document/sheetpipeline.h"
#include "volumes/earthwork.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vg {

class EarthworkTableModel;
class MassHaulDiagram;

/// Shows the earthwork of the sheet the main window hands it. The method, the
/// cut factor and the spacing keep what was set between openings; they
/// belong to no document, so changing them marks nothing changed.
class EarthworkVolumesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EarthworkVolumesDialog(QWidget *parent = nullptr);
    ~EarthworkVolumesDialog() override;

    /// The sheet to compute from. projectFiles are the ground and typical
    /// files (either may be empty): the saves never write over them, and
    /// the first names the files offered.
    void setSheet(const SheetData &sheet, const QStringList &projectFiles = {});

    EarthworkOptions options() const;
    void setOptions(const EarthworkOptions &options);

    const EarthworkReport &report() const { return m_report; }
    EarthworkTableModel *tableModel() const { return m_model; }
    MassHaulDiagram *diagram() const { return m_diagram; }

    /// Size of the saved diagram pictures, pixels.
    static constexpr int ImageWidth = 1800;
    static constexpr int ImageHeight = 1000;
    /// The notes under the table show at most this many lines and scroll.
    static constexpr int MaxNoteLines = 5;

public Q_SLOTS:
    /// Asks for a file and writes the table as CSV; true when written.
    bool saveCsv();
    /// Asks for a file and writes the diagram as a PNG picture; true when written.
    bool saveDiagramPng();

private:
    void recompute();
    /// The path the user picks (with the extension added when none was typed),
    /// or empty when cancelled or refused.
    QString askSavePath(const QString &title, const QString &filter, const QString &suffix,
                        const QString &defaultName);
    bool writeBytes(const QString &title, const QString &path, const QByteArray &bytes);

    SheetData m_sheet;
    QStringList m_projectFiles;
    EarthworkReport m_report;
    bool m_filling = false;

    QComboBox *m_method = nullptr;
    QDoubleSpinBox *m_cutFactor = nullptr;
    QCheckBox *m_useSpacing = nullptr;
    QDoubleSpinBox *m_spacing = nullptr;
    QTableView *m_table = nullptr;
    EarthworkTableModel *m_model = nullptr;
    QLabel *m_totals = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    MassHaulDiagram *m_diagram = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePng = nullptr;
};

} // namespace vg
