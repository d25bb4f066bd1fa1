// SPDX-License-Identifier: BSD-3-Clause
// What assistive technology finds of a panel: every row of a long one, whether or not it has
// been in view, once assistive technology is active, and rows as they change at run time.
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

// The names in the accessible tree below node; shownOnly leaves out the nodes marked invisible.
void collectNames(
    QAccessibleInterface* node, QSet<QString>* names, bool shownOnly = false, int depth = 0)
{
    if (!node || depth > 12 || (shownOnly && node->state().invisible))
        return;
    names->insert(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, shownOnly, depth + 1);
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

    // The tree follows a caption changed at run time and a field hidden and shown again.
    void treeFollowsRunTimeChanges()
    {
        setPlatformAccessibility(true);
        QWidget window;
        auto* panel = new FormPanel(&window);
        QVERIFY(panel->addInteger(QStringLiteral("a"), QStringLiteral("Level"), 1, 0, 10));
        QVERIFY(panel->addInteger(QStringLiteral("b"), QStringLiteral("Gain"), 1, 0, 10));
        window.resize(400, 300);
        panel->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto names = [panel] {
            QSet<QString> found;
            collectNames(QAccessible::queryAccessibleInterface(panel), &found, true);
            return found;
        };
        QVERIFY(names().contains(QStringLiteral("Level")));

        QVERIFY(panel->setCaption(QStringLiteral("a"), QStringLiteral("Output level")));
        QVERIFY(names().contains(QStringLiteral("Output level")));
        QVERIFY(!names().contains(QStringLiteral("Level")));
        QVERIFY(panel->setVisible(QStringLiteral("b"), false));
        QVERIFY(!names().contains(QStringLiteral("Gain")));
        QVERIFY(panel->setVisible(QStringLiteral("b"), true));
        QVERIFY(names().contains(QStringLiteral("Gain")));
    }
};

QTEST_MAIN(tst_FormAccessibility)
#include "tst_formaccessibility.moc"
