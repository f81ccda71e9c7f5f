// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the section table quickly: blocks added and sections written with
// the table's shortcuts (fresh cells sharing their attributes, the lighter
// look of added blocks given at once, one notification per fill) leave every
// cell exactly as the general way does, cell by cell, on items the table did
// not make; and a fill that changes something says so once.
#include "table/inputtable.h"

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define VG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VG_ASAN 1
#endif
#endif
#ifdef VG_ASAN
// From the sanitizer's allocator interface, whose header not every compiler ships.
extern "C" int __sanitizer_get_ownership(const volatile void *p);
#endif

using namespace vg;

Q_DECLARE_METATYPE(std::function<void(vg::InputTableWidget *, QLineEdit *)>)
Q_DECLARE_METATYPE(QTableWidgetItem *)

namespace {

SectionList sections(int count, int points)
{
    SectionList list;
    for (int k = 0; k < count; ++k) {
        SectionPoints pts;
        for (int i = 0; i < points; ++i)
            pts.append(SectionPoint{-10.0 + 2.5 * i, 100.0 + 0.125 * ((i * 7 + k) % 11), 0.0});
        list.append(CrossSection(k, QStringLiteral("0+%1").arg(25 * k), PaperPos{4.0 + k, 8.0, 0.0}, pts));
    }
    return list;
}

/// Every cell as text: flags and every role it holds.
QStringList cellsOf(const QTableWidget &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            const QTableWidgetItem *it = t.item(r, c);
            if (!it) {
                out << QStringLiteral("%1,%2 none").arg(r).arg(c);
                continue;
            }
            QString cell = QStringLiteral("%1,%2 flags %3").arg(r).arg(c).arg(int(it->flags()));
            for (int role = 0; role <= Qt::StatusTipRole + 10; ++role) { // every standard role
                const QVariant v = it->data(role);
                if (!v.isValid())
                    continue;
                if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
                    const QBrush b = qvariant_cast<QBrush>(v);
                    cell += QStringLiteral(" %1=brush %2 %3").arg(role).arg(int(b.style())).arg(b.color().name());
                } else {
                    cell += QStringLiteral(" %1=%2").arg(role).arg(v.toString());
                }
            }
            out << cell;
        }
    }
    return out;
}

/// A table whose cells are plain items the table did not make, with the
/// attributes given cell by cell: the general way.
void plainCells(InputTableWidget *t, int blocks)
{
    t->setRowCount(blocks * InputTableWidget::BlockRows);
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            t->setItem(r, c, new QTableWidgetItem);
    t->resetAttributesAllCells();
}

/// Changes a few cells as other code may: a colour, flags and an alignment
/// set on them, and a text.
void touchCells(InputTableWidget *t)
{
    t->item(5, 3)->setBackground(Qt::red);                 // a separator
    t->item(1, 7)->setFlags(t->item(1, 7)->flags() | Qt::ItemIsEditable); // a grey paper cell
    t->item(3, 2)->setTextAlignment(Qt::AlignLeft);        // an offset
    t->item(11, 0)->setText(QStringLiteral("x"));          // another separator
    t->item(7, 9)->setBackground(QColor(245, 245, 245));   // a grey paper cell, as it is
}

} // namespace

class TestTableFill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<QTableWidgetItem *>(); }

    void init()
    {
        m_stack = std::make_unique<QUndoStack>();
        m_field = std::make_unique<QLineEdit>(QStringLiteral("0"));
        m_fast = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
        m_general = std::make_unique<InputTableWidget>(m_stack.get(), 1.0);
        // Forty columns show all there is to see, and quickly.
        m_fast->setColumnCount(40);
        m_general->setColumnCount(40);
    }
    void cleanup()
    {
        m_fast.reset();
        m_general.reset();
        m_stack.reset();
    }

    void sameCellsAsTheGeneralWay_data()
    {
        using Step = std::function<void(InputTableWidget *, QLineEdit *)>;
        QTest::addColumn<Step>("fast");
        QTest::addColumn<Step>("general");
        const SectionList four = sections(4, 30);

        QTest::newRow("blocks added")
            << Step([](InputTableWidget *t, QLineEdit *f) {
                   t->setRowCount(0);
                   t->addRows(f, 4);
               })
            << Step([](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 4);
                   t->lightenAddedBlocksFrom(0);
               });
        QTest::newRow("blocks added after others")
            << Step([](InputTableWidget *t, QLineEdit *f) { t->addRows(f, 3); })
            << Step([](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 9);
                   t->lightenAddedBlocksFrom(6 * InputTableWidget::BlockRows);
               });
        QTest::newRow("sections written into added blocks")
            << Step([four](InputTableWidget *t, QLineEdit *f) {
                   t->setRowCount(0);
                   t->addRows(f, 4);
                   t->setAllSections(four);
               })
            << Step([four](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 4);
                   t->lightenAddedBlocksFrom(0);
                   t->setAllSections(four);
               });
        QTest::newRow("cells changed before the sections are written")
            << Step([four](InputTableWidget *t, QLineEdit *f) {
                   t->setRowCount(0);
                   t->addRows(f, 4);
                   touchCells(t);
                   t->setAllSections(four);
               })
            << Step([four](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 4);
                   t->lightenAddedBlocksFrom(0);
                   touchCells(t);
                   t->setAllSections(four);
               });
        QTest::newRow("changed cells lightened")
            << Step([](InputTableWidget *t, QLineEdit *) {
                   t->freshItemsFrom(0);
                   touchCells(t);
                   t->lightenAddedBlocksFrom(0);
               })
            << Step([](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 6);
                   touchCells(t);
                   t->lightenAddedBlocksFrom(0);
               });
        QTest::newRow("attributes given again")
            << Step([](InputTableWidget *t, QLineEdit *f) {
                   t->addRows(f, 2);
                   touchCells(t);
                   t->resetAttributesAllCells();
               })
            << Step([](InputTableWidget *t, QLineEdit *) {
                   plainCells(t, 8);
                   t->lightenAddedBlocksFrom(6 * InputTableWidget::BlockRows);
                   touchCells(t);
                   t->resetAttributesAllCells();
               });
    }
    void sameCellsAsTheGeneralWay()
    {
        using Step = std::function<void(InputTableWidget *, QLineEdit *)>;
        QFETCH(Step, fast);
        QFETCH(Step, general);
        fast(m_fast.get(), m_field.get());
        general(m_general.get(), m_field.get());
        const QStringList a = cellsOf(*m_fast), b = cellsOf(*m_general);
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                QFAIL(qPrintable(QStringLiteral("%1\ninstead of\n%2").arg(a[i], b[i])));
    }

    void aFillSaysSoOnce()
    {
        QSignalSpy changed(m_fast.get(), &QTableWidget::itemChanged);
        m_fast->setRowCount(0);
        m_fast->addRows(m_field.get(), 3);
        QCOMPARE(changed.count(), 1);
        m_fast->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 2);
        // The same sections again change nothing: no word of it.
        m_fast->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 2);
        // Only the grey of the separators changes back.
        m_fast->lightenAddedBlocksFrom(0);
        QCOMPARE(changed.count(), 3);
        m_fast->setAllSections(sections(3, 10));
        QCOMPARE(changed.count(), 4);
    }

    void cellsAreHeapBlocksUnderTheSanitizer()
    {
#ifdef VG_ASAN
        // Each cell a block of its own, wherever it was made: a cell never
        // deleted must show as a leak, and one used after its delete must be
        // caught, however soon its memory would serve again.
        m_fast->setRowCount(0);
        m_fast->addRows(m_field.get(), 2);
        m_fast->setAllSections(sections(1, 5));
        m_fast->freshItemsFrom(InputTableWidget::BlockRows);
        delete m_fast->takeItem(3, 7);
        m_fast->setCellText(3, 7, QStringLiteral("1.5"));
        for (int r = 0; r < m_fast->rowCount(); ++r)
            for (int c = 0; c < m_fast->columnCount(); ++c)
                if (!__sanitizer_get_ownership(m_fast->item(r, c)))
                    QFAIL(qPrintable(QStringLiteral("cell %1, %2 is not a heap block of its own").arg(r).arg(c)));
#else
        QSKIP("only the address sanitizer tells heap blocks apart");
#endif
    }

private:
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<QLineEdit> m_field;
    std::unique_ptr<InputTableWidget> m_fast;
    std::unique_ptr<InputTableWidget> m_general;
};

QTEST_MAIN(TestTableFill)
#include "tst_tablefill.moc"
