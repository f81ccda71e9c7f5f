// SPDX-License-Identifier: GPL-3.0-or-later
// The "Design from Template" dialog: the template tables edited in place and
// checked as the file is, the files through the prompts, the design kept in
// step with every edit, and the preview of one section drawn by the viewer's
// own scene.
#include "common/scriptedprompts.h"
#include "common/testutil.h"
#include "dialogs/designfromtemplatedialog.h"
#include "viewer/graphicsitems.h"
#include "viewer/sceneplotxs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace vg;
using vgtest::ScriptedPrompts;
using Side = DesignFromTemplateDialog::Side;

namespace {

/// +1 % to -2 % with a 100 m crest curve at 0+200.
const QByteArray Crest = "station,elevation,curve\n0,100.0,0\n200,102.0,100\n400,98.0,0\n";

SectionPoints flat(double z, double from = -30.0, double to = 30.0)
{
    return {{from, z, 0.0}, {to, z, 0.0}};
}

/// Fill at 0+100 and 0+175, cut at 0+225, as the batch tool's worked road.
SectionDocument road(const QStringList &names = {"0+100", "0+175", "0+225"})
{
    const double grounds[] = {98.0, 99.0, 103.0};
    SectionDocument g = SectionDocument::makeNew(DocumentKind::Ground);
    for (int k = 0; k < names.size(); ++k)
        g.sections.append(CrossSection(k, names[k], {40.0, 30.0, 104.0}, flat(grounds[k % 3])));
    g.numSection = g.sections.size();
    return g;
}

int areaItems(const scenePlotXS *scene)
{
    int n = 0;
    for (QGraphicsItem *item : scene->items())
        n += dynamic_cast<CutFillAreaPathGraphicsItem *>(item) != nullptr;
    return n;
}

void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->item(row, column)->setText(text);
}

} // namespace

class TestDesignFromTemplateDialog : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<DesignFromTemplateDialog> m_d;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString p = m_dir.filePath(name);
        if (!vgtest::writeFile(p, bytes))
            qWarning("cannot write %s", qPrintable(p));
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_prompts = vgtest::installScriptedPrompts();
        m_d = std::make_unique<DesignFromTemplateDialog>();
        m_d->setGround(road());
        QVERIFY(m_d->loadProfileFile(write("crest.csv", Crest)));
    }

    void cleanup()
    {
        m_d.reset();
        installPrompts(nullptr);
    }

    // The dialog starts with the two-lane road, and the design of it is the
    // one worked out by hand: at 0+175 the centre lies at 101.65625, the
    // shoulder edges 0.13 lower, 2.52625 above the ground, so the fill
    // slopes reach it 5.0525 beyond them.
    void designsTheStartingTemplate()
    {
        DesignTemplate t;
        t.left.segments = {{3.5, -2.0}, {1.5, -4.0}};
        t.right = t.left;
        QCOMPARE(*m_d->currentTemplate(), t);
        QVERIFY2(m_d->problem().isEmpty(), qPrintable(m_d->problem()));
        QVERIFY(m_d->replaceButton()->isEnabled());
        const SectionList design = m_d->designedSections();
        QCOMPARE(design.size(), 3);
        QCOMPARE(design[1].sectionName(), QStringLiteral("0+175"));
        VG_NEAR(design[1].sectionPoints().first().offset, -10.0525, 1e-9);
        VG_NEAR(design[1].sectionPoints()[3].elevation, 101.65625, 1e-9);
        QCOMPARE(m_d->statusLabel()->text(), QStringLiteral("3 typical sections designed."));
        QCOMPARE(m_d->profileLabel()->text(), QStringLiteral("3 points from station 0+000 to 0+400."));
    }

    // Every edit of the tables designs again: a 5 m left lane puts the left
    // shoulder edge at -6.5, 0.16 under the centre, 2.49625 above the ground
    // at 0+175: the daylight 4.9925 further out.
    void editsDesignAgain()
    {
        setCell(m_d->segmentTable(DesignFromTemplateDialog::Left), 0, 0, QStringLiteral("5"));
        const SectionList design = m_d->designedSections();
        VG_NEAR(design[1].sectionPoints().first().offset, -11.4925, 1e-9);
        VG_NEAR(design[1].sectionPoints().last().offset, 10.0525, 1e-9);

        // A ditch on the right, in cut at 0+225: edge (5, 101.27625), bottom
        // (6, 100.77625), then 2.22375 up at 1:2 to the ground at 103.
        m_d->ditchBox(DesignFromTemplateDialog::Right)->setChecked(true);
        m_d->ditchWidthField(DesignFromTemplateDialog::Right)->setText(QStringLiteral("1"));
        m_d->ditchDepthField(DesignFromTemplateDialog::Right)->setText(QStringLiteral("0.5"));
        const SectionPoints cut = m_d->designedSections()[2].sectionPoints();
        VG_NEAR(cut[cut.size() - 2].offset, 6.0, 1e-9);
        VG_NEAR(cut[cut.size() - 2].elevation, 100.77625, 1e-9);
        VG_NEAR(cut.last().offset, 10.4475, 1e-9);

        m_d->addSegment(DesignFromTemplateDialog::Right);
        QCOMPARE(m_d->currentTemplate()->right.segments.size(), 3);
        m_d->removeSegment(DesignFromTemplateDialog::Right);
        m_d->removeSegment(DesignFromTemplateDialog::Right);
        QCOMPARE(m_d->currentTemplate()->right.segments.size(), 1);
    }

    // What cannot be designed says why, in the words of the dialog, and
    // nothing can be handed on.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("width not a number") << "left width" << "abc"
                                            << "Left side, row 1: width \"abc\" is not a number.";
        QTest::newRow("width zero") << "left width" << "0" << "Left side, row 1: width must be above 0, not 0.";
        QTest::newRow("slope empty") << "right slope" << "" << "Right side, row 1: slope is empty.";
        QTest::newRow("cut slope zero") << "cut" << "0" << "Cut slope must be above 0, not 0.";
        QTest::newRow("fill slope negative") << "fill" << "-1.5" << "Fill slope must be above 0, not -1.5.";
        QTest::newRow("ditch depth zero") << "ditch depth" << "0" << "Right side: ditch depth must be above 0, not 0.";
        QTest::newRow("no segments") << "left rows" << ""
                                     << "Left side has no segments; each side needs at least one.";
        QTest::newRow("section outside the profile") << "ground" << "0+450"
                                                     << "Section 3 \"0+450\": station 450.000 is outside the "
                                                        "profile, which runs from 0.000 to 400.000.";
        QTest::newRow("section without a station") << "ground" << "Bridge"
                                                   << "Section 3 \"Bridge\": its name gives no station (name the "
                                                      "sections like \"0+025\" or \"25\"). Or number the sections "
                                                      "with a uniform spacing.";
        QTest::newRow("no ground sections") << "no ground" << "" << "The ground document holds no sections to "
                                                                    "design over.";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        if (field == QLatin1String("left width"))
            setCell(m_d->segmentTable(DesignFromTemplateDialog::Left), 0, 0, text);
        else if (field == QLatin1String("right slope"))
            setCell(m_d->segmentTable(DesignFromTemplateDialog::Right), 0, 1, text);
        else if (field == QLatin1String("cut"))
            m_d->cutSlopeField()->setText(text);
        else if (field == QLatin1String("fill"))
            m_d->fillSlopeField()->setText(text);
        else if (field == QLatin1String("ditch depth")) {
            m_d->ditchBox(DesignFromTemplateDialog::Right)->setChecked(true);
            m_d->ditchDepthField(DesignFromTemplateDialog::Right)->setText(text);
        } else if (field == QLatin1String("left rows")) {
            m_d->removeSegment(DesignFromTemplateDialog::Left);
            m_d->removeSegment(DesignFromTemplateDialog::Left);
        } else if (field == QLatin1String("ground")) {
            m_d->setGround(road({"0+100", "0+175", text}));
        } else {
            m_d->setGround(SectionDocument::makeNew(DocumentKind::Ground));
        }
        QCOMPARE(m_d->problem(), problem);
        QCOMPARE(m_d->statusLabel()->text(), problem);
        QVERIFY(!m_d->replaceButton()->isEnabled());
        QVERIFY(m_d->designedSections().isEmpty());
    }

    void spacingNumbersTheSections()
    {
        m_d->setGround(road({"A", "B", "C"}));
        QVERIFY(!m_d->problem().isEmpty());
        m_d->setSpacing(100.0);
        QVERIFY2(m_d->problem().isEmpty(), qPrintable(m_d->problem()));
        // C at station 200: the curve passes 0.375 under the PVI
        VG_NEAR(m_d->designedSections()[2].sectionPoints()[3].elevation, 101.625, 1e-9);
    }

    // The preview is the viewer's scene of the chosen ground section with
    // its design: the closed area between them is drawn as the viewer draws it.
    void previewDrawsTheChosenSection()
    {
        QVERIFY(m_d->previewScene());
        QCOMPARE(m_d->previewIndex(), 0);
        QVERIFY(areaItems(m_d->previewScene()) > 0);
        m_d->setPreviewIndex(1);
        QCOMPARE(m_d->sectionLabel()->text(),
                 QStringLiteral("Station 0+175, centre line at 101.656 m. Left side in fill, daylight at offset "
                                "-10.053, elevation 99.000; right side in fill, daylight at offset 10.053, "
                                "elevation 99.000."));
        m_d->setPreviewIndex(2);
        // -8.4475 is held a hair short of itself in binary: printed -8.447
        QVERIFY2(m_d->sectionLabel()->text().contains(QStringLiteral("Left side in cut, daylight at offset -8.447, "
                                                                     "elevation 103.000")),
                 qPrintable(m_d->sectionLabel()->text()));

        // Without a template that can be used the ground is drawn alone.
        m_d->cutSlopeField()->setText(QStringLiteral("x"));
        QVERIFY(m_d->previewScene());
        QCOMPARE(areaItems(m_d->previewScene()), 0);
        QVERIFY(!m_d->previewScene()->items().isEmpty());
    }

    // A slope that never meets the ground is listed under the design.
    void notesListTheSections()
    {
        SectionDocument g = road();
        g.sections[1].setSectionPoints(flat(99.0, -8.0, 30.0));
        m_d->setGround(g);
        QVERIFY(m_d->problem().isEmpty());
        QVERIFY(!m_d->notesView()->isHidden());
        QCOMPARE(m_d->notesView()->toPlainText(),
                 QStringLiteral("Section 2 \"0+175\" at station 175.000: the left fill slope does not meet the "
                                "ground: it ends at the section's end, offset -8.000."));
        QCOMPARE(m_d->statusLabel()->text(), QStringLiteral("3 typical sections designed. 1 side does not meet the "
                                                            "ground:"));
    }

    void templateFiles()
    {
        // Saved as the tables show it; the ending is added when none was typed.
        setCell(m_d->segmentTable(DesignFromTemplateDialog::Right), 1, 1, QStringLiteral("-6"));
        m_prompts->files = {FileChoice{true, m_dir.filePath("mine"), {}}};
        m_d->saveTemplateAs();
        const QString saved = m_dir.filePath("mine.json");
        const TemplateReadResult back = openTemplateFile(saved);
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(back.value->right.segments[1].slope, -6.0);

        // Opened again into the tables.
        setCell(m_d->segmentTable(DesignFromTemplateDialog::Right), 1, 1, QStringLiteral("-4"));
        m_prompts->files = {FileChoice{true, saved, {}}};
        m_d->openTemplate();
        QCOMPARE(*m_d->currentTemplate(), *back.value);

        // A template that cannot be used leaves the tables as they were.
        const QByteArray emptyLeft = R"({"left": [], "right": [{"width": 1, "slope": 0}], "cut_slope": 1,
            "fill_slope": 1})";
        m_prompts->files = {FileChoice{true, write("bad.json", emptyLeft), {}}};
        m_d->openTemplate();
        QCOMPARE(*m_d->currentTemplate(), *back.value);
        const auto warnings = m_prompts->shownOf(ScriptedPrompts::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].text.contains(QStringLiteral("bad.json\" cannot be used: left: has no segments")),
                 qPrintable(warnings[0].text));

        // A save that fails says so and leaves nothing behind.
        m_prompts->files = {FileChoice{true, m_dir.filePath("gone/t.json"), {}}};
        m_d->saveTemplateAs();
        QCOMPARE(m_prompts->shownOf(ScriptedPrompts::Kind::Warning).size(), 2);
        QVERIFY(!QFile::exists(m_dir.filePath("gone/t.json")));

        // Cancelled dialogs change nothing.
        m_d->openTemplate();
        m_d->saveTemplateAs();
        QCOMPARE(m_prompts->shownOf(ScriptedPrompts::Kind::Warning).size(), 2);
    }

    // A profile that cannot be used is reported; the one in use stays.
    void badProfileKeepsThePrevious()
    {
        m_prompts->files = {FileChoice{true, write("bad.csv", "0,100,0\n50,101,0\n40,99,0\n"), {}}};
        m_d->openProfile();
        const auto warnings = m_prompts->shownOf(ScriptedPrompts::Kind::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].text.endsWith(QStringLiteral("line 3: station: 40 is not above 50, the station of "
                                                          "line 2")),
                 qPrintable(warnings[0].text));
        QCOMPARE(m_d->designedSections().size(), 3);
        QCOMPARE(m_d->profileLabel()->text(), QStringLiteral("3 points from station 0+000 to 0+400."));
    }
};

QTEST_MAIN(TestDesignFromTemplateDialog)
#include "tst_designfromtemplatedialog.moc"
