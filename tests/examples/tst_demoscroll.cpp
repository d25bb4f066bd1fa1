// SPDX-License-Identifier: BSD-3-Clause
// The demo's panel far taller than 16-bit coordinates: after scrolls of any size, up and down, a
// click activates the field under the pointer.
#include "notifications.h"
#include "panel.h"
#include "parametermodel.h"
#include "rowlayout.h"
#include "rows.h"
#include "signalgenerator.h"

#include <customnumedit.h>

#include <QtTest/QtTest>

class tst_demoScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickAfterScrolling();
};

void tst_demoScroll::clickAfterScrolling()
{
    ParameterModel model;
    Notifications notes;
    RowContext context {model, notes};
    SignalGenerator::defineParameters(model, 5000);
    RowLayout::measure(QApplication::font(), model);
    Panel panel(context, 1);
    SignalGenerator::buildPanel(panel);
    panel.resize(panel.sizeHint().width(), 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.contentSize().height() > 2 * 32767);

    // Far down, a row back, one row on, the last, the first, and back to the middle: rows far
    // from where they were painted last, and rows that were parked at either edge.
    const QByteArrayList keys {"channel04000", "channel03990", "channel03991", "channel05000",
        "frequency", "channel02500"};
    for (const QByteArray& key : keys) {
        const int id = model.find(key);
        Row* row = panel.rowOf(id);
        QVERIFY(row);
        panel.setScrollOffset(row->contentArea().top() - 150);
        QCoreApplication::processEvents();
        const ts_geometry& g = row->tsGeometry();
        const QRect value = row->element(QStringLiteral("value"))->geometry().translated(g.x, g.y);
        QVERIFY2(panel.rect().contains(value), key.constData());
        QTest::mouseClick(&panel, Qt::LeftButton, {}, value.center());
        QVERIFY2(row->activeNumEdit(), key.constData());
    }
}

QTEST_MAIN(tst_demoScroll)
#include "tst_demoscroll.moc"
