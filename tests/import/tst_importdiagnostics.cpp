// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of imported sections: each doubtful place named with its
// section and point, and nothing said of sound sections.
#include "import/importdiagnostics.h"

#include <QtTest>


using namespace vg;

namespace {

/// A section from "offset/elevation;..." text.
SectionLine section(const QString &name, const QString &points)
{
    SectionPoints pts;
    // Qt::SkipEmptyParts turns an empty text into a section without points, as the "no points" row
    // needs. Without it the split would give one empty part, and v[1] below would be out of range.
    for (const QString &p : points.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList v = p.split(QLatin1Char('/'));
        pts.append({v[0].toDouble(), v[1].toDouble(), 0.0});
    }
    SectionLine line(name);
    line.addPoints(pts);
    return line;
}

} // namespace

// The table and eachSectionNamed() compare the whole list of notes, so a missing, extra or
// reordered note fails as surely as a wrong word.
class TestImportDiagnostics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notes_data()
    {
        // An empty "notes" list means that the section must pass without a word.
        QTest::addColumn<QString>("points");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("sound section") << "-10/5;-5/3;0/1;5/3;10/5" << QStringList();
        // A narrow channel's sides are no steeper than 1:1.
        QTest::newRow("narrow channel") << "-20/10;-10/9;-2/8;0/6.5;2/8;10/9;20/10" << QStringList();
        // Steep but small beside the section's range.
        QTest::newRow("small bump in a deep section") << "-20/10;-10/2;-5/1;-4.5/2;-4/1;10/10" << QStringList();
        // Gentle slopes on either side are no spike, however high.
        QTest::newRow("levee crest") << "-20/0;-10/0;0/6;10/0;20/0" << QStringList();
        // Points count from 1, and the later point of a pair is the one named: here point 3,
        // straight above point 2.
        QTest::newRow("vertical wall of two points") << "-5/1;0/1;0/3;5/3"
                                                     << QStringList{"section \"S\" point 3: vertical step from 1.000 to "
                                                                    "3.000 at offset 0.000"};
        // Offset and elevation are both equal here, so the note speaks of a duplicate and not of a
        // vertical step of zero height.
        QTest::newRow("duplicate point") << "-5/1;0/2;0/2;5/3"
                                         << QStringList{"section \"S\" point 3: duplicate offset 0.000 (point 2 has "
                                                        "the same offset and elevation)"};
        QTest::newRow("offsets going back") << "-5/1;0/2;-1/2.5;5/3"
                                            << QStringList{"section \"S\" point 3: offset -1.000 goes back from 0.000 "
                                                           "at point 2"};
        // The point stands 95 above both neighbours at a distance of 5, while the other points
        // range only from 4 to 5.
        QTest::newRow("spike up") << "-10/5;-5/4;0/99;5/4;10/5"
                                  << QStringList{"section \"S\" point 3: isolated spike: elevation 99.000 between 4.000 "
                                                 "and 4.000"};
        QTest::newRow("spike down, a null value") << "-10/5;-5/4;0/-9999;5/4;10/5"
                                                  << QStringList{"section \"S\" point 3: isolated spike: elevation "
                                                                 "-9999.000 between 4.000 and 4.000"};
        // The second point is the first with a neighbour on either side: it rises 45 from point 1
        // and falls 46 to point 3.
        QTest::newRow("spike at the second point") << "-10/5;-9/50;-5/4;10/5"
                                                   << QStringList{"section \"S\" point 2: isolated spike: elevation "
                                                                  "50.000 between 5.000 and 4.000"};
        // The ends of a section have one neighbour: a high end is a bank.
        QTest::newRow("high end") << "-10/50;-5/4;0/3;10/5" << QStringList();
        QTest::newRow("one point") << "0/1" << QStringList{"section \"S\": one point; a section needs two or more"};
        QTest::newRow("no points") << "" << QStringList{"section \"S\": no points; a section needs two or more"};
        // Each point is held against the one just before it. Point 3 is still behind point 1 but
        // level with point 2 in offset, so it gets the vertical step alone and no second "goes
        // back".
        QTest::newRow("two faults")
            << "-5/1;-6/2;-6/2.5;5/3"
            << QStringList{"section \"S\" point 2: offset -6.000 goes back from -5.000 at point 1",
                           "section \"S\" point 3: vertical step from 2.000 to 2.500 at offset -6.000"};
    }
    void notes()
    {
        QFETCH(QString, points);
        QFETCH(QStringList, notes);
        QCOMPARE(importDiagnostics({section(QStringLiteral("S"), points)}), notes);
    }

    void eachSectionNamed()
    {
        // The first section is sound and leaves no trace. The notes of the other two come in the
        // order of the sections.
        const QStringList notes = importDiagnostics({section(QStringLiteral("0+000"), QStringLiteral("0/1;1/1")),
                                                     section(QStringLiteral("0+025"), QStringLiteral("0/1")),
                                                     section(QStringLiteral("0+050"), QStringLiteral("0/1;0/1"))});
        QCOMPARE(notes, (QStringList{"section \"0+025\": one point; a section needs two or more",
                                     "section \"0+050\" point 2: duplicate offset 0.000 (point 1 has the same offset "
                                     "and elevation)"}));
    }

    // A long saw-tooth: every inner point is a spike. The range of the other
    // points is found without a pass over them for each point.
    void sawTooth()
    {
        SectionPoints pts;
        // Points with an even index lie at 0 and those with an odd index at 1000, one unit of
        // offset apart.
        for (int i = 0; i < 200000; ++i)
            pts.append({double(i), i % 2 ? 1000.0 : 0.0, 0.0});
        SectionLine line(QStringLiteral("saw"));
        line.addPoints(pts);
        const QStringList notes = importDiagnostics({line});
        // The two ends have one neighbour each and are no spikes, so 200000 points give 199998
        // notes.
        QCOMPARE(notes.size(), pts.size() - 2);
        // Point 199999 has index 199998, which is even, hence elevation 0 between two points at
        // 1000.
        QCOMPARE(notes.last(), QStringLiteral("section \"saw\" point 199999: isolated spike: elevation 0.000 "
                                              "between 1000.000 and 1000.000"));
    }
};

// No application object is made, as the checks touch only strings and section data. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestImportDiagnostics)
#include "tst_importdiagnostics.moc"
