// SPDX-License-Identifier: GPL-3.0-or-later
// The section settings dialog: how sections are drawn (scales, grid line
// type, decimals, interval texts, intersections and areas, survey type, text
// layout, zero-datum marking) and each ground section's top grid elevation.
#pragma once

#include "dialogs/dialogutil.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QDialog>
#include <QTableWidget>
#include <QVector>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vg {

/// The top-grid table: one row per ground section with its name, the
/// maximum elevations of its typical and ground lines and its top grid
/// elevation (the only editable column).
class SetTopElevGridWidget : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { NameColumn = 0, TypicalMaxColumn = 1, GroundMaxColumn = 2, TopGridColumn = 3 };
    /// Rows of a table that no ground sections were given to.
    static constexpr int FreshRows = 6;

    explicit SetTopElevGridWidget(double ratio, QWidget *parent = nullptr);

    /// One row per ground section: name, ground maximum and top grid
    /// elevation; the typical column is refilled from the typical sections
    /// last given (blank where a ground section has no typical one).
    void setGroundSections(const SectionList &sections);
    /// The typical maxima of the rows (blank for a typical section without
    /// points); the rows stay one per ground section.
    void setTypicalSections(const SectionList &sections);
    /// Back to the rows of a document without sections: FreshRows blank rows
    /// (the typical maxima stay).
    void clearGroundSections();

    /// Writes the rounded-up larger maximum of each row into its top grid cell.
    void setAutomaticTopGrid();

    /// The top grid elevation of a row: the number in its cell (the exact
    /// elevation it was filled with while nobody changed the cell), 0.0 for
    /// an empty or unreadable cell, nothing when the table has no such row.
    std::optional<double> topGridElevation(int row) const;

private:
    QTableWidgetItem *displayItem(int row, int column);
    void fillTypicalColumn();

    /// Maximum elevations of the typical sections last given, in list order.
    QVector<std::optional<double>> m_typicalMax;
};

/// What the section settings dialog gives back: the options from its controls
/// and the ground sections with the top grid elevations of its table.
struct SectionSettingsValues
{
    VantrelographSectionOptionsRec sectopts;
    SectionList sections;
};

/// "Section settings". Built once and reused: its controls are read at every
/// gathering of the ground document. OK keeps what was typed; Cancel, Escape
/// and the close button put back what the dialog showed when it opened. OK
/// is refused while a scale or the interval cannot be drawn.
class SectionSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SectionSettingsDialog(QWidget *parent, const VantrelographSectionOptionsRec &sectopts,
                          const SectionList &gsections, double ratio);

    /// First-time control values (Land Survey, Dotted line, 3 decimals, scales
    /// 1 : 1000 and 1 : 100, Type 2, no datum marking).
    void initVariables();
    /// Shows the options (decimals stored as 8224 become 3, also in the
    /// options kept) and, when the list is not empty, fills the ground
    /// columns of the top-grid table. Marks nothing changed.
    void setValues(const VantrelographSectionOptionsRec &sectopts, const SectionList &gsections);
    /// When the list is not empty: the ground columns of the top-grid table.
    void setGroundValues(const SectionList &gsections);
    /// When the list is not empty: the typical column of the top-grid table.
    void setTypicalValues(const SectionList &tsections);
    /// The top-grid table of a new ground document: blank rows, so that none
    /// of its sections takes the top grid elevation of a closed one. Marks
    /// nothing changed.
    void clearGroundValues();

    /// The options last given or taken with the controls written into them,
    /// and the sections with the top grid elevation of their row (a section
    /// without a row keeps its own). A scale or interval field that cannot be
    /// drawn leaves the value it had when last given or taken.
    SectionSettingsValues getValues(const SectionList &gsections) const;

    /// Why the fields cannot be taken (naming the field), empty when they can.
    QString fieldProblem() const;

    // Controls, for the main window's tests and the dialog's own.
    QTabWidget *tabs() const { return m_tabs; }
    QRadioButton *landSurveyRadio() const { return m_land; }
    QRadioButton *hydroSurveyRadio() const { return m_hydro; }
    QRadioButton *continuousRadio() const { return m_continuous; }
    QRadioButton *dottedRadio() const { return m_dotted; }
    QComboBox *elevDecimalsList() const { return m_elevDecimals; }
    QComboBox *distDecimalsList() const { return m_distDecimals; }
    QCheckBox *intervalCheckBox() const { return m_useInterval; }
    QLineEdit *intervalEdit() const { return m_interval; }
    QLineEdit *hozScaleEdit() const { return m_hozScale; }
    QLineEdit *vertScaleEdit() const { return m_vertScale; }
    QLabel *exaggerationLabel() const { return m_exaggeration; }
    QCheckBox *calcIntCheckBox() const { return m_calcInt; }
    QCheckBox *cutAreaCheckBox() const { return m_cutArea; }
    QCheckBox *fillAreaCheckBox() const { return m_fillArea; }
    QCheckBox *trimTypicalCheckBox() const { return m_trimTypical; }
    QCheckBox *closeOpenEndsCheckBox() const { return m_closeEnds; }
    QCheckBox *singleCutFillHatchCheckBox() const { return m_singleHatch; }
    QRadioButton *formatRadio(int format) const { return m_format[format]; }
    QRadioButton *noDatumRadio() const { return m_noDatum; }
    QRadioButton *prefixRadio() const { return m_prefix; }
    QRadioButton *postfixRadio() const { return m_postfix; }
    QLineEdit *prefixEdit() const { return m_prefixText; }
    QLineEdit *postfixEdit() const { return m_postfixText; }
    QPushButton *automaticTopGridButton() const { return m_autoTopGrid; }
    SetTopElevGridWidget *topGridTable() const { return m_topGrid; }

public Q_SLOTS:
    void accept() override;
    /// Puts back every control and top grid elevation shown when the dialog
    /// opened, then closes it.
    void reject() override;
    /// Asks, then fills every top grid cell from the larger maximum of its row.
    void automaticTopGrid();

Q_SIGNALS:
    /// 1 whenever the user changes a control or a top grid elevation.
    void needsaveevent(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGeneralTab();
    QWidget *buildFormatTab(double ratio);
    QWidget *buildDatumTab(double ratio);
    QWidget *buildTopGridTab(double ratio);
    void setTabStyle(double ratio);
    void userChanged();
    void updateExaggeration(bool emptyOnError);
    void updateDatumFields();

    /// The options last given or taken: what a field that cannot be drawn falls back to.
    mutable VantrelographSectionOptionsRec m_sectopts;
    SectionList m_gsections;
    /// Nonzero while the program itself sets the controls.
    int m_filling = 0;
    /// What the dialog showed when it opened.
    ControlSnapshot m_opened;
    VantrelographSectionOptionsRec m_openedOptions;

    QTabWidget *m_tabs = nullptr;
    QRadioButton *m_land = nullptr;
    QRadioButton *m_hydro = nullptr;
    QRadioButton *m_continuous = nullptr;
    QRadioButton *m_dotted = nullptr;
    QComboBox *m_elevDecimals = nullptr;
    QComboBox *m_distDecimals = nullptr;
    QCheckBox *m_useInterval = nullptr;
    QLineEdit *m_interval = nullptr;
    QLineEdit *m_hozScale = nullptr;
    QLineEdit *m_vertScale = nullptr;
    QLabel *m_exaggeration = nullptr;
    QCheckBox *m_calcInt = nullptr;
    QCheckBox *m_cutArea = nullptr;
    QCheckBox *m_fillArea = nullptr;
    QCheckBox *m_trimTypical = nullptr;
    QCheckBox *m_closeEnds = nullptr;
    QCheckBox *m_singleHatch = nullptr;
    QRadioButton *m_format[3] = {nullptr, nullptr, nullptr};
    QRadioButton *m_noDatum = nullptr;
    QRadioButton *m_prefix = nullptr;
    QRadioButton *m_postfix = nullptr;
    QLineEdit *m_prefixText = nullptr;
    QLineEdit *m_postfixText = nullptr;
    QPushButton *m_autoTopGrid = nullptr;
    SetTopElevGridWidget *m_topGrid = nullptr;
};

} // namespace vg
