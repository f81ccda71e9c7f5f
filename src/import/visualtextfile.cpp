// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/visualtextfile.h"

#include "dialogs/dialogutil.h"
#include "dialogs/prompts.h"
#include "geometry/displayratio.h"
#include "import/hecrasgeometry.h"
#include "import/importerrors.h"
#include "import/importsections.h"
#include "import/importtext.h"
#include "import/knownformats.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace vg {

// Builds the dialog that opens a text file and pairs it with a format, along with the fonts and
// window setup the import dialogs share. Files enter through openTextFile, whether chosen, typed
// and confirmed with Enter, or typed and followed by "Next >". It changes the file name, the
// opened flag and the HEC-RAS flag after a successful read, so a failed one leaves the earlier
// file in place. showExample picks the sample from the current row and the HEC-RAS flag, so that
// flag must be set before it runs. next() sets m_continue just before accepting, which tells
// callers the dialog was not cancelled.
QFont importDialogFont()
{
#if defined(Q_OS_LINUX)
    return QFont(QStringLiteral("Noto Serif"), 9);
#else
    return QFont(QStringLiteral("Tahoma"), 8);
#endif
}

QFont importTextBoxFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hint steers font matching to another fixed-pitch family if the system's one can't be
    // used.
    font.setStyleHint(QFont::Monospace);
#if defined(Q_OS_MACOS)
    font.setPointSize(11);
#else
    font.setPointSize(9);
#endif
    font.setBold(true);
    return font;
}

void setupImportDialogWindow(QDialog *dialog, double ratio)
{
    dialog->setWindowTitle(ImportDialogTitle);
    dialog->setFont(importDialogFont());
    dialog->setWindowIcon(QIcon(tierIconName(QStringLiteral("import"), ratio)));
    // Fitted to the screen once the controls are in (fitOnScreen).
    dialog->resize(windowSizeFor(QSize(700, 500), ratio));
}

namespace {

// Wrapping is off so that each line of text takes one row; wrapped lines would spoil the
// comparison of columns between the two boxes.
QPlainTextEdit *makeTextBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(importTextBoxFont());
    // Keep the cursor visible in a read-only box: it marks where the user is.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

/// The most characters the "Selected file" box is given: enough to check a
/// format by eye, and quick to lay out. The import itself reads the whole file.
constexpr qsizetype MaxShownCharacters = 2 * 1024 * 1024;

// Counts lines as ImportLineWalker cuts them, so the two totals in the note about a shortened file
// follow the same rule.
int lineCount(QStringView text)
{
    ImportLineWalker walker(text);
    QStringView line;
    int n = 0;
    while (walker.next(&line))
        ++n;
    return n;
}

} // namespace

OpenCheckTextFileDialog::OpenCheckTextFileDialog(QWidget *parent) : QDialog(parent)
{
    const double ratio = computeRatio();
    // The dialog's font has to be set before the list is measured further down, because the list
    // inherits it and its width hint depends on it.
    setupImportDialogWindow(this, ratio);

    m_fileButton = new QToolButton(this);
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileButton->setIcon(QIcon(tierIconName(QStringLiteral("fileopen"), ratio)));
    m_fileButton->setIconSize(QSize(int(24 * ratio), int(24 * ratio)));
    m_fileButton->setToolTip(QStringLiteral("Open X-Section text file"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_fileEdit->setPlaceholderText(QStringLiteral("Type the path of a text file and press Enter, or click the button"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileButton);
    fileRow->addWidget(m_fileEdit, 1);

    m_formatList = new QListWidget(this);
    m_formatList->setObjectName(QStringLiteral("formatList"));
    // Items are added in index order, so a row number is also the known-format index and needs no
    // table between them.
    for (int i = 0; i < NumKnownFormats; ++i)
        m_formatList->addItem(knownFormatName(i));
    m_exampleText = makeTextBox(QStringLiteral("exampleText"), this);
    m_fileText = makeTextBox(QStringLiteral("fileText"), this);

    auto *formatPane = new QWidget(this);
    auto *formatLayout = new QVBoxLayout(formatPane);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    formatLayout->addWidget(new QLabel(QStringLiteral("Cross section format"), formatPane));
    formatLayout->addWidget(m_formatList, 1);

    auto *examplePane = new QWidget(this);
    auto *exampleLayout = new QVBoxLayout(examplePane);
    exampleLayout->setContentsMargins(0, 0, 0, 0);
    exampleLayout->addWidget(new QLabel(QStringLiteral("Example of well-known format"), examplePane));
    exampleLayout->addWidget(m_exampleText, 1);

    auto *filePane = new QWidget(this);
    auto *filePaneLayout = new QVBoxLayout(filePane);
    filePaneLayout->setContentsMargins(0, 0, 0, 0);
    filePaneLayout->addWidget(new QLabel(QStringLiteral("Selected file"), filePane));
    filePaneLayout->addWidget(m_fileText, 1);
    m_shownNote = new QLabel(filePane);
    m_shownNote->setObjectName(QStringLiteral("shownNote"));
    m_shownNote->hide();
    filePaneLayout->addWidget(m_shownNote);

    // The sample above the file, both as wide as the window allows, so their
    // columns can be compared line by line.
    auto *texts = new QSplitter(Qt::Vertical, this);
    texts->setChildrenCollapsible(false);
    texts->addWidget(examplePane);
    texts->addWidget(filePane);

    auto *panes = new QSplitter(Qt::Horizontal, this);
    panes->setChildrenCollapsible(false);
    panes->addWidget(formatPane);
    panes->addWidget(texts);
    // Extra width goes to the text boxes when the window grows; the format list keeps its own.
    panes->setStretchFactor(0, 0);
    panes->setStretchFactor(1, 1);
    // Wide enough for the longest format name.
    const int listWidth = m_formatList->sizeHintForColumn(0) + 2 * m_formatList->frameWidth()
        + m_formatList->verticalScrollBar()->sizeHint().width() + 8;
    m_formatList->setMinimumWidth(listWidth);
    // At ratio 1 a list 180 wide leaves 500 for the texts, while one 600 wide would leave 80 and
    // is overruled by the minimum of 200.
    panes->setSizes({listWidth, std::max(int(680 * ratio) - listWidth, int(200 * ratio))});

    m_nextButton = new QPushButton(QStringLiteral("Next >"), this);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    // As the default button it is pressed by Enter, except where keyPressEvent takes the key
    // first.
    m_nextButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_nextButton);
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(panes, 1);
    layout->addLayout(buttons);

    connect(m_fileButton, &QToolButton::clicked, this, &OpenCheckTextFileDialog::chooseFile);
    connect(m_nextButton, &QPushButton::clicked, this, &OpenCheckTextFileDialog::next);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_formatList, &QListWidget::currentRowChanged, this, &OpenCheckTextFileDialog::showExample);

    // The signal must already be connected here: this change of row is what fills the sample box
    // at the start.
    m_formatList->setCurrentRow(HecRasFormatIndex);
    fitOnScreen(this, size());
}

int OpenCheckTextFileDialog::getFormatPatternIndex() const
{
    // Gives -1 when no row is current.
    return m_formatList->currentRow();
}

void OpenCheckTextFileDialog::setFormatPatternIndex(int index)
{
    // An index outside the list is ignored and the present choice stays.
    if (index >= 0 && index < m_formatList->count())
        m_formatList->setCurrentRow(index);
}

void OpenCheckTextFileDialog::showExample(int row)
{
    m_exampleText->clear();
    // The HEC-RAS row has two samples; the geometry one is shown when the opened file was
    // recognised as such.
    m_exampleText->setPlainText(row == HecRasFormatIndex && m_hecRasGeometry ? hecRasGeometryExample()
                                                                             : knownFormatExample(row));
    m_exampleText->moveCursor(QTextCursor::Start);
}

void OpenCheckTextFileDialog::chooseFile()
{
    // Once a file has been opened, its own folder takes over from the start directory.
    const QString start = m_fileName.isEmpty() ? m_startDirectory : QFileInfo(m_fileName).absolutePath();
    const FileChoice choice = prompts().openFileName(
        this, QStringLiteral("Open X-Section text file"),
        {QStringLiteral("Text file (*.txt *.xsc *.geo)"),
         QStringLiteral("HEC-RAS geometry file (*.g[0-9][0-9] *.G[0-9][0-9])"),
         QStringLiteral("Survey points (*.csv *.txt)"), QStringLiteral("All fils (*.*)")},
        start);
    // Cancelling leaves the file already shown untouched.
    if (!choice.accepted || choice.path.isEmpty())
        return;
    openTextFile(choice.path);
}

bool OpenCheckTextFileDialog::openTextFile(const QString &path)
{
    // The message doubles as the failure flag. The inner block ends the wait cursor's life before
    // the warning opens, so the user does not answer it under a busy cursor.
    QString text;
    QString error;
    {
        WaitCursor wait;
        try {
            text = readImportText(path);
        } catch (const XSReadError &e) {
            error = e.message();
        } catch (const std::bad_alloc &) {
            error = QStringLiteral("Cannot read file \"%1\": not enough memory.").arg(path);
        }
    }
    // No member has been changed up to this point, which is why a refused file leaves the earlier
    // one on show.
    if (!error.isEmpty()) {
        prompts().warning(this, QStringLiteral("Error"), error);
        return false;
    }
    {
        WaitCursor wait;
        QStringView shown(text);
        if (shown.size() > MaxShownCharacters) {
            // Cut after the last line end before the limit, so no line shows half.
            qsizetype cut = MaxShownCharacters;
            // Both line end characters are tested, so files that end lines with a lone carriage
            // return are cut between lines too.
            while (cut > 0 && shown[cut - 1] != QLatin1Char('\n') && shown[cut - 1] != QLatin1Char('\r'))
                --cut;
            // cut reaches 0 when the first 2 Mi characters hold no line end; the text is then cut
            // at the limit itself, since an empty box would show nothing.
            shown = shown.left(cut > 0 ? cut : MaxShownCharacters);
            m_shownNote->setText(QStringLiteral("The first %1 of %2 lines are shown; the import reads them all.")
                                     .arg(lineCount(shown))
                                     .arg(lineCount(text)));
            m_shownNote->show();
        } else {
            m_shownNote->hide();
        }
        m_fileText->setPlainText(shown.toString());
        m_fileText->moveCursor(QTextCursor::Start);
    }
    // The field and m_fileName get the same path. next() and keyPressEvent compare the two to tell
    // a newly typed path from the one already open.
    m_fileEdit->setText(path);
    m_fileName = path;
    m_fileOpened = true;
    // Set before the row is changed, because that change can run showExample, which reads the
    // flag.
    m_hecRasGeometry = readsAsHecRasGeometry(path);
    if (m_hecRasGeometry)
        setFormatPatternIndex(HecRasFormatIndex);
    // Needed even after the row was set: if the row was already current, no signal comes, yet the
    // sample may have to change between the two HEC-RAS ones.
    showExample(getFormatPatternIndex());
    return true;
}

void OpenCheckTextFileDialog::next()
{
    // A path typed but not yet opened is the file meant.
    const QString typed = m_fileEdit->text().trimmed();
    // The file is opened only if the typed path differs from the one on show. If that fails, the
    // dialog stays open, and openTextFile has already shown the warning.
    if (!typed.isEmpty() && typed != m_fileName && !openTextFile(typed))
        return;
    if (!m_fileOpened) {
        prompts().information(this, ImportDialogTitle,
                              QStringLiteral("No text file is shown yet: click the open button beside the file "
                                             "name, or type the file's path there and press Enter."));
        return;
    }
    m_continue = true;
    accept();
}

void OpenCheckTextFileDialog::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = m_fileEdit->text().trimmed();
    // Without this branch QDialog would pass the key to "Next >" and close the dialog before the
    // user has seen the file. Once the path is open, a second Enter takes the ordinary way and
    // goes on.
    if (enter && m_fileEdit->hasFocus() && !typed.isEmpty() && typed != m_fileName) {
        event->accept();
        openTextFile(typed);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vg
