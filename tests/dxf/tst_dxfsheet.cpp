// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet writer, checked through an independent DXF reader (ezdxf).
#include "common/testutil.h"
#include "dxftestutil.h"

#include "drawing/cadtables.h"
#include "dxf/dxfencoding.h"
#include "dxf/dxffile.h"
#include "dxf/dxfsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <unistd.h>

using namespace vg;

namespace {

// Checks the DXF writer from the conversions of rotation, justification and text encoding up to
// whole sheets and the saving of files. Entities are added to a DxfSheet, finish() turns it into
// one string, writeDxfFile saves that, and the tests compare the JSON that inspectDxf reads back.
// A failed write or read is only logged in this helper; an unreadable file comes back as an empty
// object, which callers test for first. The handle test scans the string directly, and the saving
// tests pass short contents of their own.
QJsonObject writeAndInspect(DxfSheet &sheet, const QString &path)
{
    const DxfSaveResult r = writeDxfFile(path, sheet.finish());
    if (!r.ok())
        qWarning("%s", qPrintable(r.message));
    QString error;
    const QJsonObject doc = vgtest::inspectDxf(path, &error);
    if (doc.isEmpty())
        qWarning("ezdxf: %s", qPrintable(error));
    return doc;
}

QJsonArray xy(double x, double y)
{
    return QJsonArray{x, y};
}

// The name "Polygon" matters: sectionEntities changes it to "Polyline" on one of these and expects
// nothing to be drawn. Although closed is set, the paper border reads back as an open polyline,
// closed only by its repeated first point.
PolylineDCEntity border(const QString &layer, const QVector<QPointF> &vertexes)
{
    PolylineDCEntity e;
    e.entityname = QStringLiteral("Polygon");
    e.layername = layer;
    e.vertexes = vertexes;
    e.closed = true;
    e.canfill = false;
    return e;
}

// The rotation is the screen angle, so 270 here reads back as 90. The justification hv is a name
// such as MIDDLE_RIGHT. The fixed height and width are the values sectionEntities expects to read
// back.
TextDCEntity text(const QString &s, QPointF at, double rotation, const QString &hv, const QString &layer,
                  const QString &style)
{
    TextDCEntity t;
    t.text = s;
    t.startinsert = at;
    t.rotationangle = rotation;
    t.acadhvalign = hv;
    t.layername = layer;
    t.acadtextstyle = style;
    t.acadtextheight = 1.75;
    t.acadtextwidth = 0.75;
    return t;
}

} // namespace

class TestDxfSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The rows describe a half turn: an angle between 0 and 180 gains 180, as 45 gives 225, and
    // one from 180 to below 360 loses 180, as 200 gives 20. It is no mirror image, which would
    // turn 45 into 315.
    void rotation_data()
    {
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("dxf");
        QTest::newRow("level") << 0.0 << 0.0;
        QTest::newRow("reads upward") << 270.0 << 90.0;
        QTest::newRow("quarter clockwise") << 90.0 << 270.0;
        QTest::newRow("oblique") << 45.0 << 225.0;
        QTest::newRow("lower half") << 200.0 << 20.0;
        QTest::newRow("half turn") << 180.0 << 0.0;
        QTest::newRow("full turn") << 360.0 << 0.0;
        // Angles outside the turn are not wrapped: -90 and 450 both give 0, just as 0 and 360 do.
        QTest::newRow("negative") << -90.0 << 0.0;
        QTest::newRow("beyond a turn") << 450.0 << 0.0;
    }
    void rotation()
    {
        QFETCH(double, screen);
        QFETCH(double, dxf);
        QCOMPARE(dxfTextRotation(screen), dxf);
    }

    // The horizontal code goes unchanged into group 72, while the vertical one grows by one for
    // group 73, where 0 means baseline: top right, 2 and 2, becomes 2 and 3. Codes out of range
    // fall back to middle left.
    void justification_data()
    {
        QTest::addColumn<int>("hoz");
        QTest::addColumn<int>("vert");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code72");
        QTest::addColumn<int>("code73");
        QTest::newRow("bottom left") << 0 << 0 << "BOTTOM_LEFT" << 0 << 1;
        QTest::newRow("bottom centre") << 1 << 0 << "BOTTOM_CENTER" << 1 << 1;
        QTest::newRow("bottom right") << 2 << 0 << "BOTTOM_RIGHT" << 2 << 1;
        QTest::newRow("middle left") << 0 << 1 << "MIDDLE_LEFT" << 0 << 2;
        QTest::newRow("middle centre") << 1 << 1 << "MIDDLE_CENTER" << 1 << 2;
        QTest::newRow("middle right") << 2 << 1 << "MIDDLE_RIGHT" << 2 << 2;
        QTest::newRow("top left") << 0 << 2 << "TOP_LEFT" << 0 << 3;
        QTest::newRow("top centre") << 1 << 2 << "TOP_CENTER" << 1 << 3;
        QTest::newRow("top right") << 2 << 2 << "TOP_RIGHT" << 2 << 3;
        QTest::newRow("unknown codes") << 7 << -1 << "MIDDLE_LEFT" << 0 << 2;
    }
    void justification()
    {
        QFETCH(int, hoz);
        QFETCH(int, vert);
        QFETCH(QString, name);
        QFETCH(int, code72);
        QFETCH(int, code73);
        QCOMPARE(titleBlockJustification(hoz, vert), name);
        QCOMPARE(dxfJustificationCodes(name), std::make_pair(code72, code73));
    }

    // The expected bytes belong to the Thai code page 874. Its Thai characters lie at a fixed
    // distance from Unicode, 0D60 hex: U+0E01 becomes A1 and U+0E59 becomes F9.
    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "STA. 0+025" << QByteArray("STA. 0+025");
        QTest::newRow("thai") << QStringLiteral("กขฮ ๐๙") << QByteArray("\xa1\xa2\xce \xf0\xf9");
        // One visible cluster, but three characters: a consonant, a vowel and a tone mark, each
        // with a byte of its own.
        QTest::newRow("thai marks") << QStringLiteral("ผู้") << QByteArray("\xbc\xd9\xe9");
        QTest::newRow("code page extras") << QStringLiteral("€…–") << QByteArray("\x80\x85\x96");
        // A character without a byte in the code page becomes an escape of four hex digits in
        // plain ASCII, which a DXF reader can turn back into the character.
        QTest::newRow("outside the code page") << QStringLiteral("é中") << QByteArray("\\U+00E9\\U+4E2D");
        // U+1F600 does not fit four hex digits; its surrogate pair gives one question mark, not
        // two.
        QTest::newRow("beyond 16 bits") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        // Each control character becomes its own blank, so the return and newline leave two. A raw
        // line break would end the DXF value early and shift the pairs of code and value after it.
        QTest::newRow("control characters") << QStringLiteral("a\r\nb\tc") << QByteArray("a  b c");
        QTest::newRow("delete and tilde") << QStringLiteral("a\x7f~") << QByteArray("a ~");
        // U+00A0 has a byte in the code page. U+FFFF is the largest value four digits can hold, so
        // it is still escaped and not replaced.
        QTest::newRow("no-break space and the last unit")
            << QStringLiteral("\u00a0\uffff") << QByteArray("\xa0\\U+FFFF");
        // Half a pair stands for no character, so each half gives its own question mark and the x
        // between them stays.
        QTest::newRow("lone surrogates") << QString(QChar(0xD83D)) + QLatin1Char('x') + QChar(0xDE00)
                                         << QByteArray("?x?");
    }
    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(encodeDxfString(text)), bytes);
    }

    // The tables must be complete without any entity, so the sheet goes straight from the
    // constructor to finish().
    void tablesOfAnEmptySheet()
    {
        DxfSheet sheet(817.0, 570.0);
        const QJsonObject doc = writeAndInspect(sheet, m_dir.filePath(QStringLiteral("empty.dxf")));
        QVERIFY(!doc.isEmpty());
        QCOMPARE(doc.value("version").toString(), QStringLiteral("AC1015"));
        QCOMPARE(doc.value("codepage").toString(), QStringLiteral("ANSI_874"));
        QCOMPARE(doc.value("encoding").toString(), QStringLiteral("cp874"));
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        QCOMPARE(doc.value("audit_fixes").toArray(), QJsonArray());

        vgtest::verifySheetTables(doc);
        // The comparisons in the helper return only from the helper, so its failure has to be
        // picked up here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(doc.value("entities").toArray().isEmpty());
    }

    void sectionEntities()
    {
        DCEntityList list;
        list.push_back(border(QStringLiteral("Titleblock"), {{0, 0}, {817, 0}, {817, 570}, {0, 570}, {0, 0}}));
        // Also a polygon, but on the layer BigBorder, and absent from the types expected below: it
        // must not be drawn.
        list.push_back(border(QStringLiteral("BigBorder"), {{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
        LineDCEntity grid;
        grid.startinsert = QPointF(93.5, 418.5);
        grid.stopinsert = QPointF(193.5, 418.5);
        grid.acadltype = QStringLiteral("DOT2");
        grid.layername = QStringLiteral("GridLine");
        list.push_back(grid);
        LineDCEntity solidGrid = grid;
        solidGrid.acadltype = QStringLiteral("CONTINUOUS");
        list.push_back(solidGrid);
        list.push_back(std::monostate{}); // no typical section
        PolylinePathDCEntity ground;
        ground.vertexes = {{100, 440}, {120, 450.25}, {140, 445}};
        ground.layername = QStringLiteral("GroundLine");
        list.push_back(ground);
        PolylinePathDCEntity lonely = ground;
        lonely.vertexes = {{5, 5}};
        list.push_back(lonely); // one point draws nothing
        list.push_back(text(QStringLiteral("-12.500/101.235"), {100, 417.5}, 270.0, QStringLiteral("MIDDLE_RIGHT"),
                            QStringLiteral("OffsetElevText"), QStringLiteral("GroundPointsStyle")));
        list.push_back(text(QStringLiteral("STATION 0+000"), {143.1667, 468.5}, 0.0, QStringLiteral("BOTTOM_CENTER"),
                            QStringLiteral("SectionNameText"), QStringLiteral("SectionNameStyle")));
        PolygonPathDCEntity cut;
        cut.vertexes = {{110, 445}, {130, 445}, {120, 440}, {110, 445}};
        cut.layername = QStringLiteral("CutFillArea");
        list.push_back(cut);
        PolygonPathDCEntity flat = cut;
        flat.vertexes = {{110, 445}, {110, 445}, {110, 445}};
        list.push_back(flat); // the zero area of a doubled crossing
        // Last in the list and on the paper border's layer, so if it were drawn it would show up
        // as an eighth type.
        PolylineDCEntity untagged = border(QStringLiteral("Titleblock"), {{0, 0}, {1, 1}});
        untagged.entityname = QStringLiteral("Polyline");
        list.push_back(untagged);

        DxfSheet sheet(817.0, 570.0);
        sheet.addSectionEntities(list);
        const QJsonObject doc = writeAndInspect(sheet, m_dir.filePath(QStringLiteral("section.dxf")));
        QVERIFY(!doc.isEmpty());
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        QCOMPARE(doc.value("audit_fixes").toArray(), QJsonArray());

        const QJsonArray entities = doc.value("entities").toArray();
        QStringList types;
        for (const QJsonValue &v : entities)
            types << v.toObject().value("type").toString();
        // Twelve items go in and seven come out: the BigBorder polygon, the blank item, the
        // one-point path, the flat polygon and the "Polyline" leave nothing. The indexes used
        // below rely on this order.
        QCOMPARE(types, (QStringList{"LWPOLYLINE", "LINE", "LINE", "LWPOLYLINE", "TEXT", "TEXT", "HATCH"}));

        const QJsonObject paper = entities[0].toObject();
        QCOMPARE(paper.value("layer").toString(), QStringLiteral("Titleblock"));
        QCOMPARE(paper.value("closed").toBool(), false);
        QCOMPARE(paper.value("points").toArray(),
                 (QJsonArray{xy(0, 0), xy(817, 0), xy(817, 570), xy(0, 570), xy(0, 0)}));
        // 256 is the DXF colour "by layer", so the entity has no colour of its own.
        QCOMPARE(paper.value("color").toInt(), 256);

        QCOMPARE(entities[1].toObject().value("linetype").toString(), QStringLiteral("DOT2"));
        QCOMPARE(entities[2].toObject().value("linetype").toString(), QStringLiteral("CONTINUOUS"));
        QCOMPARE(entities[1].toObject().value("start").toArray(), xy(93.5, 418.5));
        QCOMPARE(entities[1].toObject().value("end").toArray(), xy(193.5, 418.5));
        QCOMPARE(entities[3].toObject().value("points").toArray(),
                 (QJsonArray{xy(100, 440), xy(120, 450.25), xy(140, 445)}));

        const QJsonObject point = entities[4].toObject();
        QCOMPARE(point.value("text").toString(), QStringLiteral("-12.500/101.235"));
        QCOMPARE(point.value("rotation").toDouble(), 90.0);
        QCOMPARE(point.value("halign").toInt(), 2);
        QCOMPARE(point.value("valign").toInt(), 2);
        // DXF places justified text by its second point, the align point, so that one must hold
        // the position; the insert point is expected to have the same value.
        QCOMPARE(point.value("insert").toArray(), xy(100, 417.5));
        QCOMPARE(point.value("align").toArray(), xy(100, 417.5));
        QCOMPARE(point.value("style").toString(), QStringLiteral("GroundPointsStyle"));
        QCOMPARE(point.value("height").toDouble(), 1.75);
        QCOMPARE(point.value("width").toDouble(), 0.75);
        QCOMPARE(point.value("color").toInt(), 256);
        const QJsonObject name = entities[5].toObject();
        QCOMPARE(name.value("rotation").toDouble(), 0.0);
        QCOMPARE(name.value("halign").toInt(), 1);
        QCOMPARE(name.value("valign").toInt(), 1);

        const QJsonObject hatch = entities[6].toObject();
        QCOMPARE(hatch.value("pattern").toString(), QStringLiteral("ANSI31"));
        QCOMPARE(hatch.value("solid").toInt(), 0);
        QCOMPARE(hatch.value("layer").toString(), QStringLiteral("CutFillArea"));
        const QJsonArray paths = hatch.value("paths").toArray();
        QCOMPARE(paths.size(), 1);
        // The flags are a set of bits, so just the one with the value 2 is tested and others may
        // be set as well.
        QVERIFY(paths[0].toObject().value("flags").toInt() & 2); // polyline boundary
        QCOMPARE(paths[0].toObject().value("closed").toBool(), true);
        QCOMPARE(paths[0].toObject().value("vertices").toArray().size(), 4);
    }

    void titleBlockEntities()
    {
        DxfSheet sheet(817.0, 570.0);
        ACadLineEntity line;
        line.layername = QStringLiteral("TITLEBLOCK");
        line.startinsert = QPointF(0, 40);
        line.endinsert = QPointF(817, 40);
        // Colour 5 is expected to read back as 256, by layer, whereas the texts below keep their
        // own colours 1 and 3.
        line.entitycolor = 5;
        sheet.addSectionEntity(line);
        ACadTextEntity caption;
        caption.primarytext = QStringLiteral(" เจ้าของโครงการ");
        caption.layername = QStringLiteral("TITLEBLOCK");
        caption.textstylename = QStringLiteral("TITLEBLOCKSTYLE");
        caption.startinsert = QPointF(1, 18.5);
        caption.entityheight = 2.0;
        caption.entitycolor = 1;
        caption.texthozjust = 0;
        caption.textvertjust = 2;
        sheet.addSectionEntity(caption);
        ACadTextEntity other = caption;
        other.primarytext = QStringLiteral("Café 中\nline two\t€");
        other.texthozjust = 2;
        other.textvertjust = 2;
        other.entitycolor = 3;
        sheet.addSectionEntity(other);

        const QJsonObject doc = writeAndInspect(sheet, m_dir.filePath(QStringLiteral("title.dxf")));
        QVERIFY(!doc.isEmpty());
        QCOMPARE(doc.value("audit_errors").toArray(), QJsonArray());
        const QJsonArray lines = vgtest::entitiesOf(doc, QStringLiteral("LWPOLYLINE"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].toObject().value("points").toArray(), (QJsonArray{xy(0, 40), xy(817, 40)}));
        QCOMPARE(lines[0].toObject().value("color").toInt(), 256);
        QCOMPARE(lines[0].toObject().value("linetype").toString(), QStringLiteral("CONTINUOUS"));

        const QJsonArray texts = vgtest::entitiesOf(doc, QStringLiteral("TEXT"), QStringLiteral("Titleblock"));
        QCOMPARE(texts.size(), 2);
        const QJsonObject t0 = texts[0].toObject();
        QCOMPARE(t0.value("text").toString(), QStringLiteral(" เจ้าของโครงการ"));
        QCOMPARE(t0.value("color").toInt(), 1);
        QCOMPARE(t0.value("halign").toInt(), 0);
        QCOMPARE(t0.value("valign").toInt(), 3);
        // Names in DXF tables ignore case, so the style is compared in capitals.
        QCOMPARE(t0.value("style").toString().toUpper(), QStringLiteral("TITLEBLOCKSTYLE"));
        QCOMPARE(t0.value("height").toDouble(), 2.0);
        const QJsonObject t1 = texts[1].toObject();
        // Characters outside the code page survive as escapes; line breaks
        // and tabs cannot break the file and become blanks.
        QCOMPARE(t1.value("text").toString(), QStringLiteral("Café 中 line two €"));
        QCOMPARE(t1.value("halign").toInt(), 2);
        QCOMPARE(t1.value("valign").toInt(), 3);
        QCOMPARE(t1.value("color").toInt(), 3);
    }

    // Handles are hex numbers: 70000 is 11170 hex, beyond the FFFF that four digits can reach. The
    // test reads the string from finish() itself and writes no file.
    void manyEntitiesKeepHandlesBelowTheSeed()
    {
        // More entities than four hex digits of handles can number.
        DxfSheet sheet(420.0, 297.0);
        LineDCEntity l;
        l.startinsert = QPointF(0, 0);
        l.stopinsert = QPointF(1, 1);
        l.layername = QStringLiteral("GridLine");
        for (int i = 0; i < 70000; ++i)
            sheet.addSectionEntity(l);
        const QStringList lines = QString::fromStdString(sheet.finish()).split(QLatin1Char('\n'));
        qulonglong seed = 0, highest = 0;
        int handles = 0;
        // DXF text is a run of line pairs, a group code and then its value, hence the step of two.
        // The bound skips the single empty item that split leaves after a closing newline.
        for (int i = 0; i + 1 < lines.size(); i += 2) {
            const int code = lines[i].trimmed().toInt();
            if (lines[i + 1] == QLatin1String("$HANDSEED")) {
                // With the name at i + 1, the seed's code 5 stands at i + 2 and its value at i +
                // 3. Were that pair not skipped, the seed would count as a handle, highest would
                // equal it and the last check would fail.
                seed = lines[i + 3].toULongLong(nullptr, 16);
                i += 2; // the seed is no handle of its own
                continue;
            }
            // Handles stand under code 5, except in dimension style entries, which use 105.
            if (code == 5 || code == 105) {
                bool ok = false;
                highest = std::max(highest, lines[i + 1].toULongLong(&ok, 16));
                QVERIFY(ok);
                ++handles;
            }
        }
        QVERIFY(handles > 70000);
        // A program that adds entities takes its next handle from the seed, so a seed at or below
        // a used handle would lead to duplicates.
        QVERIFY2(seed > highest, qPrintable(QStringLiteral("%1 <= %2").arg(seed, 0, 16).arg(highest, 0, 16)));
    }

    // The paths are relative to a new folder that holds only the subfolder "folder". The first row
    // shows that no ending is added to a bare name, and the last tries to write onto the subfolder
    // itself.
    void savingReportsAndLeavesNoPartialFile_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason");
        QTest::newRow("new file without ending") << "sheet" << true << "Save to Autocad DXF" << QString();
        QTest::newRow("missing folder") << "nowhere/sheet.dxf" << false << "I/O Error" << qt_error_string(ENOENT);
        QTest::newRow("a folder") << "folder" << false << "I/O Error" << qt_error_string(EISDIR);
    }
    void savingReportsAndLeavesNoPartialFile()
    {
        QFETCH(QString, relative);
        QFETCH(bool, ok);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(relative);
        const DxfSaveResult r = writeDxfFile(path, std::string("0\nEOF\n"));
        QCOMPARE(r.ok(), ok);
        QCOMPARE(r.title, title);
        if (ok) {
            QCOMPARE(r.message, QStringLiteral("Save to Autocad DXF file to file %1 successfully.").arg(path));
            QCOMPARE(vgtest::readFile(path), QByteArray("0\nEOF\n"));
        } else {
            // The system's own words for the failure.
            QCOMPARE(r.message, QStringLiteral("Cannot write to file %1:\n%2.").arg(path, reason));
        }
        // Nothing but what was there and the finished file.
        QStringList expected = {QStringLiteral("folder")};
        if (ok)
            expected << relative;
        expected.sort();
        // Hidden entries are listed too, so that a temporary file left behind under a dotted name
        // would be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 expected);
    }

    void replacingAnExistingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("old.dxf"));
        // The old contents are far longer than the new three bytes, so a tail left over from them
        // would fail the comparison.
        QVERIFY(vgtest::writeFile(path, QByteArray(10000, 'x')));
        QVERIFY(writeDxfFile(path, std::string("new")).ok());
        QCOMPARE(vgtest::readFile(path), QByteArray("new"));
    }

    void permissionErrors()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not apply to the superuser");
        QTemporaryDir dir;
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        DxfSaveResult r = writeDxfFile(locked + QStringLiteral("/a.dxf"), std::string("x"));
        QCOMPARE(r.title, QStringLiteral("Permission Error"));
        QCOMPARE(r.message, QStringLiteral("Cannot write to file %1/a.dxf:\n%2.").arg(locked, qt_error_string(EACCES)));
        QVERIFY(!QFile::exists(locked + QStringLiteral("/a.dxf")));

        // This folder is writable, so renaming a new file over the old one would succeed; the
        // refusal has to come from the file's own permissions.
        const QString readOnly = dir.filePath(QStringLiteral("ro.dxf"));
        QVERIFY(vgtest::writeFile(readOnly, "keep"));
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        r = writeDxfFile(readOnly, std::string("x"));
        QCOMPARE(r.title, QStringLiteral("Permission Error"));
        QCOMPARE(vgtest::readFile(readOnly), QByteArray("keep"));
        // Gives the write permission back so that QTemporaryDir can clear the folder when it is
        // destroyed.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir m_dir;
};

// The sheet tests need no GUI application: QPointF belongs to Qt Core, and a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestDxfSheet)
#include "tst_dxfsheet.moc"
