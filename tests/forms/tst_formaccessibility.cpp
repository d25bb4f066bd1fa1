// SPDX-License-Identifier: BSD-3-Clause
// What assistive technology finds of a long panel: every row, whether or not it has been in
// view, once assistive technology is active.
#include <tessel/formpanel.h>

#include <QtGui/QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using namespace tesselforms;

namespace {

// The offscreen platform switches accessibility on only through its own platform object.
void setPlatformAccessibility(bool on)
{
    if (QPlatformAccessibility* pa = QGuiApplicationPrivate::platformIntegration()->accessibility())
        pa->setActive(on);
}

// The names in the accessible tree below node.
void collectNames(QAccessibleInterface* node, QSet<QString>* names, int depth = 0)
{
    if (!node || depth > 12)
        return;
    names->insert(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, depth + 1);
}

} // namespace

class tst_FormAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setPlatformAccessibility(false); }

    void everyRowInTheTree_data()
    {
        QTest::addColumn<bool>("activeBeforeShown");
        QTest::newRow("active before the panel is shown") << true;
        QTest::newRow("active once the panel is shown") << false;
    }
    void everyRowInTheTree()
    {
        QFETCH(bool, activeBeforeShown);
        if (activeBeforeShown)
            setPlatformAccessibility(true);
        QWidget window;
        auto* panel = new FormPanel(&window);
        for (int i = 0; i < 1000; ++i)
            QVERIFY(panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("Row %1").arg(i), i, 0, 100000));
        window.resize(400, 300);
        panel->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        setPlatformAccessibility(true);
        QVERIFY(QAccessible::isActive());
        QSet<QString> names;
        collectNames(QAccessible::queryAccessibleInterface(panel), &names);
        for (const int row : {0, 500, 999})
            QVERIFY2(names.contains(QStringLiteral("Row %1").arg(row)),
                qPrintable(QString::number(row)));
    }
};

QTEST_MAIN(tst_FormAccessibility)
#include "tst_formaccessibility.moc"
