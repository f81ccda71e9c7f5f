// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout dialog: the grid of section places on the sheet, the size
// of each section's grid, the fit test, a live preview of the sheet, and the
// hand-over of the places to the section tables.
#pragma once

#include "layout/pagepainter.h"
#include "layout/sectionplacement.h"
#include "model/settings.h"
#include "titleblock/templates.h"

#include <QDialog>
#include <QPointF>
#include <QSizeF>
#include <QVector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace vg {

class GLWidget;

/// Carries the overlap warning of a layout computation to the dialog.
class OverlapSection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void overlapped(const QString &message);
};

/// Arranges the ground sections on the sheet in rows and columns above (or
/// beside) the title block and previews the sheet. Edits its copy of the
/// section options as the user picks; the main window reads them back with
/// sectopts() after OK. Cancel, Escape and the close button put back the
/// options the dialog opened with.
class PageLayoutDialog : public QDialog
{
    Q_OBJECT
public:
    /// Entries of the horizontal and vertical grid spacing selectors (metres).
    static const QVector<double> &horizontalSpacings();
    static const QVector<double> &verticalSpacings();

    /// A dialog for a drawable sheet of paperwidth x paperheight mm.
    PageLayoutDialog(double paperwidth, double paperheight, double ratio, QWidget *parent = nullptr);
    ~PageLayoutDialog() override;

    // The values the main window hands over before each opening; setting them
    // marks nothing changed.
    void setGfilename(const QString &name) { m_gfilename = name; }
    QString gfilename() const { return m_gfilename; }
    /// Drawable paper width and height in mm.
    void setPapersize(const QSizeF &size) { m_papersize = size; }
    QSizeF papersize() const { return m_papersize; }
    void setMapdict(const MapDictionary &mapdict) { m_mapdict = mapdict; }
    const MapDictionary &mapdict() const { return m_mapdict; }
    void setProjinfo(const VantrelographInformationRec &projinfo) { m_projinfo = projinfo; }
    const VantrelographInformationRec &projinfo() const { return m_projinfo; }
    void setSectopts(const VantrelographSectionOptionsRec &sectopts) { m_sectopts = sectopts; }
    const VantrelographSectionOptionsRec &sectopts() const { return m_sectopts; }
    /// Number of ground sections to place.
    void setNumsections(int n) { m_numsections = n; }
    int numsections() const { return m_numsections; }

    /// Kept for the main window's hand-over; the values are read through sectopts().
    void getValues() const {}

    /// The last computed layout (at showing or at the last Apply).
    const SectionLayout &lastLayout() const { return m_layout; }
    QSizeF titlesize() const { return m_titlesize; }
    int titlealignment() const { return m_titlealignment; }
    bool hozoverlap() const { return m_hozoverlap; }
    bool vertoverlap() const { return m_vertoverlap; }
    const SectionBands &bands() const { return m_bands; }

    const PagePainter &pagePainter() const { return m_painter; }
    GLWidget *preview() const { return m_glwidget; }
    OverlapSection *overlapSection() { return &m_overlap; }

    /// What happens to the sections beyond the places of a layout, as the
    /// status line and the copy question say it; empty when all have a place.
    static QString sectionsWithoutPlaceText(int numsections, int places);

    /// The label of a grid spacing or distance entry: "0.5 m.", "30.0 m.".
    static QString metresLabel(double metres);

Q_SIGNALS:
    /// Grid centres of the placed sections (mm), indexed by column, then row;
    /// a column holds only the rows that have a section.
    void updatsectioncoors(int rows, int cols, const QVector<QVector<QPointF>> &centres);
    /// Nonzero: the user changed the section options.
    void needsaveevent(int flag);

public Q_SLOTS:
    /// Shows an overlap warning.
    void warningOverlap(const QString &message);
    /// Puts back the options the dialog opened with, then closes it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void onTitleBlockPicked(int index);
    void onRowsPicked(int index);
    void onColumnsPicked(int index);
    void onLeftPicked(int index);
    void onRightPicked(int index);
    void onVertDistancePicked(int index);
    void onHozSpacingPicked(int index);
    void onVertSpacingPicked(int index);
    void onApply();
    void onCopy();

private:
    void buildUi();
    /// The "Copy coordinates" question; true on OK.
    bool askToCopy();
    /// Fills the controls from the values handed over, marking nothing changed.
    void fillControls();
    void updateStatusTexts();
    void updateGridCountTexts();
    /// Computes the layout from the selectors and hands it to the preview.
    void computeLayout();
    /// The user changed an option: Apply becomes available and the document
    /// is marked changed.
    void userChanged();

    double m_ratio = 1.0;
    QSizeF m_papersize;
    VantrelographSectionOptionsRec m_sectopts;
    /// The options when the dialog opened.
    VantrelographSectionOptionsRec m_openedOptions;
    VantrelographInformationRec m_projinfo;
    MapDictionary m_mapdict;
    QString m_gfilename;
    int m_numsections = 6;
    QSizeF m_titlesize;
    int m_titlealignment = STD_TB_ALIGNBOTTOM;
    QSizeF m_margin{24.0, 24.0};
    SectionBands m_bands;
    bool m_hozoverlap = false;
    bool m_vertoverlap = false;
    SectionLayout m_layout;
    /// Why the sheet cannot be laid out (a scale, spacing or sheet size that
    /// is not a positive number); empty when it can.
    QString m_problem;

    PagePainter m_painter;
    OverlapSection m_overlap;

    QToolBar *m_toolbar = nullptr;
    QAction *m_copyAct = nullptr;
    GLWidget *m_glwidget = nullptr;
    QLineEdit *m_totalEdit = nullptr;
    QComboBox *m_rowsCombo = nullptr;
    QComboBox *m_colsCombo = nullptr;
    QComboBox *m_leftCombo = nullptr;
    QComboBox *m_rightCombo = nullptr;
    QComboBox *m_hozSpaceCombo = nullptr;
    QComboBox *m_vertDistCombo = nullptr;
    QComboBox *m_vertSpaceCombo = nullptr;
    QComboBox *m_titleCombo = nullptr;
    QLabel *m_paperText = nullptr;
    QLabel *m_recommendText = nullptr;
    QLabel *m_scaleText = nullptr;
    QLabel *m_hozGridText = nullptr;
    QLabel *m_vertGridText = nullptr;
    QLabel *m_placesText = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_applyButton = nullptr;
};

} // namespace vg
