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

// The deepest node under a point in screen coordinates, asking each node for its child there.
QAccessibleInterface* deepestAt(QAccessibleInterface* node, const QPoint& p)
{
    for (int depth = 0; node && depth < 12; ++depth) {
        QAccessibleInterface* child = node->childAt(p.x(), p.y());
        if (!child)
            return node;
        node = child;
    }
    return node;
}

// Every node below: each child names its parent, and none appears twice.
void checkLinks(QAccessibleInterface* node, QSet<QAccessibleInterface*>& seen, int depth = 0)
{
    for (int i = 0; i < node->childCount() && depth < 12; ++i) {
        QAccessibleInterface* c = node->child(i);
        QVERIFY(c);
        QCOMPARE(c->parent(), node);
        QVERIFY2(!seen.contains(c), qPrintable(c->text(QAccessible::Name)));
        seen.insert(c);
        checkLinks(c, seen, depth + 1);
        if (QTest::currentTestFailed())
            return;
    }
}

// A panel of 1000 integer rows, shown and scrolled to the middle of its content.
struct LongPanel
{
    QWidget window;
    FormPanel* panel = new FormPanel(&window);

    LongPanel()
    {
        for (int i = 0; i < 1000; ++i)
            panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("Row %1").arg(i), i, 0, 100000);
        window.resize(400, 300);
        panel->resize(window.size());
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        setPlatformAccessibility(true);
        panel->setScrollOffset(panel->contentSize().height() / 2);
        return QAccessible::isActive();
    }

    // The row nearest the middle of the view.
    QString middleKey()
    {
        const QPoint middle = panel->rect().center();
        QString best;
        int distance = INT_MAX;
        for (const QString& key : panel->keys()) {
            const QRect r = panel->fieldRect(key);
            if (r.isEmpty() || !panel->rect().contains(r))
                continue;
            const int d = qAbs(r.center().y() - middle.y());
            if (d < distance) {
                distance = d;
                best = key;
            }
        }
        return best;
    }
};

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

    void rectanglesAndHitsInTheMiddle_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("painted field") << false;
        QTest::newRow("live field") << true;
    }
    void rectanglesAndHitsInTheMiddle()
    {
        QFETCH(bool, live);

        // Given a long panel scrolled to its middle, where every chunk of rows has its own widget
        LongPanel p;
        QVERIFY(p.show());
        const QString key = p.middleKey();
        QVERIFY(!key.isEmpty());
        if (live)
            QVERIFY(p.panel->activate(key));
        const QRect field = p.panel->fieldRect(key);
        const QRect onScreen(p.panel->mapToGlobal(field.topLeft()), field.size());
        const QString caption = QStringLiteral("Row %1").arg(key.mid(1));

        // When assistive technology asks for the node under the field's centre
        QAccessibleInterface* node
            = deepestAt(QAccessible::queryAccessibleInterface(p.panel), onScreen.center());

        // Then it finds the field where it is shown, named by its caption, in its row
        QVERIFY(node);
        if (live) {
            // The live editor inside the frame that stands for the field
            QCOMPARE(node->object(), QApplication::focusWidget());
            node = node->parent();
        }
        QCOMPARE(node->text(QAccessible::Name), caption);
        QCOMPARE(node->rect(), onScreen);
        QCOMPARE(node->text(QAccessible::Value), key.mid(1));
        QVERIFY(node->actionInterface());
        QVERIFY(!node->actionInterface()->actionNames().isEmpty());
        QCOMPARE(node->parent()->role(), QAccessible::Grouping);
        QCOMPARE(node->parent()->text(QAccessible::Name), caption);
    }

    void liveFieldHangsOffItsRow()
    {
        // Given a long panel with a live field in the middle
        LongPanel p;
        QVERIFY(p.show());
        const QString key = p.middleKey();
        QVERIFY(p.panel->activate(key));

        // Then the tree holds every node once, under the parent it names, and the live editor
        // is found under its row, not under the widget of the rows' chunk
        QSet<QAccessibleInterface*> seen;
        checkLinks(QAccessible::queryAccessibleInterface(p.panel), seen);
        QAccessibleInterface* editor
            = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(seen.contains(editor));
        QCOMPARE(editor->parent()->parent()->text(QAccessible::Name),
            QStringLiteral("Row %1").arg(key.mid(1)));
    }
};

QTEST_MAIN(tst_FormAccessibility)
#include "tst_formaccessibility.moc"
