// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/entities.h"
#include "drawing/resources.h"

#include <QtTest>

using namespace vg;

class TestEntities : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textDefaults()
    {
        const TextDCEntity t;
        QCOMPARE(t.entityname, QStringLiteral("Text"));
        QCOMPARE(t.hozalignment, Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(t.acadhvalign, QStringLiteral("MIDDLE_RIGHT"));
        QCOMPARE(t.acadtextstyle, QStringLiteral("STANDARD"));
        QCOMPARE(t.acadtextheight, 0.2);
        QCOMPARE(t.acadtextwidth, 1.0);
        QCOMPARE(t.height, 2.0);
        QCOMPARE(t.weight, 25);
        QCOMPARE(t.stretch, 100);
        QCOMPARE(t.facename, QStringLiteral("ARIAL"));
        QVERIFY(!t.startinsert);
        // Screen and CAD attributes are independent of each other.
        TextDCEntity u;
        u.hozalignment = Qt::AlignRight;
        QCOMPARE(u.acadhvalign, QStringLiteral("MIDDLE_RIGHT"));
    }

    void otherDefaults()
    {
        const LineDCEntity l;
        QCOMPARE(l.entityname, QStringLiteral("Line"));
        QCOMPARE(l.acadltype, QStringLiteral("CONTINUOUS"));
        QCOMPARE(l.lineweight, 0.25);
        QVERIFY(l.data.isEmpty());
        const PolylineDCEntity p;
        QCOMPARE(p.entityname, QStringLiteral("Polyline"));
        QVERIFY(p.canfill);
        QVERIFY(!p.closed);
        const PolygonPathDCEntity g;
        QCOMPARE(g.entityname, QStringLiteral("PolygonPath"));
        QVERIFY(g.closed && g.canfill);
        QCOMPARE(g.area.surveysign, 1);
        QCOMPARE(g.area.area, 0.0);
        const PolylinePathDCEntity pp;
        QCOMPARE(pp.entityname, QStringLiteral("PolylinePath"));
    }

    void tags()
    {
        DCEntityList list{std::monostate{}, TextDCEntity{}, PolylineDCEntity{}, LineDCEntity{}};
        QVERIFY(entityTag(list[0]).isEmpty());
        QCOMPARE(entityTag(list[1]), QStringLiteral("Text"));
        QCOMPARE(entityTag(list[2]), QStringLiteral("Polyline"));
        QCOMPARE(entityTag(list[3]), QStringLiteral("Line"));
    }

    void constants()
    {
        QCOMPARE(GRID_FCOLOR, QColor(Qt::gray));
        QCOMPARE(FILL_BCOLOR.alpha(), 100);
        QCOMPARE(int(acRed), 1);
        QCOMPARE(int(acGray), 9);
        QCOMPARE(int(dashDotDotLine), int(Qt::DashDotDotLine));
        QCOMPARE(int(acVerticalAlignmentTop), 2);
    }
};

QTEST_GUILESS_MAIN(TestEntities)
#include "tst_entities.moc"
