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

class tst_demoEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedFrequency_data();
    void typedFrequency();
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
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    SignalGenerator::defineParameters(model, 1);
    RowLayout::measure(QApplication::font(), model);
    Panel panel(context, 1);
    SignalGenerator::buildPanel(panel);
    panel.resize(panel.sizeHint());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const int id = model.find("frequency");
    Row* row = panel.rowOf(id);
    QVERIFY(row);
    QVERIFY(row->parentContainer()->activateTse(
        row->element(QStringLiteral("value")), tesselContainer::atMouse));
    customNumEdit* edit = row->activeNumEdit();
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QSignalSpy hints(&notes, &Notifications::hintChanged);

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

QTEST_MAIN(tst_demoEntry)
#include "tst_demoentry.moc"
