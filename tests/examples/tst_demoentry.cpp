// SPDX-License-Identifier: BSD-3-Clause
// Entries typed into the demo's numeric fields: what was typed is stored, or refused with the
// reason on the status line; never clamped or rounded.
#include "notifications.h"
#include "panel.h"
#include "parametermodel.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <customnumedit.h>

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// The demo's panel with one generated row, shown.
struct DemoPanel
{
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    std::unique_ptr<Panel> panel;

    bool open()
    {
        SignalGenerator::defineParameters(model, 1);
        RowLayout::measure(QApplication::font(), model);
        panel = std::make_unique<Panel>(context, 1);
        SignalGenerator::buildPanel(*panel);
        panel->resize(panel->sizeHint());
        panel->show();
        return QTest::qWaitForWindowExposed(panel.get());
    }
    // Activates the element of the parameter's row, by its role.
    Row* activate(int id, const QString& role)
    {
        Row* row = panel->rowOf(id);
        if (!row
            || !row->parentContainer()->activateTse(row->element(role), tesselContainer::atMouse))
            return nullptr;
        return row;
    }
};

} // namespace

class tst_demoEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedFrequency_data();
    void typedFrequency();
    void stepArrows_data();
    void stepArrows();
};

void tst_demoEntry::typedFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("status");

    QTest::newRow("in range") << "2500.5" << 2500.5 << "Frequency, input mode 2";
    QTest::newRow("above the maximum")
        << "6001" << 1000.0 << "Frequency: 6001 MHz is above the maximum 6000.000000 MHz";
    QTest::newRow("below the minimum")
        << "-5" << 1000.0 << "Frequency: -5 MHz is below the minimum 0.009000 MHz";
    QTest::newRow("finer than the field")
        << "1.0000001" << 1000.0 << "Frequency: 1.0000001 MHz has more than 6 decimals";
}

void tst_demoEntry::typedFrequency()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, status);
    DemoPanel demo;
    QVERIFY(demo.open());
    ParameterModel& model = demo.model;
    const int id = model.find("frequency");
    Row* row = demo.activate(id, QStringLiteral("value"));
    QVERIFY(row);
    customNumEdit* edit = row->activeNumEdit();
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QSignalSpy hints(&demo.notes, &Notifications::hintChanged);

    QTest::keyClicks(edit, typed);
    // Typed, the entry keeps the keyboard until Return or Esc, as the status line says.
    QVERIFY(!hints.isEmpty());
    QVERIFY2(hints.last().at(0).toString().contains(QLatin1String("entry typed")),
        qPrintable(hints.last().at(0).toString()));
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(model.at(id).value, stored);
    QVERIFY2(hints.last().at(0).toString().startsWith(status),
        qPrintable(hints.last().at(0).toString()));
}

void tst_demoEntry::stepArrows_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("status"); // empty: no refusal

    QTest::newRow("up") << 1000.0 << ">" << 1001.0 << QString();
    QTest::newRow("down") << 1000.0 << "<" << 999.0 << QString();
    QTest::newRow("up beyond the maximum")
        << 5999.5 << ">" << 5999.5
        << "Frequency: a step up would go above the maximum 6000.000000 MHz; the stored value "
           "stays.";
    QTest::newRow("down beyond the minimum")
        << 0.5 << "<" << 0.5
        << "Frequency: a step down would go below the minimum 0.009000 MHz; the stored value "
           "stays.";
}

// The arrows beside the frequency step it by the frequency step: a step that would leave the
// range is refused with the reason, never clamped to the bound.
void tst_demoEntry::stepArrows()
{
    QFETCH(double, start);
    QFETCH(QString, arrow);
    QFETCH(double, stored);
    QFETCH(QString, status);
    DemoPanel demo;
    QVERIFY(demo.open());
    const int id = demo.model.find("frequency");
    demo.model.setNumber(id, start);
    QCOMPARE(demo.model.at(id).value, start);
    Row* row = demo.activate(id, arrow);
    QVERIFY(row);
    QToolButton* button = row->activeToolButton();
    QVERIFY(button);
    QSignalSpy hints(&demo.notes, &Notifications::hintChanged);

    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(demo.model.at(id).value, stored);
    if (status.isEmpty()) {
        for (const QList<QVariant>& hint : hints)
            QVERIFY2(!hint.at(0).toString().contains(QLatin1String("stays")),
                qPrintable(hint.at(0).toString()));
    } else {
        QVERIFY(!hints.isEmpty());
        QCOMPARE(hints.last().at(0).toString(), status);
    }
}

QTEST_MAIN(tst_demoEntry)
#include "tst_demoentry.moc"
