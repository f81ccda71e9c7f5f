// SPDX-License-Identifier: GPL-3.0-or-later
// The title block dialog: its fields and captions, what it hands back, which
// changes mark the ground document changed, and stored captions that must
// survive being shown and saved again.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "common/userinput.h"

#include "app/startup.h"
#include "dialogs/settitleblockdialog.h"
#include "document/sectiondocument.h"
#include "files/filereadwriteini.h"
#include "titleblock/compiletitleblock.h"
#include "titleblock/settitles.h"
#include "titleblock/templates.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// Checks a dialog that edits a project record and a table of caption pairs, each an English and a
// locale text. Tests open it with chosen contents, act as a user would, and compare what
// getValues() returns; some go on to the compiled title block or to a saved file, since that is
// where the values end up. The sample record and captions carry a number in each text, so a value
// that lands in the wrong place is noticed. As every test has its own dialog, the order of the
// tests does not matter.
Q_DECLARE_METATYPE(vg::MapTexts)

using namespace vg;
using vgtest::clickIndicator;

namespace {

// Each name serves twice: to find the field in the record and to find its line edit in the dialog.
// The two must therefore agree, and a name added here is covered by construction() and
// fieldsShowAndReturnTheRecord() at once.
const char *const FieldNames[] = {"ProjectName",  "ClientName",   "ContractorName", "DrawingTitle", "DrawingNo",
                                  "DrawnName",    "CheckedName",  "ApprovedName",   "ClientApprovedName",
                                  "SurveyedDate", "SurveyorName", "SheetNo",        "DrawingDate",  "Revision"};

/// A record with every shown field and a few hidden ones set.
VantrelographInformationRec sampleInfo()
{
    VantrelographInformationRec info;
    int i = 0;
    for (const char *name : FieldNames) {
        // The field is set through its name, so this loop needs no change when the list grows. The
        // running number makes every text different, from "ProjectName value 1" to "Revision value
        // 14".
        const int index = fieldIndex<VantrelographInformationRec>(QLatin1String(name));
        setFieldValue(info, index, FieldValue(QStringLiteral("%1 value %2").arg(QLatin1String(name)).arg(++i)));
    }
    // The notes, the channel name and CM have no control in the dialog and serve to prove that
    // hidden fields survive. The locale flag is off, the opposite of the default record, so
    // showing this record has to untick the box.
    info.Notes = QStringLiteral("kept notes");
    info.ChannelName = QStringLiteral("Khlong Rangsit");
    info.CM = 105.0;
    info.LocaleLang = FlagNo;
    return info;
}

/// 27 captions that differ from every default.
MapTexts customPairs()
{
    MapTexts pairs;
    for (int r = 0; r < NumMapLabels; ++r)
        pairs.append({QStringLiteral("Caption %1").arg(r), QStringLiteral("หัวข้อ %1").arg(r)});
    return pairs;
}

QString cellText(const MapTitleBlockWidget *t, int row, int column)
{
    const QTableWidgetItem *it = t->item(row, column);
    return it ? it->text() : QString();
}

/// How a dialog is closed without OK.
enum class Close { CancelButton, Escape, CloseButton };

/// The text the compiled title block "Type No.1" prints for a TEXT name.
QString printedText(const TitleBlockValues &values, const QString &name)
{
    // Sizes, record and captions are all set before the script is read, so the texts it builds
    // already contain them. A script error or an unknown name comes back as a marked text, which
    // makes the comparison fail with the cause in its message.
    ProcessTBScript tb;
    tb.paperwidthmm = tb.titlewidthmm = 817.0;
    tb.paperheightmm = tb.titleheightmm = 570.0;
    tb.projinfo = values.projinfo;
    tb.mapdict = values.mapdict;
    if (!tb.readTitleBlock(findIndexOfTitleBlock(0)))
        return QStringLiteral("<script error: %1>").arg(tb.errorString());
    // The entry at index i in one list belongs to the entry at the same index in the other.
    // value() gives an empty entry instead of failing if the second list is shorter.
    for (int i = 0; i < tb.texts().size(); ++i)
        if (tb.texts().at(i).name == name)
            return tb.textents.value(i).primarytext;
    return QStringLiteral("<no text %1>").arg(name);
}

} // namespace

// Keeps no members: the tests share only what initTestCase() sets up and the helper that opens a
// dialog.
class TestSetTitleBlockDialog : public QObject
{
    Q_OBJECT
private:
    // Without arguments the dialog gets no captions and a default record. An empty caption list
    // makes it show the default pairs, so most tests start from those.
    std::unique_ptr<SetTitleBlockDialog> makeDialog(const MapTexts &pairs = MapTexts(),
                                                    const VantrelographInformationRec &info = VantrelographInformationRec())
    {
        auto d = std::make_unique<SetTitleBlockDialog>(nullptr, pairs, info, 1.0);
        // Shown, so that clicks land as they would on the screen.
        d->show();
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initResources();
        // Installed once for the whole run, since no test here sets answers or counts prompts.
        vgtest::installScriptedPrompts();
    }

    void construction()
    {
        auto d = makeDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Set Title Block"));
        QVERIFY(!d->windowIcon().isNull());
        QCOMPARE(d->tabs()->count(), 2);
        QCOMPARE(d->tabs()->tabText(0), QStringLiteral("Project Information"));
        QCOMPARE(d->tabs()->tabText(1), QStringLiteral("Map Title Block"));
        QCOMPARE(d->localeCheckBox()->text(), QStringLiteral("Use custom locale language"));
        QVERIFY(d->localeCheckBox()->isChecked()); // the default record prints locale captions
        QCOMPARE(d->defaultButton()->text(), QStringLiteral("Default"));

        const MapTitleBlockWidget *t = d->captionTable();
        QCOMPARE(t->rowCount(), 27);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Title (English)"));
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Title (Locale)"));
        QCOMPARE(t->pairs(), defaultTitleBlockCaptionPairs());
        QCOMPARE(t->item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // The pointer is tested first, so a missing line edit is reported by its field name and is
        // not dereferenced.
        for (const char *name : FieldNames)
            QVERIFY2(d->fieldEdit(name) && d->fieldEdit(name)->text().isEmpty(), name);
    }

    void fieldsShowAndReturnTheRecord()
    {
        const VantrelographInformationRec info = sampleInfo();
        auto d = makeDialog(MapTexts(), info);
        QVERIFY(!d->localeCheckBox()->isChecked());
        for (const char *name : FieldNames) {
            const int index = fieldIndex<VantrelographInformationRec>(QLatin1String(name));
            // The record hands out its fields as a variant, and std::get throws if the field is
            // not a text. Every name in the list must therefore belong to a text field.
            QCOMPARE(d->fieldEdit(name)->text(), std::get<QString>(fieldValue(info, index)));
        }

        d->fieldEdit("DrawnName")->setText(QStringLiteral("  S. Prasert  "));
        d->localeCheckBox()->setChecked(true);
        const TitleBlockValues v = d->getValues();
        // Typed texts go back as typed; fields the dialog does not show stay.
        QCOMPARE(v.projinfo.DrawnName, QStringLiteral("  S. Prasert  "));
        QCOMPARE(v.projinfo.ProjectName, info.ProjectName);
        QCOMPARE(v.projinfo.Revision, info.Revision);
        QCOMPARE(v.projinfo.LocaleLang, FlagYes);
        QCOMPARE(v.projinfo.Notes, info.Notes);
        QCOMPARE(v.projinfo.ChannelName, info.ChannelName);
        QCOMPARE(v.projinfo.CM, 105.0);
        QCOMPARE(v.maptexts, defaultTitleBlockCaptionPairs());
        QCOMPARE(v.mapdict, defaultTitleBlockMapDictionary());
    }

    // The record and the captions are set separately. Loading a new record must not throw away a
    // caption that was just typed; only setMapTexts() or the Default button replaces the table.
    void setValuesLeavesTheCaptions()
    {
        auto d = makeDialog();
        d->captionTable()->item(4, 0)->setText(QStringLiteral("Surveyed by"));
        d->setValues(sampleInfo());
        QCOMPARE(cellText(d->captionTable(), 4, 0), QStringLiteral("Surveyed by"));
    }

    void captionWithValue_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("printed");
        // The sheet prints the caption, a colon and the value. The locale box picks which half of
        // the pair is used, while the value itself is the same in both cases.
        QTest::newRow("locale") << true << QStringLiteral("เขียน : Somchai");
        QTest::newRow("english") << false << QStringLiteral("Drawn : Somchai");
    }

    void captionWithValue()
    {
        QFETCH(bool, checked);
        auto d = makeDialog();
        d->fieldEdit("DrawnName")->setText(QStringLiteral("Somchai"));
        d->localeCheckBox()->setChecked(checked);
        QTEST(printedText(d->getValues(), QStringLiteral("DRAWN")), "printed");
    }

    void captionsAreTrimmed()
    {
        auto d = makeDialog();
        d->captionTable()->item(2, 0)->setText(QStringLiteral("  Drafted by \t"));
        d->captionTable()->item(2, 1)->setText(QStringLiteral(" ผู้เขียนแบบ "));
        const TitleBlockValues v = d->getValues();
        // Row 2 of the table is the pair stored under "DRAWN", so the same trimmed pair must
        // appear in the list and in the dictionary. The tab counts as a blank as well.
        const MapTextPair trimmed{QStringLiteral("Drafted by"), QStringLiteral("ผู้เขียนแบบ")};
        QCOMPARE(v.maptexts.at(2), trimmed);
        QCOMPARE(v.mapdict.value(QStringLiteral("DRAWN")), trimmed);
        QCOMPARE(v.mapdict.size(), 27);
        // The typed row itself keeps the blanks until it is handed out.
        QCOMPARE(cellText(d->captionTable(), 2, 0), QStringLiteral("  Drafted by \t"));
    }

    void defaultRestoresOnlyTheCaptions()
    {
        // Starts from custom captions, so getting the default pairs proves that all rows were
        // replaced and not just the edited first one.
        auto d = makeDialog(customPairs(), sampleInfo());
        d->captionTable()->item(0, 0)->setText(QStringLiteral("Owner"));
        d->fieldEdit("ProjectName")->setText(QStringLiteral("Road 3"));
        d->localeCheckBox()->setChecked(true);
        // Starts listening after the three edits, so the signal expected below comes from the
        // button alone.
        QSignalSpy changed(d.get(), &SetTitleBlockDialog::needsaveevent);
        QTest::mouseClick(d->defaultButton(), Qt::LeftButton);
        QCOMPARE(d->captionTable()->pairs(), defaultTitleBlockCaptionPairs());
        QCOMPARE(d->fieldEdit("ProjectName")->text(), QStringLiteral("Road 3"));
        QVERIFY(d->localeCheckBox()->isChecked());
        QVERIFY(!changed.isEmpty()); // the captions the user had are gone
    }

    void closingWithoutOkRestoresWhatItShowed_data()
    {
        // The way of closing is passed as an int, which saves registering the enum as a type for
        // test data; the test casts it back.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << int(Close::CancelButton);
        QTest::newRow("Escape") << int(Close::Escape);
        QTest::newRow("window close button") << int(Close::CloseButton);
    }

    void closingWithoutOkRestoresWhatItShowed()
    {
        // A Drawing No. typed over, a caption and the locale switch changed,
        // then abandoned: nothing of it may reach a sheet or a file.
        QFETCH(int, how);
        auto d = makeDialog(MapTexts(), sampleInfo());
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Taken before any edit, this is what the dialog must return to. Reading the values does
        // not itself accept them.
        const TitleBlockValues before = d->getValues();
        QLineEdit *number = d->fieldEdit("DrawingNo");
        // Selecting first makes the typed text replace the old drawing number instead of being
        // added to it.
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("XS-999"));
        d->captionTable()->item(2, 0)->setText(QStringLiteral("Drafted"));
        d->localeCheckBox()->setChecked(!d->localeCheckBox()->isChecked());
        // Created after the edits, which send signals of their own. What is left to hear is the
        // restoring of fields, captions and the box, and that must be silent.
        QSignalSpy changed(d.get(), &SetTitleBlockDialog::needsaveevent);
        switch (Close(how)) {
        case Close::CancelButton:
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
            break;
        case Close::Escape:
            QTest::keyClick(d.get(), Qt::Key_Escape);
            break;
        case Close::CloseButton:
            // Closing a visible dialog by its window goes through reject(), so it gives the same
            // result as the other two ways.
            d->close();
            break;
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(changed.isEmpty()); // putting things back is no edit
        const TitleBlockValues v = d->getValues();
        // Both the line edit and the returned record are checked, because restoring only one would
        // bring the abandoned text back at the next read or the next showing.
        QCOMPARE(number->text(), before.projinfo.DrawingNo);
        QCOMPARE(v.projinfo.DrawingNo, before.projinfo.DrawingNo);
        QCOMPARE(v.projinfo.LocaleLang, before.projinfo.LocaleLang);
        QCOMPARE(v.maptexts, before.maptexts);
        QCOMPARE(printedText(v, QStringLiteral("DRAWING NO")).trimmed(),
                 printedText(before, QStringLiteral("DRAWING NO")).trimmed());
    }

    // OK moves the point that Cancel goes back to. After "Highway 12" is accepted, a later
    // cancelled edit returns to it and not to the "ProjectName value 1" the dialog was opened
    // with.
    void okKeepsWhatWasTyped()
    {
        auto d = makeDialog(MapTexts(), sampleInfo());
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QLineEdit *title = d->fieldEdit("ProjectName");
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Highway 12"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const TitleBlockValues v = d->getValues();
        QCOMPARE(v.projinfo.ProjectName, QStringLiteral("Highway 12"));
        QCOMPARE(printedText(v, QStringLiteral("PROJECT NAME")).trimmed(), QStringLiteral("Highway 12"));
        // Shown again and cancelled, it comes back to what OK took.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        title->setText(QStringLiteral("Abandoned"));
        d->reject();
        QCOMPARE(d->getValues().projinfo.ProjectName, QStringLiteral("Highway 12"));
    }

    void storedCaptionsFillTheRows_data()
    {
        QTest::addColumn<MapTexts>("stored");
        QTest::addColumn<MapTexts>("rows");
        // One pair too few and one too many surround the right count of 27. A list of any other
        // length tried here is dropped as a whole: the 26 good captions are not kept and topped
        // up, and the 28 are not cut down.
        MapTexts short26 = customPairs();
        short26.removeLast();
        MapTexts long28 = customPairs();
        long28.append({QStringLiteral("Extra"), QStringLiteral("เพิ่ม")});
        QTest::newRow("27 pairs") << customPairs() << customPairs();
        QTest::newRow("none") << MapTexts() << defaultTitleBlockCaptionPairs();
        QTest::newRow("26 pairs") << short26 << defaultTitleBlockCaptionPairs();
        QTest::newRow("28 pairs") << long28 << defaultTitleBlockCaptionPairs();
    }

    void storedCaptionsFillTheRows()
    {
        QFETCH(MapTexts, stored);
        QFETCH(MapTexts, rows);
        // Handed to the constructor and later (after a file or the configuration was read).
        QCOMPARE(makeDialog(stored)->captionTable()->pairs(), rows);
        // Opens with custom captions and then edits one, so the default rows expected for the
        // wrong lengths can only come from setMapTexts() replacing the whole table.
        auto d = makeDialog(customPairs());
        d->captionTable()->item(3, 1)->setText(QStringLiteral("แก้"));
        d->setMapTexts(stored);
        QCOMPARE(d->captionTable()->pairs(), rows);
        QCOMPARE(d->getValues().maptexts, rows);
    }

    void storedCaptionsSurviveSaveAndReopen_data()
    {
        QTest::addColumn<bool>("configuration");
        QTest::newRow("ground file") << false;
        QTest::newRow("configuration file") << true;
    }

    void storedCaptionsSurviveSaveAndReopen()
    {
        QFETCH(bool, configuration);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(configuration ? QStringLiteral("vantrelograph.ini")
                                                        : QStringLiteral("road.gxml"));
        SectionDocument doc = SectionDocument::makeNew(DocumentKind::Ground);
        doc.maptexts = customPairs();
        doc.sections.append(CrossSection(0, QStringLiteral("0+000"), PaperPos{10, 10, 100},
                                         {{-5, 99, 0}, {5, 99.5, 0}}));

        // Both helpers hide which kind of file is used, so the steps below are the same for the
        // two rows. For the ground file the captions are stored in the document first and the
        // whole document is saved.
        auto write = [&](const MapTexts &pairs) {
            if (configuration)
                return readWriteIniFile(path).writeConfiguration(doc.papersize, doc.projinfo, pairs, doc.sectopts);
            doc.maptexts = pairs;
            return saveSectionDocument(path, doc).ok();
        };
        // A file that cannot be read, or a configuration without captions, gives an empty list.
        // That never equals the custom pairs, so a failed read cannot pass the last comparison.
        auto read = [&]() -> MapTexts {
            if (configuration)
                return readWriteIniFile(path).readConfiguration().maptexts.value_or(MapTexts());
            const OpenedSectionFile opened = openSectionFile(path);
            return opened.ok() ? opened.document.maptexts : MapTexts();
        };

        QVERIFY(write(customPairs()));
        // Opened, shown, taken back at the next save, and opened again.
        auto d = makeDialog();
        // The dialog was opened with default captions, so the custom ones can reach the second
        // save only by being read from the file and shown.
        d->setMapTexts(read());
        QVERIFY(write(d->getValues().maptexts));
        // If the dialog had refused the stored list, it would have shown and saved the defaults,
        // and the file would now hold those.
        QCOMPARE(read(), customPairs());
    }

    void onlyTheUsersChangesMarkChanged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("marks");
        QTest::newRow("setValues") << "setValues" << false;
        QTest::newRow("setMapTexts") << "setMapTexts" << false;
        QTest::newRow("getValues") << "getValues" << false;
        QTest::newRow("typing a field") << "type" << true;
        QTest::newRow("locale box") << "locale" << true;
        QTest::newRow("caption cell") << "caption" << true;
        QTest::newRow("Default after an edit") << "default" << true;
    }

    void onlyTheUsersChangesMarkChanged()
    {
        QFETCH(QString, action);
        QFETCH(bool, marks);
        auto d = makeDialog();
        // Default is tried on a table that has an edited caption, so there is something to
        // restore. The edit is made before the spy exists and does not count.
        if (action == QLatin1String("default"))
            d->captionTable()->item(7, 0)->setText(QStringLiteral("OK'd"));
        QSignalSpy changed(d.get(), &SetTitleBlockDialog::needsaveevent);
        if (action == QLatin1String("setValues"))
            d->setValues(sampleInfo());
        else if (action == QLatin1String("setMapTexts"))
            d->setMapTexts(customPairs());
        else if (action == QLatin1String("getValues"))
            d->getValues();
        else if (action == QLatin1String("type"))
            QTest::keyClicks(d->fieldEdit("SheetNo"), QStringLiteral("3/7"));
        else if (action == QLatin1String("locale"))
            clickIndicator(d->localeCheckBox());
        else if (action == QLatin1String("caption"))
            d->captionTable()->item(5, 1)->setText(QStringLiteral("วันสำรวจ"));
        else if (action == QLatin1String("default"))
            d->restoreDefaultCaptions();
        // A set or read by the program must leave the spy empty, while a user's change must reach
        // it at least once. The exact number is not fixed, as typing "3/7" takes three key
        // presses.
        QCOMPARE(!changed.isEmpty(), marks);
        for (const QList<QVariant> &args : qAsConst(changed))
            QCOMPARE(args.at(0).toInt(), 1);
    }
};

// Provides main() and runs the slots; the generated include below it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSetTitleBlockDialog)
#include "tst_settitleblockdialog.moc"
