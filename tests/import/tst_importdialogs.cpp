// SPDX-License-Identifier: GPL-3.0-or-later
// The two import dialogs: the text file viewer with the format samples, and
// the list of found sections with the choice, order and target of the import.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dialogs/prompts.h"
#include "import/hecrasgeometry.h"
#include "import/importsections.h"
#include "import/importtext.h"
#include "import/importtextfile.h"
#include "import/knownformats.h"
#include "import/visualtextfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vg;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// These numbers serve both as rows of the viewer's format list and as the format handed to
// ImportTextFileDialog, so they must follow the order of the known formats.
constexpr int StationOffsetFormat = 19; // "Station-Offset(Sta,Offset,Elev)"
constexpr int IntraFormat = 8;
constexpr int CivilcadFormat = 2;

/// Seven sections of three points each in the station, offset, elevation
/// format; the last one lies beyond kilometre 1000.
QByteArray stationOffsetText()
{
    // Indexes into the seven stations are used all through the checks: 1 is 550, 5 is 750 and 6 is
    // 1234567. Adding or moving a station changes what those checks expect.
    QByteArray text;
    for (const char *station : {"500.000", "550.000", "600.000", "650.000", "700.000", "750.000", "1234567.000"}) {
        text += QByteArray(station) + ",-10.000,101.250\n";
        text += QByteArray(station) + ",0.000,100.500\n";
        text += QByteArray(station) + ",10.000,101.750\n";
    }
    return text;
}

/// Sections at stations 100, 200, ... with the given numbers of points, in
/// the station, offset, elevation format.
QByteArray sectionsWithPoints(const QVector<int> &pointCounts)
{
    // The station 100 * (k + 1) keeps the sections apart. Offsets start at -50 and go up by 5, so
    // a section of 40 points ends at 145; elevations fall by 0.01 a point from -1.500.
    QByteArray text;
    for (int k = 0; k < pointCounts.size(); ++k)
        for (int i = 0; i < pointCounts[k]; ++i)
            text += QByteArray::number(100 * (k + 1)) + ".000," + QByteArray::number(5 * i - 50) + ".000,"
                + QByteArray::number(-1.5 - 0.01 * i, 'f', 3) + "\n";
    return text;
}

// The names come as stored, with any leading blanks, so the expected names must carry the same
// padding.
QStringList sectionNames(const SectionList &sections)
{
    QStringList names;
    for (const CrossSection &s : sections)
        names << s.sectionName();
    return names;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The dialogs are shown but not run with exec(), so each check goes on by itself and reads the
// state after every step. Widgets are found by object name, and scripted prompts record the
// message boxes and file choosers that would otherwise wait for a user.
class TestImportDialogs : public QObject
{
    Q_OBJECT
private:
    // One folder serves all checks of the run and goes with the test object. A file name used
    // twice is simply written over.
    QTemporaryDir m_dir;
    // Set anew by init(), so what it has recorded belongs to the current check or data row only.
    ScriptedPrompts *m_prompts = nullptr;

    // Returns the full path of the written file. A failure ends the run with qFatal(), because
    // QVERIFY returns without a value and cannot stand in a function that returns one.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Looks the widget up by type and object name. The callers use the result without a null
    // check, so a renamed widget must stop the run here with its name.
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        auto *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }

    /// Clicks a row of a list as the user does, with Ctrl held to add to the selection.
    static void clickRow(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Item views take their mouse events on the viewport, and visualItemRect() is in viewport
        // coordinates too, so the click has to go there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }

    /// An import dialog on the seven-section file, shown, with found rows picked and Select pressed.
    std::unique_ptr<ImportTextFileDialog> dialogWithSelection(const QVector<int> &clicks)
    {
        // The file is written again for each dialog, so the found list holds the same seven
        // sections, whatever an earlier check did.
        auto dialog = std::make_unique<ImportTextFileDialog>(
            nullptr, writeFile(QStringLiteral("sections.txt"), stationOffsetText()), StationOffsetFormat);
        // Shown before the clicks, so that the list is laid out and its rows have places to click
        // on.
        dialog->show();
        auto *found = child<QListWidget>(dialog.get(), "foundList");
        // The first click is plain and starts a new selection; the later ones hold Ctrl and add to
        // it. An empty list of clicks presses Select with nothing picked.
        for (int i = 0; i < clicks.size(); ++i)
            clickRow(found, clicks[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        child<QPushButton>(dialog.get(), "selectButton")->click();
        return dialog;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A file written with a relative path lands in the temporary folder and not in the folder
        // the tests are started from.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void init()
    {
        // QtTest calls init() before every check and before every data row, so no queued answer or
        // recorded box is carried over from the one before.
        m_prompts = vgtest::installScriptedPrompts();
    }

    // Also called after a failed check, so the scripted prompts do not stay installed past it.
    void cleanup() { installPrompts(nullptr); }

    // --- the text file viewer -----------------------------------------------

    void viewerStartsOnHecRasAndWaitsForAFile()
    {
        OpenCheckTextFileDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import XSection text file"));
        auto *formats = child<QListWidget>(&dialog, "formatList");
        // There is one row for each known format, which is why a row number and a format index can
        // stand for each other below.
        QCOMPARE(formats->count(), NumKnownFormats);
        QCOMPARE(formats->item(0)->text(), QStringLiteral("Arial Services Kork"));
        QCOMPARE(formats->currentRow(), HecRasFormatIndex);
        QCOMPARE(dialog.getFormatPatternIndex(), HecRasFormatIndex);
        auto *example = child<QPlainTextEdit>(&dialog, "exampleText");
        QCOMPARE(example->toPlainText(), knownFormatExample(HecRasFormatIndex));
        QVERIFY(example->isReadOnly());
        QCOMPARE(example->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(example->font().bold());

        // The dialog has to be visible first; otherwise isVisible() after the click could not tell
        // waiting from closing.
        dialog.show();
        child<QPushButton>(&dialog, "nextButton")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.getStatus());
        QVERIFY(dialog.getFileName().isEmpty());
        // It says why it waits.
        const auto said = m_prompts->shownOf(Kind::Information);
        // The size is checked before said[0] is read: QCOMPARE leaves the function on a failure,
        // so an empty list is not indexed.
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].title, QStringLiteral("Import XSection text file"));
        QVERIFY2(said[0].text.startsWith(QStringLiteral("No text file is shown yet")), qPrintable(said[0].text));
        child<QPushButton>(&dialog, "cancelButton")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // getStatus() is true only after the dialog has gone on with a file, so neither the vain
        // "Next >" nor Cancel may set it.
        QVERIFY(!dialog.getStatus());
    }

    void changingFormatShowsItsSample_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("group format") << 3;
        QTest::newRow("station offset") << StationOffsetFormat;
        QTest::newRow("last pattern format") << 24;
        QTest::newRow("survey points") << SurveyPointsFormatIndex;
    }

    void changingFormatShowsItsSample()
    {
        QFETCH(int, row);
        OpenCheckTextFileDialog dialog;
        auto *example = child<QPlainTextEdit>(&dialog, "exampleText");
        // The cursor is put at the end first. Otherwise position 0 below would hold even if the
        // new sample did not bring the view back to its start.
        example->moveCursor(QTextCursor::End);
        child<QListWidget>(&dialog, "formatList")->setCurrentRow(row);
        QCOMPARE(example->toPlainText(), knownFormatExample(row));
        QCOMPARE(example->textCursor().position(), 0);
        // Setting the row in the list is enough to change the format the dialog reports; no button
        // comes in between.
        QCOMPARE(dialog.getFormatPatternIndex(), row);
    }

    // A geometry file turns the viewer to "HEC-RAS" and to the sample of
    // such files; a spatial-data export keeps the export's sample.
    void viewerKnowsGeometryFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("sample");
        QTest::newRow("geometry by its name") << "creek.g03" << hecRasGeometryExample() << HecRasFormatIndex
                                              << hecRasGeometryExample();
        QTest::newRow("geometry by its first line") << "creek.txt" << hecRasGeometryExample() << HecRasFormatIndex
                                                    << hecRasGeometryExample();
        // The export is opened while "Intra" is set and must leave that choice alone, so both the
        // format and the sample expected here are those of "Intra".
        QTest::newRow("spatial-data export") << "creek.geo" << knownFormatExample(HecRasFormatIndex) << IntraFormat
                                             << knownFormatExample(IntraFormat);
    }
    void viewerKnowsGeometryFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, sample);
        OpenCheckTextFileDialog dialog;
        // A new viewer stands on HEC-RAS already. Starting from another format makes the turn to
        // HEC-RAS visible for the geometry files and its absence visible for the export.
        dialog.setFormatPatternIndex(IntraFormat);
        QVERIFY(dialog.openTextFile(writeFile(name, text.toUtf8())));
        QCOMPARE(dialog.getFormatPatternIndex(), format);
        auto *example = child<QPlainTextEdit>(&dialog, "exampleText");
        QCOMPARE(example->toPlainText(), sample);
        // Away and back: the sample follows the file shown.
        dialog.setFormatPatternIndex(StationOffsetFormat);
        dialog.setFormatPatternIndex(HecRasFormatIndex);
        // In the rows above, the expected format is HEC-RAS just for the geometry files, so it
        // also tells which of the two HEC-RAS samples must come back.
        QCOMPARE(example->toPlainText(), format == HecRasFormatIndex ? hecRasGeometryExample()
                                                                     : knownFormatExample(HecRasFormatIndex));
    }

    void chosenFileIsShownAsTheImportReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("550.0,-1.0,2.0\n550.0,1.0,2.5\n")
                               << QStringLiteral("550.0,-1.0,2.0\n550.0,1.0,2.5\n");
        // The literal is split because a hex escape takes every hex digit that follows: in "\xBFA"
        // the letter A would become part of the escape.
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF" "A,1\n") << QStringLiteral("A,1\n");
        // The byte E9 opens a sequence of three bytes in UTF-8, but a blank follows it. That one
        // byte becomes U+FFFD and the blank is kept.
        QTest::newRow("invalid byte replaced")
            << QByteArray("ST\xE9 1\n") << QStringLiteral("ST") + QChar(0xFFFD) + QStringLiteral(" 1\n");
        // The three bytes E0 B8 81 make up the single character U+0E01, so the text shown has two
        // characters for four bytes.
        QTest::newRow("Thai text") << QByteArray("\xE0\xB8\x81\n") << QString(QChar(0x0E01)) + QLatin1Char('\n');
    }

    void chosenFileIsShownAsTheImportReadsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = writeFile(QStringLiteral("chosen.txt"), bytes);
        // The same expected text is held against the import's own reader here and against the
        // viewer's box further down, which ties the two together.
        QCOMPARE(readImportText(path), shown);

        OpenCheckTextFileDialog dialog;
        dialog.setStartDirectory(m_dir.path());
        // The answer must be queued before the click, since the button asks for the file at once
        // and the click returns only when the choice is dealt with.
        m_prompts->files.append({true, path, QStringLiteral("All fils (*.*)")});
        child<QToolButton>(&dialog, "fileButton")->click();

        const auto opened = m_prompts->shownOf(Kind::OpenFile);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].title, QStringLiteral("Open X-Section text file"));
        QCOMPARE(opened[0].text, QStringLiteral("Text file (*.txt *.xsc *.geo);;HEC-RAS geometry file (*.g[0-9][0-9] "
                                                "*.G[0-9][0-9]);;Survey points (*.csv *.txt);;All fils (*.*)"));
        QCOMPARE(opened[0].directory, m_dir.path());
        auto *box = child<QPlainTextEdit>(&dialog, "fileText");
        QCOMPARE(box->toPlainText(), shown);
        QCOMPARE(box->textCursor().position(), 0);
        QCOMPARE(child<QLineEdit>(&dialog, "fileEdit")->text(), path);
        // isVisible() would be false for any child here, as the dialog is not shown yet.
        // isVisibleTo() tells whether the note would show along with the dialog.
        QVERIFY(!child<QLabel>(&dialog, "shownNote")->isVisibleTo(&dialog));

        dialog.show();
        child<QListWidget>(&dialog, "formatList")->setCurrentRow(StationOffsetFormat);
        child<QPushButton>(&dialog, "nextButton")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.getStatus());
        QCOMPARE(dialog.getFileName(), path);
        // Opening a plain text file does not pin the format: the row chosen afterwards is the one
        // handed on.
        QCOMPARE(dialog.getFormatPatternIndex(), StationOffsetFormat);
    }

    void fileChooserStartsBesideTheLastFile()
    {
        const QString first = writeFile(QStringLiteral("first.txt"), "1\n");
        OpenCheckTextFileDialog dialog;
        QVERIFY(dialog.openTextFile(first));
        // No answer is queued for the chooser, unlike in the check before, and the file already
        // shown must outlast it.
        dialog.chooseFile(); // cancelled
        // value(0) gives an empty record when no chooser was shown, so the check fails in the
        // comparison instead of reading past the end of the list. No start directory was set, so
        // the folder can only come from the opened file.
        QCOMPARE(m_prompts->shownOf(Kind::OpenFile).value(0).directory, m_dir.path());
        QCOMPARE(dialog.getFileName(), first);
        QCOMPARE(child<QPlainTextEdit>(&dialog, "fileText")->toPlainText(), QStringLiteral("1\n"));
    }

    void unreadableFileIsRefusedAndTheShownFileStays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The message stops at the colon because the reason that follows comes from the system and
        // differs between platforms. That is why the check compares only the start of the text.
        QTest::newRow("missing") << QStringLiteral("none.txt") << QStringLiteral("Cannot read file \"%1\": ");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Cannot read file \"%1\": it is a folder.");
        QTest::newRow("over the import's limit")
            << QStringLiteral("huge.txt") << QStringLiteral("Cannot read file \"%1\": it is larger than 256 MB.");
    }

    void unreadableFileIsRefusedAndTheShownFileStays()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(name);
        if (name == QLatin1String("folder")) {
            // mkpath() also succeeds when the folder is there already.
            QVERIFY(QDir(m_dir.path()).mkpath(name));
        } else if (name == QLatin1String("huge.txt")) {
            // A sparse file: the size alone refuses it, nothing is read.
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // One byte over the limit is the smallest size that must be refused. The file object
            // closes at the end of this block, before the dialog comes to the path.
            QVERIFY(huge.resize(MaxImportFileBytes + 1));
        }
        // A readable file is shown first, so that there is something the refused one could wrongly
        // replace: the name, the field and the text are all checked below.
        const QString good = writeFile(QStringLiteral("good.txt"), "550.0 -1.0 2.0\n");
        OpenCheckTextFileDialog dialog;
        QVERIFY(dialog.openTextFile(good));

        m_prompts->files.append({true, path, QString()});
        dialog.chooseFile();

        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Error"));
        // The rows hold the path as %1, because the temporary folder is known only at run time.
        QVERIFY2(warnings[0].text.startsWith(message.arg(path)), qPrintable(warnings[0].text));
        QCOMPARE(dialog.getFileName(), good);
        QCOMPARE(child<QLineEdit>(&dialog, "fileEdit")->text(), good);
        QCOMPARE(child<QPlainTextEdit>(&dialog, "fileText")->toPlainText(), QStringLiteral("550.0 -1.0 2.0\n"));
        // Clears away the huge file at once. For the folder this does nothing, and the folder goes
        // with the temporary directory.
        QFile::remove(path);
    }

    // The file field takes a typed path: Return shows the file, and "Next >"
    // goes on with a path typed and not yet shown.
    void typedPathIsOpened_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Return in the field") << true;
        QTest::newRow("Next > at once") << false;
    }

    void typedPathIsOpened()
    {
        QFETCH(bool, enter);
        const QString path = m_dir.filePath(QStringLiteral("typed.txt"));
        // The qualified name is needed: inside the class a plain writeFile would find the member,
        // which takes other arguments and stops the run on failure instead of returning a result.
        QVERIFY(vgtest::writeFile(path, knownFormatExample(HecRasFormatIndex).toUtf8()));
        OpenCheckTextFileDialog dialog;
        dialog.show();
        // Typed keys need a window that is really up and a field with the focus, so the check
        // waits for the window before it sets the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *field = child<QLineEdit>(&dialog, "fileEdit");
        QVERIFY(!field->isReadOnly());
        field->setFocus();
        QTest::keyClicks(field, path);
        if (enter) {
            // Return in a dialog normally presses the default button as well. The check that
            // follows makes sure that it only shows the file here and does not go on to the
            // import.
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(dialog.isVisible()); // shown, not gone on
            QCOMPARE(dialog.getFileName(), path);
            QCOMPARE(child<QPlainTextEdit>(&dialog, "fileText")->toPlainText(), knownFormatExample(HecRasFormatIndex));
        }
        // In the second row nothing has read the path yet, so this click has to open the file and
        // go on in one step. In the first row the file is shown already.
        child<QPushButton>(&dialog, "nextButton")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.getStatus());
        QCOMPARE(dialog.getFileName(), path);
        // A path that can be read goes through without any prompt, in either way of entering it.
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void typedPathThatCannotBeReadKeepsTheDialogOpen()
    {
        OpenCheckTextFileDialog dialog;
        dialog.show();
        auto *field = child<QLineEdit>(&dialog, "fileEdit");
        // setText() only fills the field, so the path is first tried by "Next >". The failure
        // gives one warning and the dialog stays open for another try.
        field->setText(m_dir.filePath(QStringLiteral("missing.txt")));
        child<QPushButton>(&dialog, "nextButton")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.getStatus());
        QCOMPARE(m_prompts->shownOf(Kind::Warning).size(), 1);
    }

    void refusedFirstFileKeepsNextWaiting()
    {
        OpenCheckTextFileDialog dialog;
        dialog.show();
        QVERIFY(!dialog.openTextFile(m_dir.filePath(QStringLiteral("none.txt"))));
        // The refused file must not count as shown: "Next >" has to wait just as it does in a new
        // dialog.
        dialog.next();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.getStatus());
    }

    void longFileShowsItsBeginningWhole()
    {
        // Some 3.4 million characters: more than the box is given.
        QByteArray bytes;
        // Each line has 30 characters and two for its end, so 110000 lines make 3520000 bytes, or
        // 3410000 characters once each line end counts as one.
        const QByteArray line("550.00000000,-50.0000,-1.68835\r\n");
        const int lines = 110000;
        bytes.reserve(line.size() * lines);
        for (int i = 0; i < lines; ++i)
            bytes += line;
        const QString path = writeFile(QStringLiteral("long.txt"), bytes);
        OpenCheckTextFileDialog dialog;
        QVERIFY(dialog.openTextFile(path));
        const QString shown = child<QPlainTextEdit>(&dialog, "fileText")->toPlainText();
        QVERIFY(shown.size() < bytes.size());
        // The box must hold more than 1048576 characters, so the cut may not come too early, yet
        // less than the whole file.
        QVERIFY(shown.size() > 1024 * 1024);
        // Whole lines only: the last one shown is complete.
        const QStringList shownLines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(shownLines.last(), QStringLiteral("550.00000000,-50.0000,-1.68835"));
        auto *note = child<QLabel>(&dialog, "shownNote");
        QVERIFY(note->isVisibleTo(&dialog));
        QCOMPARE(note->text(), QStringLiteral("The first %1 of %2 lines are shown; the import reads them all.")
                                   .arg(shownLines.size())
                                   .arg(lines));
        // A short file afterwards hides the note again.
        QVERIFY(dialog.openTextFile(writeFile(QStringLiteral("short.txt"), "1\n")));
        QVERIFY(!note->isVisibleTo(&dialog));
    }

    // --- the import dialog ----------------------------------------------------

    void foundSectionsAreListed()
    {
        const QString path = writeFile(QStringLiteral("sections.txt"), stationOffsetText());
        ImportTextFileDialog dialog(nullptr, path, StationOffsetFormat);
        // The constructor reads the file and fills the list, so the outcome can be asked at once,
        // without showing the dialog.
        QVERIFY(dialog.success());
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import XSection text file"));
        QCOMPARE(child<QLineEdit>(&dialog, "countEdit")->text(), QStringLiteral("7"));
        auto *found = child<QListWidget>(&dialog, "foundList");
        QCOMPARE(found->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(found->count(), 7);
        // The station is written with one decimal. Offsets and elevations take three decimals and
        // are padded to seven characters, so 0 becomes "  0.000" and the columns line up.
        QCOMPARE(found->item(1)->text(),
                 QStringLiteral("Sta. : 550.0 => [-10.000,101.250][  0.000,100.500][ 10.000,101.750]"));
        QCOMPARE(found->item(6)->text(), foundSectionText(dialog.foundSections().at(6)));
        QVERIFY(child<QCheckBox>(&dialog, "convertCheck")->isChecked());
        QVERIFY(child<QRadioButton>(&dialog, "groundRadio")->isChecked());
        QCOMPARE(dialog.getSectionType(), 0);
        // The result holds no value until sections have been copied, which is not the same as an
        // empty list.
        QVERIFY(!dialog.getSectionLines());
    }

    void hecRasSampleIsListed()
    {
        const QString path = writeFile(QStringLiteral("sample.geo"), knownFormatExample(HecRasFormatIndex).toUtf8());
        ImportTextFileDialog dialog(nullptr, path, HecRasFormatIndex);
        QVERIFY(dialog.success());
        const QStringList texts = listTexts(child<QListWidget>(&dialog, "foundList"));
        QCOMPARE(texts.size(), 3);
        // QVERIFY2 prints the whole row on failure, which a bare startsWith() check would keep to
        // itself.
        QVERIFY2(texts[2].startsWith(QStringLiteral("Sta. : 0 => [-50.000,")), qPrintable(texts[2]));
        QVERIFY(texts[2].contains(QStringLiteral("[  0.000, -9.950]")));
    }

    // The notes of the readers and the checks show under the found list;
    // a file with nothing to note shows no box.
    void notesAreShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("nothing to note") << "sections.txt" << stationOffsetText() << StationOffsetFormat
                                         << QStringList();
        // The notes name a section by its station as the list shows it, "100.0" and "200.0". The
        // third point of the first section is sound and is not mentioned.
        QTest::newRow("a duplicate point and a lone point")
            << "doubtful.txt" << QByteArray("100.0,-5.0,1.0\n100.0,-5.0,1.0\n100.0,5.0,1.5\n200.0,0.0,2.0\n")
            << StationOffsetFormat
            << QStringList{"section \"100.0\" point 2: duplicate offset -5.000 (point 1 has the same offset and "
                           "elevation)",
                           "section \"200.0\": one point; a section needs two or more"};
        // Notes about the file as a whole stand in the same list as notes on sections. The unit
        // note appears because the file is written alone, with no project file of the same name
        // beside it.
        QTest::newRow("geometry file") << "canal.g01" << hecRasGeometryExample().toUtf8() << HecRasFormatIndex
                                       << QStringList{"units: not declared (neither the geometry file nor a project "
                                                      "file beside it says \"SI Units\" or \"English Units\"); "
                                                      "offsets and elevations are kept as the file has them",
                                                      "skipped 1 structure (not cross sections): bridge \"Canal "
                                                      "Lower 725\""};
    }
    void notesAreShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QStringList, notes);
        ImportTextFileDialog dialog(nullptr, writeFile(name, bytes), format);
        QVERIFY(dialog.success());
        QCOMPARE(dialog.notes(), notes);
        auto *box = child<QPlainTextEdit>(&dialog, "notesText");
        // The dialog is not shown in this check, so the box is asked whether it would be visible
        // within it.
        QCOMPARE(box->isVisibleTo(&dialog), !notes.isEmpty());
        QCOMPARE(box->toPlainText(), notes.join(QLatin1Char('\n')));
        QVERIFY(box->isReadOnly());
    }

    // Another origin reads the geometry file anew; what was selected goes.
    void originReadsAnew()
    {
        ImportTextFileDialog dialog(nullptr, writeFile(QStringLiteral("canal.g01"), hecRasGeometryExample().toUtf8()),
                                    HecRasFormatIndex);
        QVERIFY(dialog.success());
        // isVisible() below is true only for widgets of a dialog that is itself shown.
        dialog.show();
        auto *origin = child<QComboBox>(&dialog, "originCombo");
        QVERIFY(origin->isVisible());
        QCOMPARE(origin->count(), 3);
        QCOMPARE(origin->currentText(), QStringLiteral("the midpoint of the bank stations"));
        // The centre code belongs to survey files, so its field stays hidden for a geometry file;
        // the survey check below expects the reverse for the origin box.
        QVERIFY(!child<QLineEdit>(&dialog, "centreCodeEdit")->isVisible());
        auto *found = child<QListWidget>(&dialog, "foundList");
        QCOMPARE(found->count(), 3);
        QVERIFY(found->item(0)->text().startsWith(QStringLiteral("Sta. : Canal Lower 750 => [-50.000, -1.554]")));
        found->item(1)->setSelected(true);
        dialog.selectSections();
        QCOMPARE(dialog.selectedIndexes(), QVector<int>{1});

        // Changing the index is enough to read the file again. The selected indexes are emptied
        // with it, since they pointed into the sections of the earlier reading.
        origin->setCurrentIndex(2); // the lowest point
        QCOMPARE(dialog.options().origin, HecRasOrigin::Thalweg);
        QCOMPARE(found->count(), 3);
        // The start of this row is the same as for the midpoint, as both origins lie 50 from the
        // first point. The next line therefore looks at offset 0, which must now carry the lowest
        // elevation.
        QVERIFY(found->item(0)->text().startsWith(QStringLiteral("Sta. : Canal Lower 750 => [-50.000, -1.554]")));
        QVERIFY(found->item(0)->text().contains(QStringLiteral("[  0.000, -2.338]")));
        QCOMPARE(dialog.selectedIndexes(), QVector<int>());
        origin->setCurrentIndex(1); // the stored stations
        // With the stored stations nothing is shifted, so the first point lies at 0.000 where it
        // was at -50.000 before.
        QVERIFY(found->item(0)->text().startsWith(QStringLiteral("Sta. : Canal Lower 750 => [  0.000, -1.554]")));
        QCOMPARE(dialog.foundSections().at(2).sectionPoints().last().offset, 100.0);
    }

    // The survey's centre code and tolerance: a new value reads the file anew.
    void surveyChoicesReadAnew()
    {
        // The point AX stands 4 along and about 0.12 beside the straight line from L to R (0.3 * 4
        // / 10.004). That is within the first tolerance of 0.5 and beyond the 0.05 set later.
        const QString path = writeFile(QStringLiteral("survey.csv"),
                                       "name,code,e,n,z\nA,L,0,0,5\nA,AX,0,4,3\nA,R,0.3,10,6\n");
        ImportTextFileDialog dialog(nullptr, path, SurveyPointsFormatIndex);
        QVERIFY(dialog.success());
        dialog.show();
        QVERIFY(!child<QComboBox>(&dialog, "originCombo")->isVisible());
        auto *code = child<QLineEdit>(&dialog, "centreCodeEdit");
        auto *tolerance = child<QLineEdit>(&dialog, "toleranceEdit");
        QCOMPARE(code->text(), QStringLiteral("CL"));
        QCOMPARE(tolerance->text(), QStringLiteral("0.5"));
        QVERIFY(dialog.notes().isEmpty());

        // Written in small letters while the file has "AX", so the match must not depend on the
        // case.
        code->setText(QStringLiteral("ax"));
        // setText() does not send editingFinished(); only the user's Return or leaving the field
        // does. The signal is therefore sent by hand after each change.
        emit code->editingFinished();
        QCOMPARE(dialog.options().survey.centreCode, QStringLiteral("ax"));
        // The point with the centre code becomes the zero of the offsets. It is the second point
        // of the section, between L and R.
        QCOMPARE(dialog.foundSections().at(0).sectionPoints().at(1).offset, 0.0);

        tolerance->setText(QStringLiteral("0.05"));
        emit tolerance->editingFinished();
        QCOMPARE(dialog.notes().size(), 1);
        QVERIFY(child<QPlainTextEdit>(&dialog, "notesText")->isVisible());

        // What is no distance leaves the tolerance as it was.
        tolerance->setText(QStringLiteral("-"));
        emit tolerance->editingFinished();
        QCOMPARE(dialog.options().survey.tolerance, 0.05);
        // An empty code is refused like a tolerance that is no number: the last good value stays
        // in the options.
        code->clear();
        emit code->editingFinished();
        QCOMPARE(dialog.options().survey.centreCode, QStringLiteral("ax"));
    }

    // A broken geometry file is refused with the place and the sample of such files.
    void brokenGeometryFileIsRefused()
    {
        QByteArray bytes = hecRasGeometryExample().toUtf8();
        // Only the announced count is raised; the 13 points stay as they are. If the sample ever
        // changes and this text is no longer found, the file stays sound and the check fails at
        // success().
        bytes.replace("#Sta/Elev= 13 ", "#Sta/Elev= 14 ");
        const QString path = writeFile(QStringLiteral("broken.g01"), bytes);
        ImportTextFileDialog dialog(nullptr, path, HecRasFormatIndex);
        QVERIFY(!dialog.success());
        const auto boxes = m_prompts->shownOf(Kind::Information);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Cannot parse file \"%1\" it doesn't appear to be valid \"HEC-RAS\" "
                                               "format.\n\nline 18: cross section \"Canal Lower 750\": "
                                               "\"#Sta/Elev=\" announces 14 points, 13 are given")
                                    .arg(path));
        // The detail shows the sample of geometry files and not that of the spatial-data export,
        // though both come under the name "HEC-RAS".
        QCOMPARE(boxes[0].detailedText, QStringLiteral("The \"HEC-RAS\" format file are as follows:\n")
                                            + QString(40, QLatin1Char('-')) + QLatin1Char('\n')
                                            + hecRasGeometryExample());
        QCOMPARE(child<QListWidget>(&dialog, "foundList")->count(), 0);
    }

    void everyLineShowsAllItsPoints_data()
    {
        QTest::addColumn<QVector<int>>("pointCounts");
        // The longest line stands first, last and in between by turns, so a list that took its
        // width from one fixed row would fall short in one of them.
        QTest::newRow("longest first") << QVector<int>{20, 20, 1};
        QTest::newRow("longest last") << QVector<int>{1, 3, 20};
        QTest::newRow("longest between") << QVector<int>{2, 40, 2};
    }

    void everyLineShowsAllItsPoints()
    {
        QFETCH(QVector<int>, pointCounts);
        ImportTextFileDialog dialog(nullptr, writeFile(QStringLiteral("varying.txt"), sectionsWithPoints(pointCounts)),
                                    StationOffsetFormat);
        QVERIFY(dialog.success());
        dialog.show();
        auto *found = child<QListWidget>(&dialog, "foundList");
        auto *selected = child<QListWidget>(&dialog, "selectedList");
        found->selectAll();
        dialog.selectSections();
        // Item views put off their layout to the event loop, so the waiting events have to run
        // before row sizes and scroll ranges are measured.
        QCoreApplication::processEvents();
        for (QListWidget *list : {found, selected}) {
            QCOMPARE(list->count(), pointCounts.size());
            for (int i = 0; i < list->count(); ++i) {
                const int textWidth = list->fontMetrics().horizontalAdvance(list->item(i)->text());
                QVERIFY2(list->visualItemRect(list->item(i)).width() >= textWidth,
                         qPrintable(list->objectName() + QStringLiteral(" row %1").arg(i)));
                // The furthest scroll position plus the visible width is the width that can be
                // reached. If it were less than the text, the last points of a row could not be
                // brought into view.
                QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= textWidth);
            }
        }
    }

    void selectedRowsKeepFileOrderAndMoveWithTheirIndexes()
    {
        auto dialog = dialogWithSelection({5, 2, 3});
        auto *selected = child<QListWidget>(dialog.get(), "selectedList");
        // The clicks came in the order 5, 2, 3, but Select takes the rows in the order of the
        // file.
        QCOMPARE(dialog->selectedIndexes(), (QVector<int>{2, 3, 5}));
        QCOMPARE(listTexts(selected).value(0), foundSectionText(dialog->foundSections().at(2)));

        // Row 2 holds index 5. Two steps up bring it to the top, and the second works only because
        // the current row moves along with the line, from 2 to 1 to 0.
        selected->setCurrentRow(2);
        child<QToolButton>(dialog.get(), "upButton")->click();
        child<QToolButton>(dialog.get(), "upButton")->click();
        QCOMPARE(dialog->selectedIndexes(), (QVector<int>{5, 2, 3}));
        QCOMPARE(selected->currentRow(), 0);
        QCOMPARE(listTexts(selected).value(0), foundSectionText(dialog->foundSections().at(5)));

        child<QPushButton>(dialog.get(), "copyButton")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const SectionList result = dialog->getSectionLines().value();
        // Index 5 is station 750, 2 is 600 and 3 is 650. The kilometres are padded to three
        // characters, hence the two leading blanks.
        QCOMPARE(sectionNames(result), (QStringList{QStringLiteral("  0+750"), QStringLiteral("  0+600"),
                                                    QStringLiteral("  0+650")}));
        for (int k = 0; k < result.size(); ++k) {
            // The keys are numbered afresh in the chosen order, 0, 1, 2, and do not repeat the
            // file's indexes 5, 2, 3.
            QCOMPARE(result[k].key(), k);
            QCOMPARE(result[k].paperPos(), (PaperPos{0.0, 0.0, 0.0}));
        }
        // Choice, order and the renaming of the station leave the points of a section as they were
        // read.
        QCOMPARE(result[0].sectionPoints(), dialog->foundSections().at(5).sectionPoints());
    }

    void orderButtons_data()
    {
        // Every row starts from the selected indexes 1, 3, 4. "moves" is read letter by letter, u
        // for the up button and d for the down button, and a current row of -1 means that there is
        // none.
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QVector<int>>("order");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("up on the first line") << 0 << "u" << QVector<int>{1, 3, 4} << 0;
        QTest::newRow("down on the last line") << 2 << "d" << QVector<int>{1, 3, 4} << 2;
        // The line with index 1 goes down past 3 and then past 4: 1, 3, 4 becomes 3, 1, 4 and then
        // 3, 4, 1.
        QTest::newRow("down twice from the first") << 0 << "dd" << QVector<int>{3, 4, 1} << 2;
        QTest::newRow("down then up") << 1 << "du" << QVector<int>{1, 3, 4} << 1;
        QTest::newRow("no current line") << -1 << "ud" << QVector<int>{1, 3, 4} << -1;
    }

    void orderButtons()
    {
        QFETCH(int, current);
        QFETCH(QString, moves);
        QFETCH(QVector<int>, order);
        QFETCH(int, currentAfter);
        auto dialog = dialogWithSelection({4, 1, 3});
        auto *selected = child<QListWidget>(dialog.get(), "selectedList");
        selected->setCurrentRow(current);
        for (const QChar m : moves)
            child<QToolButton>(dialog.get(), m == QLatin1Char('u') ? "upButton" : "downButton")->click();
        QCOMPARE(dialog->selectedIndexes(), order);
        QCOMPARE(selected->currentRow(), currentAfter);
        // The text of a row and its index are kept apart, so each row is compared with the section
        // its index names; a move of only one of the two would show here.
        for (int i = 0; i < selected->count(); ++i)
            QCOMPARE(selected->item(i)->text(), foundSectionText(dialog->foundSections().at(order[i])));
    }

    void removeTakesTheLinesWithTheirIndexes()
    {
        auto dialog = dialogWithSelection({0, 2, 4, 6});
        auto *selected = child<QListWidget>(dialog.get(), "selectedList");
        // Rows 1 and 3 hold the indexes 2 and 6. They are not neighbours, so taking out the first
        // shifts the second, and a removal that ignored the shift would hit the wrong line.
        clickRow(selected, 1);
        clickRow(selected, 3, Qt::ControlModifier);
        child<QPushButton>(dialog.get(), "removeButton")->click();
        QCOMPARE(dialog->selectedIndexes(), (QVector<int>{0, 4}));
        QCOMPARE(listTexts(selected), (QStringList{foundSectionText(dialog->foundSections().at(0)),
                                                   foundSectionText(dialog->foundSections().at(4))}));

        child<QPushButton>(dialog.get(), "removeAllButton")->click();
        QVERIFY(dialog->selectedIndexes().isEmpty());
        QCOMPARE(selected->count(), 0);
    }

    void selectReplacesTheSelectedList()
    {
        auto dialog = dialogWithSelection({1, 2});
        auto *found = child<QListWidget>(dialog.get(), "foundList");
        // A click without Ctrl drops the rows 1 and 2 that were picked before. Select then puts
        // index 6 in place of the earlier lines instead of adding it to them.
        clickRow(found, 6);
        child<QPushButton>(dialog.get(), "selectButton")->click();
        QCOMPARE(dialog->selectedIndexes(), (QVector<int>{6}));
    }

    void copyWithNothingSelectedKeepsTheDialogOpen()
    {
        // With no clicks, Select is pressed on an empty selection, which must leave the selected
        // list empty as well.
        auto dialog = dialogWithSelection({});
        QVERIFY(dialog->selectedIndexes().isEmpty());
        dialog->copySections();
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->getSectionLines());
        // Nothing to copy is passed over in silence: no box, no result, and the dialog stays for a
        // choice.
        QVERIFY(m_prompts->shown.isEmpty());
    }

    void stationNames_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept as read") << false << 1 << QStringLiteral("550.0");
        QTest::newRow("converted") << true << 1 << QStringLiteral("  0+550");
        QTest::newRow("million-plus kept as read") << false << 6 << QStringLiteral("1234567.0");
        // 1234567 splits into 1234 and 567. Four digits are wider than the padding of three, and
        // none of them may be cut off.
        QTest::newRow("million-plus converted whole") << true << 6 << QStringLiteral("1234+567");
    }

    void stationNames()
    {
        QFETCH(bool, convert);
        QFETCH(int, row);
        QFETCH(QString, name);
        auto dialog = dialogWithSelection({row});
        // The box is set after Select and before the copy, so the naming follows its state at the
        // time of copying.
        child<QCheckBox>(dialog.get(), "convertCheck")->setChecked(convert);
        dialog->copySections();
        QCOMPARE(sectionNames(dialog->getSectionLines().value()), QStringList{name});
    }

    void targetRadios()
    {
        auto dialog = dialogWithSelection({0});
        // The two radio buttons exclude each other, and the section type is 1 for the typical
        // section and 0 for the ground.
        child<QRadioButton>(dialog.get(), "typicalRadio")->click();
        QVERIFY(!child<QRadioButton>(dialog.get(), "groundRadio")->isChecked());
        QCOMPARE(dialog->getSectionType(), 1);
        child<QRadioButton>(dialog.get(), "groundRadio")->click();
        QCOMPARE(dialog->getSectionType(), 0);
    }

    void closeGivesNoResult()
    {
        auto dialog = dialogWithSelection({0, 1});
        child<QPushButton>(dialog.get(), "closeButton")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Closing drops the selection: two lines were ready to copy, yet there is no result to
        // take.
        QVERIFY(!dialog->getSectionLines());
    }

    void refusedResultKeepsTheDialogOpen()
    {
        auto dialog = dialogWithSelection({0, 3, 6});
        QVector<SectionList> asked;
        // The check returns the reason for a refusal, and an empty text lets the sections through.
        // The lambda holds "asked" by reference, so it may run only while this function does.
        dialog->setSectionCheck([&asked](const SectionList &sections) {
            asked << sections;
            for (const CrossSection &s : sections)
                if (s.sectionName() == QLatin1String("1234+567"))
                    return QStringLiteral("Too far: %1").arg(s.sectionName());
            return QString();
        });
        dialog->copySections();
        QCOMPARE(asked.size(), 1);
        // The check is given the sections as they would be handed over, with the names already
        // converted; it could not find "1234+567" otherwise.
        QCOMPARE(sectionNames(asked[0]),
                 (QStringList{QStringLiteral("  0+500"), QStringLiteral("  0+650"), QStringLiteral("1234+567")}));
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0].title, QStringLiteral("Error"));
        QCOMPARE(warnings[0].text, QStringLiteral("Too far: 1234+567"));
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->getSectionLines());

        // Without it the rest goes.
        auto *selected = child<QListWidget>(dialog.get(), "selectedList");
        // Row 2 is the refused section, index 6. After its removal the second copy asks the same
        // check again and gets an empty answer.
        clickRow(selected, 2);
        dialog->removeSelected();
        dialog->copySections();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(sectionNames(dialog->getSectionLines().value()),
                 (QStringList{QStringLiteral("  0+500"), QStringLiteral("  0+650")}));
    }

    void parseFailuresAreShownAndNothingIsListed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        // The kind travels as an int, a type that QtTest columns take without registering it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detailTitle");

        QTest::newRow("not a HEC-RAS export")
            << stationOffsetText() << HecRasFormatIndex << int(Kind::Information)
            << QStringLiteral("Cannot open file \"%1\" it doesn't appear to be a valid format of HEC-RAS.")
            << QStringLiteral("The HEC-RAS format file are as follows:");
        // The first line is sound and only the second has a bad number, "4x.000000". One such
        // number refuses the whole file, and nothing of the first line is listed.
        QTest::newRow("number that does not parse")
            << QByteArray("600.000000-50.000000-1.2193287\n600.000000-4x.000000-1.2193287\n") << CivilcadFormat
            << int(Kind::Information)
            << QStringLiteral("Cannot parse file \"%1\" it doesn't appear to be valid \"Civilcad Ascii X-Sec\" format.")
            << QStringLiteral("The \"Civilcad Ascii X-Sec\" format file are as follows:");
        // Text in which no section is found gets a message of its own, apart from the one for a
        // file that cannot be parsed.
        QTest::newRow("no sections") << QByteArray("two words\nfour words on one\n") << IntraFormat
                                     << int(Kind::Information)
                                     << QStringLiteral("No cross sections were found in \"%1\" as \"Intra\" format.")
                                     << QStringLiteral("The \"Intra\" format file are as follows:");
        QTest::newRow("empty file") << QByteArray() << StationOffsetFormat << int(Kind::Information)
                                    << QStringLiteral("No cross sections were found in \"%1\" as "
                                                      "\"Station-Offset(Sta,Offset,Elev)\" format.")
                                    << QStringLiteral("The \"Station-Offset(Sta,Offset,Elev)\" format file are as "
                                                      "follows:");
        // The "-" is no file content but a mark that tells the check to offer a folder in place of
        // a file.
        QTest::newRow("unreadable") << QByteArray("-") << StationOffsetFormat << int(Kind::Warning)
                                    << QStringLiteral("Cannot read file \"%1\": it is a folder.") << QString();
    }

    void parseFailuresAreShownAndNothingIsListed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, detailTitle);
        QString path;
        if (bytes == "-") {
            path = m_dir.filePath(QStringLiteral("a folder"));
            QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a folder")));
        } else {
            path = writeFile(QStringLiteral("input.txt"), bytes);
        }
        ImportTextFileDialog dialog(nullptr, path, format);
        QVERIFY(!dialog.success());
        // One failure gives exactly one box, so the reader's message is not followed by a second
        // one about the empty list.
        QCOMPARE(m_prompts->shown.size(), 1);
        const ScriptedPrompts::Shown &box = m_prompts->shown[0];
        QCOMPARE(int(box.kind), kind);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, text.arg(path));
        // Only the boxes about a wrong format carry the sample. A path that cannot be read says
        // nothing about its format, so for the warning these fields are not compared.
        if (kind == int(Kind::Information)) {
            QCOMPARE(box.informativeText, QStringLiteral("This is additional information"));
            QCOMPARE(box.detailedText,
                     detailTitle + QLatin1Char('\n') + QString(40, QLatin1Char('-')) + QLatin1Char('\n')
                         + knownFormatExample(format));
        }
        QCOMPARE(child<QListWidget>(&dialog, "foundList")->count(), 0);
        // The list, the found sections and the result are checked one by one, as each could keep a
        // part of the failed reading.
        QVERIFY(dialog.foundSections().isEmpty());
        QVERIFY(!dialog.getSectionLines());
    }
};

// Unlike the checks of the diagnostics, these need the QApplication that QTEST_MAIN makes before
// the first widget. The moc file is included for the Q_OBJECT class defined above.
QTEST_MAIN(TestImportDialogs)
#include "tst_importdialogs.moc"
