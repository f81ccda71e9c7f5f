// SPDX-License-Identifier: GPL-3.0-or-later
// The title block dialog: the project texts the title block prints and the
// English and locale captions in front of them.
#pragma once

#include "dialogs/dialogutil.h"
#include "model/datatype.h"
#include "model/settings.h"

#include <QDialog>
#include <QTableWidget>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vg {

/// The 27 caption rows: English caption in column 0, locale caption in column 1.
class MapTitleBlockWidget : public QTableWidget
{
    Q_OBJECT
public:
    MapTitleBlockWidget(double ratio, QWidget *parent = nullptr);

    /// Puts 27 pairs into the rows in row order.
    void setPairs(const MapTexts &pairs);
    /// The rows as typed (not trimmed), in row order.
    MapTexts pairs() const;
};

/// What the title block dialog gives back: the label pairs, the caption
/// table and the project information, all from its current fields.
struct TitleBlockValues
{
    MapTexts maptexts;
    MapDictionary mapdict;
    VantrelographInformationRec projinfo;
};

/// "Set Title Block": the 14 project fields, the locale switch and the caption
/// rows. Built once and reused. OK keeps what was typed; Cancel, Escape and
/// the close button put back what the dialog showed when it opened.
class SetTitleBlockDialog : public QDialog
{
    Q_OBJECT
public:
    /// The rows start from the stored label pairs when there are exactly 27 of
    /// them, otherwise from the default captions.
    SetTitleBlockDialog(QWidget *parent, const MapTexts &maptexts, const VantrelographInformationRec &projinfo,
                        double ratio);

    /// Shows the 14 fields and the locale switch of the record; the caption
    /// rows stay as they are. Marks nothing changed.
    void setValues(const VantrelographInformationRec &projinfo);
    /// Fills the caption rows from stored label pairs when they are exactly
    /// 27 (in row order), otherwise with the default captions. Marks nothing changed.
    void setMapTexts(const MapTexts &maptexts);

    /// The record last handed over with the 14 fields and LocaleLang taken
    /// from the dialog, and the caption rows as label pairs and caption
    /// table, every caption trimmed.
    TitleBlockValues getValues() const;

    /// The edit of a project field by its record field name ("ProjectName",
    /// "DrawnName", ...); nullptr for a field the dialog does not show.
    QLineEdit *fieldEdit(const char *fieldName) const;
    QCheckBox *localeCheckBox() const { return m_locale; }
    MapTitleBlockWidget *captionTable() const { return m_captions; }
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *defaultButton() const { return m_defaultButton; }

public Q_SLOTS:
    /// The caption rows return to the default captions; fields and the
    /// locale switch stay as they are.
    void restoreDefaultCaptions();
    /// Puts back the fields, the locale switch and the captions shown when
    /// the dialog opened, then closes it.
    void reject() override;

Q_SIGNALS:
    /// 1 whenever the user changes a field, the locale switch or a caption.
    void needsaveevent(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Field
    {
        const char *name;
        QString VantrelographInformationRec::*member;
        QLineEdit *edit;
    };

    void userChanged();

    VantrelographInformationRec m_projinfo;
    QVector<Field> m_fields;
    QTabWidget *m_tabs = nullptr;
    QCheckBox *m_locale = nullptr;
    MapTitleBlockWidget *m_captions = nullptr;
    QPushButton *m_defaultButton = nullptr;
    /// Nonzero while the program itself fills the controls.
    int m_filling = 0;
    /// What the dialog showed when it opened.
    ControlSnapshot m_opened;
    VantrelographInformationRec m_openedInfo;
};

} // namespace vg
