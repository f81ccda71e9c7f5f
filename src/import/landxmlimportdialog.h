// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of what a LandXML file gives a document: one of its alignments,
// one of that alignment's surfaces, and the table the sections go to, each
// shown with the number of cross sections it holds.
#pragma once

#include "document/landxmlfiles.h"

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace vg {

class LandXmlImportDialog : public QDialog
{
    Q_OBJECT
public:
    /// Lists the file's alignments and surfaces; the default alignment and
    /// its default surface for target are chosen at start.
    LandXmlImportDialog(QWidget *parent, const QString &path, const LandXmlCrossSectionFile &file,
                        DocumentKind target);

    int alignmentIndex() const;
    int surfaceIndex() const;
    DocumentKind target() const;

    /// The sections the present choice gives, as a new document of the target's kind.
    OpenedLandXmlFile chosenDocument() const;

public Q_SLOTS:
    /// Choose an alignment (its default surface for the target follows), a
    /// surface of it, or the target (its default surface follows).
    void setAlignmentIndex(int index);
    void setSurfaceIndex(int index);
    void setTarget(DocumentKind kind);

private:
    void fillSurfaces();
    void chooseDefaultSurface();
    void updateSummary();

    const LandXmlCrossSectionFile &m_file;
    QVector<LandXmlAlignmentSummary> m_alignments;
    QListWidget *m_alignmentList = nullptr;
    QListWidget *m_surfaceList = nullptr;
    QRadioButton *m_groundRadio = nullptr;
    QRadioButton *m_typicalRadio = nullptr;
    QLabel *m_summary = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace vg
