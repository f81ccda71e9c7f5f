// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF export dialog: its file button writes the sheet it was handed, as
// the batch tool does, and reports success and every failure without leaving
// a file behind.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dxf/dxftestutil.h"
#include "sheet/sheetfixture.h"

#include "app/startup.h"
#include "dialogs/savetodxfdialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace vg;
using vgtest::exampleSheet;
using vgtest::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// Both paths are relative to the source tree and go through vgtest::sourcePath() before use.
const QString kGround = QStringLiteral("examples/road-sections.gxml");
const QString kTypical = QStringLiteral("examples/road-sections.txml");

/// A folder in which even the superuser is refused a new file for lack of
/// permission (sysfs), or "" when there is none.
QString superuserCannotCreateIn()
{
    const QByteArray probe("/sys/vantrelograph-probe.dxf");
    // O_EXCL makes the call fail when the file already exists, so the unlink below can only remove
    // a file made here.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return QString();
    }
    // Only a refusal for lack of permission counts. Another error, such as a missing /sys or a
    // read-only file system, gives "" and the test is skipped, because the dialog would then not
    // be facing the permission error the test expects.
    return errno == EACCES || errno == EPERM ? QStringLiteral("/sys") : QString();
}

// The chooser's answer when a file was picked: accepted, the path, and the chosen filter. A
// default FileChoice{} serves as the cancelled chooser.
vg::FileChoice chosen(const QString &path)
{
    return vg::FileChoice{true, path, QStringLiteral("Autocad DXF file (*.dxf *.DXF)")};
}

} // namespace

class TestSaveToDxfDialog : public QObject
{
    Q_OBJECT
private:
    // Replaced by init() before each test and data row, so counts of shown prompts start from
    // nothing.
    ScriptedPrompts *m_prompts = nullptr;
    // Shared by the tests of this class, so each uses file names of its own; the checks that a
    // file does not exist depend on that.
    QTemporaryDir m_dir;
    // Loaded once in initTestCase(). A test that needs a different sheet changes a copy.
    SheetData m_sheet;

    /// Clicks the file button with the next chooser answer given.
    void exportThroughButton(SaveToDXFDialog &d, const vg::FileChoice &choice)
    {
        // Assigning replaces answers left from an earlier click, so the chooser finds just this
        // one.
        m_prompts->files = {choice};
        QTest::mouseClick(d.fileButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        initResources();
        QVERIFY(m_dir.isValid());
        m_sheet = exampleSheet();
        // Checks the example itself first, so that a broken one fails here and not as a puzzling
        // export error in a later test.
        QCOMPARE(m_sheet.gsections.size(), 10);
        QVERIFY(m_sheet.problem.isEmpty());
    }

    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
    }

    void construction()
    {
        SaveToDXFDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Save to Autocad DXF"));
        QVERIFY(!d.windowIcon().isNull());
        QVERIFY(!d.fileButton()->icon().isNull());
        QCOMPARE(d.filename(), QString());
        QVERIFY(d.fileEdit()->text().isEmpty());
        // The dialog hasn't been shown, so its layout may not have sized the field yet; a minimum
        // width of 500 is accepted in place of the actual width.
        QVERIFY(d.fileEdit()->width() >= 500 || d.fileEdit()->minimumWidth() >= 500);
    }

    // Follows one export through: the chooser's title and filters, the success message, the path
    // kept by the dialog, then the contents of the file and their match with the command line
    // tool.
    void writesTheSheetAsTheBatchToolDoes()
    {
        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        const QString path = m_dir.filePath(QStringLiteral("dialog.dxf"));
        exportThroughButton(d, chosen(path));

        const auto chooser = m_prompts->shownOf(Kind::SaveFile);
        QCOMPARE(chooser.size(), 1);
        QCOMPARE(chooser.at(0).title, QStringLiteral("Save to Autocad DXF file"));
        QCOMPARE(chooser.at(0).text, QStringLiteral("Autocad DXF file (*.dxf *.DXF);;All files (*.*)"));
        QCOMPARE(chooser.at(0).directory, QString()); // the working directory
        const auto info = m_prompts->shownOf(Kind::Information);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).title, QStringLiteral("Save to Autocad DXF"));
        QCOMPARE(info.at(0).text, QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(path));
        QCOMPARE(d.fileEdit()->text(), path);
        QCOMPARE(d.filename(), path);

        QString error;
        const QJsonObject doc = vgtest::inspectDxf(path, &error);
        // An empty document means the file could not be inspected; the reason is then in error.
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc.value("version").toString(), QStringLiteral("AC1015"));
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        vgtest::verifySheetTables(doc);
        QVERIFY(!vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"), QStringLiteral("GroundLine")).isEmpty());

        // The very file the batch tool writes from the same two files.
        const QString cliPath = m_dir.filePath(QStringLiteral("cli.dxf"));
        const auto r = vgtest::runCli({QStringLiteral("export"), vgtest::sourcePath(kGround),
                                       vgtest::sourcePath(kTypical), QStringLiteral("-o"), cliPath});
        QCOMPARE(r.exitCode, 0);
        // Compared byte for byte although the two files have different names and are written one
        // after the other, so the output must not depend on its path or on the time of writing.
        QVERIFY(vgtest::readFile(path) == vgtest::readFile(cliPath));
    }

    void pathIsUsedAsChosen()
    {
        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        const QString path = m_dir.filePath(QStringLiteral("sheet without ending"));
        exportThroughButton(d, chosen(path));
        QVERIFY(QFileInfo::exists(path));
        // The dialog must not add an ending of its own, or the file would land beside the name the
        // user chose.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".dxf")));
        QCOMPARE(m_prompts->shownOf(Kind::Information).size(), 1);
    }

    void cancelAndTypingStartNothing()
    {
        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        const QString path = m_dir.filePath(QStringLiteral("typed.dxf"));
        QTest::keyClicks(d.fileEdit(), path);
        QVERIFY(m_prompts->shown.isEmpty());
        exportThroughButton(d, vg::FileChoice{});
        QCOMPARE(m_prompts->shown.size(), 1); // the chooser, nothing after it
        QCOMPARE(d.fileEdit()->text(), path);
        // The field shows the typed path, but filename() stays empty because no export took place.
        QCOMPARE(d.filename(), QString());
        QVERIFY(!QFileInfo::exists(path));
    }

    void lastPathStaysBetweenOpenings()
    {
        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        d.show();
        const QString path = m_dir.filePath(QStringLiteral("kept.dxf"));
        exportThroughButton(d, chosen(path));
        QVERIFY(d.isVisible()); // the dialog stays open after an export
        d.reject();
        // Handing over the sheet again, as for a new opening, must not clear the path of the last
        // export.
        d.setSheet(m_sheet);
        d.show();
        QCOMPARE(d.fileEdit()->text(), path);
        QCOMPARE(d.filename(), path);
        d.reject();
    }

    // The two kinds call for different titles: a refused permission has its own, and another
    // failure to open the file is an I/O error.
    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("read-only folder") << "permission" << "Permission Error";
        QTest::newRow("folder is a file") << "notfolder" << "I/O Error";
    }

    void failuresLeaveNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QTemporaryDir dir;
        QString folder;
        bool unlock = false;
        if (kind == QLatin1String("permission")) {
            // Permission bits don't stop the superuser, so a folder locked by them would let the
            // export succeed and prove nothing.
            if (::geteuid() == 0) {
                // The superuser writes into any read-only folder, but not into
                // the kernel's attribute folder.
                folder = superuserCannotCreateIn();
                if (folder.isEmpty())
                    QSKIP("no folder refuses the superuser a new file here");
            } else {
                folder = dir.filePath(QStringLiteral("locked"));
                QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
                // Read and execute without write: the folder can be entered and listed, but no
                // file can be created in it.
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                unlock = true;
            }
        } else {
            // An ordinary file stands where the path needs a folder, so opening "plain/sheet.dxf"
            // fails for a reason other than permission, for the superuser too.
            folder = dir.filePath(QStringLiteral("plain"));
            QVERIFY(vgtest::writeFile(folder, "not a folder"));
        }
        const QString path = folder + QStringLiteral("/sheet.dxf");

        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        exportThroughButton(d, chosen(path));
        // Done before the checks, because a failed QCOMPARE or QVERIFY returns from the function
        // at once and would leave the folder locked.
        if (unlock)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).title, title);
        // The message starts with the full path and a line break, followed by the reason.
        QVERIFY2(warnings.at(0).text.startsWith(QStringLiteral("Cannot write to file %1:\n").arg(path)),
                 qPrintable(warnings.at(0).text));
        QVERIFY(warnings.at(0).text.endsWith(QLatin1Char('.')));
        QVERIFY(m_prompts->shownOf(Kind::Information).isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        // An empty listing also rules out a temporary file left under another name. It is checked
        // just for the folder made here, since /sys has contents of its own.
        if (unlock)
            QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The target is a copy in a temporary folder, so a failing test can't damage the example in
    // the source tree.
    void neverWritesOverItsSourceFiles()
    {
        QTemporaryDir dir;
        const QString ground = dir.filePath(QStringLiteral("road.gxml"));
        QVERIFY(QFile::copy(vgtest::sourcePath(kGround), ground));
        const QByteArray before = vgtest::readFile(ground);
        SaveToDXFDialog d;
        d.setSheet(m_sheet);
        // Tells the dialog which files the sheet was read from; these are the ones an export must
        // refuse as its target.
        d.setSourceFiles({ground, vgtest::sourcePath(kTypical)});
        // The same file reached through another spelling of its path.
        exportThroughButton(d, chosen(dir.path() + QStringLiteral("/./road.gxml")));
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.at(0).title, QStringLiteral("Save to Autocad DXF"));
        // The warning alone isn't enough: the bytes must be unchanged, which also shows that the
        // file wasn't emptied before the refusal.
        QCOMPARE(vgtest::readFile(ground), before);
    }

    void sheetThatCannotBeDrawnIsRefused()
    {
        // Works on a copy, because the other tests share m_sheet.
        SheetData bad = m_sheet;
        bad.papersize.Width = 0.0;
        // problem is a stored text that doesn't follow from changing the width, so it is worked
        // out again for the width of 0.
        bad.problem = drawingOptionsProblem(bad.sectopts, bad.papersize);
        QVERIFY(!bad.problem.isEmpty());
        SaveToDXFDialog d;
        d.setSheet(bad);
        const QString path = m_dir.filePath(QStringLiteral("nothing.dxf"));
        exportThroughButton(d, chosen(path));
        const auto warnings = m_prompts->shownOf(Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        // The warning has to name the paper width, so the user learns what to change and not just
        // that the export failed.
        QVERIFY2(warnings.at(0).text.contains(QStringLiteral("paper width")), qPrintable(warnings.at(0).text));
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_MAIN(TestSaveToDxfDialog)
#include "tst_savetodxfdialog.moc"
