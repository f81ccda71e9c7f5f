// SPDX-License-Identifier: GPL-3.0-or-later
// "Design from Template": the typical sections of the road from a template
// (a file, or the small tables of the dialog edited in place) and a vertical
// profile, over the sections of the ground document, with the design of one
// chosen ground section drawn as the viewer draws it.
#pragma once

#include "document/designdocument.h"
#include "document/sectiondocument.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vg {

class scenePlotXS;
class viewPlotXS;

/// Designs the typical sections of the ground document it is given. The
/// template, the profile and the spacing keep what was set between openings;
/// they belong to no document. Accepting it only hands the design back: the
/// main window asks before it replaces the typical document.
class DesignFromTemplateDialog : public QDialog
{
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };

    explicit DesignFromTemplateDialog(double ratio = 1.0, QWidget *parent = nullptr);
    ~DesignFromTemplateDialog() override;

    /// The gathered ground document the design is made over.
    void setGround(const SectionDocument &ground);

    /// Shows a template in the tables.
    void setTemplate(const DesignTemplate &t);
    /// The template the tables hold, or the first value that cannot be used
    /// ("Left side, row 2: width must be above 0, not 0").
    std::optional<DesignTemplate> currentTemplate(QString *error = nullptr) const;
    /// Reads a template file into the tables; a file that cannot be used is
    /// reported and the tables keep what they held. True when read.
    bool loadTemplateFile(const QString &path);
    /// Writes the tables' template; true when written.
    bool saveTemplateFile(const QString &path);
    /// Reads a profile file; one that cannot be used is reported and the
    /// profile in use stays. True when read.
    bool loadProfileFile(const QString &path);
    /// Sections numbered 0, D, 2D, ... instead of stations from their names.
    void setSpacing(std::optional<double> spacing);

    /// The design of every ground section, as it stands; empty with the
    /// reason when it cannot be made.
    const DesignedDocument &design() const { return m_design; }
    /// The typical sections to hand to the main window; empty unless the
    /// design could be made.
    SectionList designedSections() const;
    /// Why the design cannot be made now; empty when it can.
    QString problem() const { return m_problem; }

    /// The ground section drawn in the preview.
    int previewIndex() const;
    void setPreviewIndex(int index);
    /// The preview's scene (ground section and its design) and its view.
    scenePlotXS *previewScene() const { return m_scene.get(); }
    viewPlotXS *previewView() const { return m_view; }

    QTableWidget *segmentTable(Side side) const { return m_tables[side]; }
    QCheckBox *ditchBox(Side side) const { return m_ditch[side]; }
    QLineEdit *ditchWidthField(Side side) const { return m_ditchWidth[side]; }
    QLineEdit *ditchDepthField(Side side) const { return m_ditchDepth[side]; }
    QLineEdit *cutSlopeField() const { return m_cutSlope; }
    QLineEdit *fillSlopeField() const { return m_fillSlope; }
    QComboBox *sectionChooser() const { return m_chooser; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *sectionLabel() const { return m_sectionInfo; }
    QLabel *profileLabel() const { return m_profileInfo; }
    QPlainTextEdit *notesView() const { return m_notes; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *openTemplateButton() const { return m_openTemplate; }
    QPushButton *saveTemplateButton() const { return m_saveTemplate; }
    QPushButton *openProfileButton() const { return m_openProfile; }

public Q_SLOTS:
    void openTemplate();
    void saveTemplateAs();
    void openProfile();
    void addSegment(int side);
    void removeSegment(int side);
    /// Designs again from what the dialog shows and redraws the preview.
    void recompute();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildSide(Side side);
    void fillSide(Side side, const TemplateSide &s);
    void updatePreview();
    void fitPreview();

    double m_ratio = 1.0;
    SectionDocument m_ground;
    std::optional<VerticalProfile> m_profile;
    QString m_templatePath;
    QString m_profilePath;
    DesignedDocument m_design;
    QString m_problem;
    bool m_filling = false;

    QLineEdit *m_templateField = nullptr;
    QPushButton *m_openTemplate = nullptr;
    QPushButton *m_saveTemplate = nullptr;
    QTableWidget *m_tables[2] = {nullptr, nullptr};
    QCheckBox *m_ditch[2] = {nullptr, nullptr};
    QLineEdit *m_ditchWidth[2] = {nullptr, nullptr};
    QLineEdit *m_ditchDepth[2] = {nullptr, nullptr};
    QLineEdit *m_cutSlope = nullptr;
    QLineEdit *m_fillSlope = nullptr;
    QLineEdit *m_profileField = nullptr;
    QPushButton *m_openProfile = nullptr;
    QLabel *m_profileInfo = nullptr;
    QCheckBox *m_useSpacing = nullptr;
    QDoubleSpinBox *m_spacing = nullptr;
    QComboBox *m_chooser = nullptr;
    QLabel *m_sectionInfo = nullptr;
    viewPlotXS *m_view = nullptr;
    std::unique_ptr<scenePlotXS> m_scene;
    QLabel *m_status = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_replace = nullptr;
};

} // namespace vg
