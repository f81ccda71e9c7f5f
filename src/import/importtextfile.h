// SPDX-License-Identifier: GPL-3.0-or-later
// The second import dialog: the sections a file holds, which of them go to
// which table and in which order.
#pragma once

#include "import/importsections.h"
#include "model/datatype.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vg {

/// Reads a text file with the reader of a known format at construction, lists
/// the sections found and lets the user pick some of them, in an order, for
/// the existing-ground or the typical table. When the file gives no sections
/// the reason has been shown to the user and success() is false. What the
/// reader notes about the sections shows under the list; a HEC-RAS geometry
/// file offers the origin of its offsets, survey points their centre code
/// and tolerance, and the list is read anew when they change.
class ImportTextFileDialog : public QDialog
{
    Q_OBJECT
public:
    /// Section types of the result.
    enum SectionType { ExistingGround = 0, Typical = 1 };

    ImportTextFileDialog(QWidget *parent, const QString &filename, int formatindex,
                         const ImportOptions &options = ImportOptions());

    /// True when the file gave sections (the dialog is worth showing).
    bool success() const { return m_success; }
    /// The sections "Copy >>" made; nothing after Close or before Copy.
    const std::optional<SectionList> &getSectionLines() const { return m_result; }
    /// 0 for "Copy to Existing ground section", 1 for "Copy to Typical section".
    int getSectionType() const;

    /// The sections the file gave, in file order.
    const QVector<SectionLine> &foundSections() const { return m_sectionLines; }
    /// Rows of the found list in the order of the selected list.
    QVector<int> selectedIndexes() const;
    /// What the reader and the checks noted about the found sections.
    const QStringList &notes() const { return m_notes; }
    /// The choices the file is read with.
    const ImportOptions &options() const { return m_options; }
    /// Reads the file anew with other choices (as changing them in the dialog
    /// does); the found and selected lists start afresh.
    void setOptions(const ImportOptions &options);

    /// Why the sections cannot go where they are meant to go; empty when they can.
    using SectionCheck = std::function<QString(const SectionList &)>;
    /// "Copy >>" asks check about its result first: a refusal is shown and
    /// the dialog stays open, so the choice can be changed.
    void setSectionCheck(SectionCheck check) { m_check = std::move(check); }

public Q_SLOTS:
    /// Puts the found list's selected rows, in ascending order, into the selected list.
    void selectSections();
    /// Removes the selected lines of the selected list.
    void removeSelected();
    /// Empties the selected list.
    void removeAll();
    /// Moves the current line of the selected list one place up or down.
    void moveUp();
    void moveDown();
    /// Makes the result of the selected list and closes; nothing with an empty list.
    void copySections();

private:
    void parse(const QString &filename, int formatindex);
    void takeOptionFields();
    void report(const SectionImportResult &result, const QString &filename, int formatindex);
    void moveCurrent(int step);
    void updateButtons();

    QLineEdit *m_countEdit = nullptr;
    QListWidget *m_foundList = nullptr;
    QWidget *m_originRow = nullptr;
    QComboBox *m_originCombo = nullptr;
    QWidget *m_surveyRow = nullptr;
    QLineEdit *m_centreCodeEdit = nullptr;
    QLineEdit *m_toleranceEdit = nullptr;
    QLabel *m_notesLabel = nullptr;
    QPlainTextEdit *m_notesText = nullptr;
    QCheckBox *m_convertCheck = nullptr;
    QRadioButton *m_groundRadio = nullptr;
    QRadioButton *m_typicalRadio = nullptr;
    QListWidget *m_selectedList = nullptr;
    QPushButton *m_selectButton = nullptr;
    QToolButton *m_upButton = nullptr;
    QToolButton *m_downButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_removeAllButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    QString m_filename;
    int m_format = 0;
    ImportOptions m_options;
    QVector<SectionLine> m_sectionLines;
    QStringList m_notes;
    std::optional<SectionList> m_result;
    SectionCheck m_check;
    bool m_success = false;
};

} // namespace vg
