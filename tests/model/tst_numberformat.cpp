// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numberformat.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace vg;

class TestNumberFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("station") << 550.0 << "550.0";
        QTest::newRow("ten thousand") << 10000.0 << "10000.0";
        QTest::newRow("fraction") << 5.5 << "5.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("sum not exact") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("small exponent") << 0.00001 << "1e-05";
        QTest::newRow("small mantissa") << 1.5e-07 << "1.5e-07";
        QTest::newRow("large fixed") << 1e15 << "1000000000000000.0";
        QTest::newRow("large exponent") << 1e16 << "1e+16";
        QTest::newRow("negative") << -12.345 << "-12.345";
        QTest::newRow("centimetres") << 12.35 << "12.35";
    }

    void shortest()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortestReal(value), text);
        double back = 0;
        QVERIFY(parseReal(text, &back));
        QCOMPARE(back, value);
    }

    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow(".1f") << 2.25 << 1 << 0 << "2.2"; // the exact binary value rounds half to even
        QTest::newRow(".2F") << 12.345 << 2 << 0 << "12.35";
        QTest::newRow(".3f") << -2.5 << 3 << 0 << "-2.500";
        QTest::newRow(".3f small negative") << -0.0004 << 3 << 0 << "-0.000";
        QTest::newRow("4.1f") << 5.0 << 1 << 4 << " 5.0";
        QTest::newRow("7.3f") << 0.0 << 3 << 7 << "  0.000";
        QTest::newRow("6.1f") << -12.34 << 1 << 6 << " -12.3";
        QTest::newRow("4.2f wider") << 123.456 << 2 << 4 << "123.46";
    }

    void fixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(formatFixed(value, decimals, width), text);
    }

    void upperCaseSpecials()
    {
        QCOMPARE(formatFixedUpper(std::numeric_limits<double>::infinity(), 2), QStringLiteral("INF"));
        QCOMPARE(formatFixed(std::numeric_limits<double>::infinity(), 2), QStringLiteral("inf"));
        QCOMPARE(formatFixedUpper(1.005, 2), formatFixed(1.005, 2));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("integral") << "12" << true << 12.0;
        QTest::newRow("blanks") << "  -3.5 " << true << -3.5;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("exponent") << "1e-05" << true << 1e-05;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing text") << "12m" << false << 0.0;
        QTest::newRow("two signs") << "+-1" << false << 0.0;
        QTest::newRow("thai digits") << "๑๒" << false << 0.0;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(parseReal(text, &v), ok);
        if (ok)
            QCOMPARE(v, value);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
