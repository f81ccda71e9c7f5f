// SPDX-License-Identifier: GPL-3.0-or-later
// The page setup dialog: the drawing sheet, A0 to A3 or a custom size.
#pragma once

#include "dialogs/dialogutil.h"
#include "model/settings.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

namespace vg {

/// "Page Setup". Built once and reused; keeps its choice and field texts
/// between showings. Cancel, Escape and the close button put back the choice
/// shown when it opened. OK is refused while a custom size cannot be drawn.
class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PageSetupDialog(QWidget *parent = nullptr);

    /// Selects the choice of papersize.Size (1 to 5); for the custom size it
    /// also shows the width and height. Any other index changes nothing.
    void setValues(const PaperSizeRec &papersize);
    /// The sheet of the current choice. A custom size whose height or width
    /// is not a number greater than 0 gives the paper size last handed over
    /// or taken instead.
    PaperSizeRec getValues() const;

    /// Why the custom size cannot be taken (naming the field), empty when it can.
    QString fieldProblem() const;

    /// The radio of a size index 1 to 5.
    QRadioButton *sizeRadio(int size) const;
    QLineEdit *customHeightEdit() const { return m_height; }
    QLineEdit *customWidthEdit() const { return m_width; }

public Q_SLOTS:
    void accept() override;
    /// Puts back the choice and the custom fields shown when the dialog
    /// opened, then closes it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateCustomFields();
    /// The current choice as a record, or nothing when the custom size cannot be drawn.
    std::optional<PaperSizeRec> currentSize() const;

    QRadioButton *m_sizes[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLineEdit *m_height = nullptr;
    QLineEdit *m_width = nullptr;
    /// The paper size last handed over or taken.
    mutable PaperSizeRec m_last;
    /// What the dialog showed when it opened.
    ControlSnapshot m_opened;
    PaperSizeRec m_openedLast;
};

} // namespace vg
