// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include "widgets/customtoolbutton.h"

#include <messageservice.h>

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyleFactory>

namespace {

const int defaultFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;

// Paints onto white with no render flags, so the widget's window background and children are left
// out. The control and the toolkit's button go through the same steps, which makes a
// pixel-for-pixel comparison meaningful.
QImage renderOf(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w.render(&image, QPoint(), QRegion(), {});
    return image;
}

// The toolkit's own tool button of the size; with flags the caption is drawn with them
// instead of by the style.
QImage styledToolButton(QSize size, const QString& text, int flags = -1)
{
    QToolButton b;
    b.resize(size);
    // The default of -1 stands for no flags: the caption is set and the style draws it. Otherwise
    // the button is rendered without a caption, and the text is painted over it below in the
    // button's own font and text colour.
    if (flags < 0)
        b.setText(text);
    QImage image = renderOf(b);
    if (flags >= 0) {
        QPainter p(&image);
        p.setFont(b.font());
        p.setPen(b.palette().color(QPalette::ButtonText));
        p.drawText(QRect(QPoint(), size), flags, text);
    }
    return image;
}

// One control in a panel with tool button elements: three grouped ones with ids 0 to 2 and a
// plain one with id 0.
struct Panel : ButtonGroupPanel
{
    tse* plain;
    QStringList messages;
    MessageBoxRecorder recorder {messages};

    Panel() : ButtonGroupPanel(tse::tsToolButton, QRect(0, 0, 400, 30))
    {
        plain = c.add(tse::tsToolButton, 300, 0, 100, 30);
        ready();
    }

    // Null when the activation is refused or the live widget is not a customToolButton, so callers
    // check the pointer before using it.
    customToolButton* activate(tse* e)
    {
        return panel.activateTse(e, tesselContainer::atMouse)
            ? qobject_cast<customToolButton*>(c.activeToolButton())
            : nullptr;
    }
};

} // namespace

// Buttons come from two sources: some tests construct one directly and never show a window, the
// others take the live widget that the container makes on activation. Tests that look at the frame
// or the activation state need the second kind.
class tst_customToolButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pressOutsideGroupCallsOwner();
    void pressOnGroupMemberSelectsThroughOwner();
    void remoteGuard_data();
    void remoteGuard();
    void remoteKeys_data();
    void remoteKeys();
    void refusedClickOnGroupMemberReverts();
    void nestedPressIsDropped();
    void returnPressesButtonThatIsOff();
    void returnOnSelectedMemberLeavesGroup();
    void escapeLeavesGroupAndReachesToolkit_data();
    void escapeLeavesGroupAndReachesToolkit();
    void captionDrawing_data();
    void captionDrawing();
    void textFlagsAlwaysUnclipped_data();
    void textFlagsAlwaysUnclipped();
    void paintingInstance();
};

// One fixed style, whatever the platform's default, for the image comparisons and for the
// toolkit's button they are compared with.
void tst_customToolButton::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
}

void tst_customToolButton::init()
{
    restoreLocalOperation();
}

void tst_customToolButton::cleanup()
{
    restoreLocalOperation();
    // A global that outlasts the panel on a test's stack; cleared so that the next test does not
    // start with a pointer left by this one.
    g_pFocusAttrs = nullptr;
}

// The element stands outside a group, so the press goes to the owner as a value report of 1, with
// neither the signal nor a tsUpdate entry.
void tst_customToolButton::pressOutsideGroupCallsOwner()
{
    Panel f;
    customToolButton b(&f.panel, &f.c, f.plain);
    QSignalSpy activated(&b, &customToolButton::activated);

    b.click();

    QCOMPARE(f.valueReports(), QStringList {QStringLiteral("ctlEvtInt(A,1)")});
    QCOMPARE(activated.count(), 0);
    QVERIFY(f.log.filtered({QStringLiteral("tsUpdate")}).isEmpty());
}

void tst_customToolButton::pressOnGroupMemberSelectsThroughOwner()
{
    Panel f;
    // With the plain button grouped too, elements 0 to 3 form one run.
    f.plain->setGroup(true);
    QByteArrayList entries {"a", "b", "c", "d"};
    f.c.updateEnumParams(0, &entries);
    f.c.updateEnumSelect(0);
    customToolButton b(&f.panel, &f.c, f.plain);
    b.setCheckable(true);
    QSignalSpy activated(&b, &customToolButton::activated);
    f.log.clear();

    b.click();

    // The plain button had id 0 while it stood alone; in the run of four it is the last and has id
    // 3, which is also what the signal carries.
    QCOMPARE(f.plain->buttonID(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!f.members[i]->buttonOnChecked());
    QVERIFY(f.plain->buttonOnChecked());
    QVERIFY(b.isChecked());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 3);
    QVERIFY(f.valueReports().isEmpty());
}

// The button is operable when inRemote is false or remoteUpdate is true; remoteUpdate makes no
// difference locally.
void tst_customToolButton::remoteGuard_data()
{
    QTest::addColumn<bool>("inRemote");
    QTest::addColumn<bool>("remoteUpdate");
    QTest::addColumn<bool>("operable");
    QTest::newRow("local") << false << false << true;
    QTest::newRow("local, remote update set") << false << true << true;
    QTest::newRow("remote with remote update") << true << true << true;
    QTest::newRow("remote") << true << false << false;
}

void tst_customToolButton::remoteGuard()
{
    QFETCH(bool, inRemote);
    QFETCH(bool, remoteUpdate);
    QFETCH(bool, operable);
    Panel f;
    customToolButton b(&f.panel, &f.c, f.plain);
    MessageService::setInRemote(inRemote);
    MessageService::setRemoteUpdate(remoteUpdate);

    b.click();
    QTest::keyClick(&b, Qt::Key_Return);

    if (operable) {
        // The click reports at once, while the press that Return starts may come after the event
        // loop has run; the check therefore waits for the second report.
        QTRY_COMPARE(f.valueReports().size(), 2);
        QVERIFY(f.messages.isEmpty());
    } else {
        // One message for the click and one for the key; the key's click never happens.
        QCOMPARE(f.messages,
            (QStringList {QStringLiteral("...remote..."), QStringLiteral("...remote...")}));
        QVERIFY(f.valueReports().isEmpty());
    }
}

// A checkable button toggles itself on click(), so after a refusal it would stay on while its
// element is off unless it is set back.
void tst_customToolButton::refusedClickOnGroupMemberReverts()
{
    // Given the live widget of an unselected member of the group, under remote operation
    Panel f;
    customToolButton* b = f.activate(f.members[1]);
    QVERIFY(b);
    QVERIFY(b->isCheckable());
    QVERIFY(!b->isChecked());
    MessageService::setInRemote(true);

    // When it is clicked
    b->click();

    // Then the click is refused once and the button shows the element's state again
    QCOMPARE(f.messages, QStringList {QStringLiteral("...remote...")});
    QVERIFY(!b->isChecked());
    QVERIFY(!f.members[1]->buttonOnChecked());
}

void tst_customToolButton::remoteKeys_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("passedOn");
    QTest::newRow("refused") << false << QStringList {QStringLiteral("...remote...")}
                             << QList<int> {};
    QTest::newRow("allowed, handled by the toolkit only")
        << true << QStringList {} << QList<int> {Qt::Key_Escape};
}

// Locally Escape leaves the group, as the Escape test below shows. Under remote operation the
// button stays active in both rows and the state stays 3; permission decides whether the toolkit
// sees the key and lets it travel on to the frame.
void tst_customToolButton::remoteKeys()
{
    QFETCH(bool, allowed);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, passedOn);
    Panel f;
    f.members[0]->setButtonOnChecked(true);
    QVERIFY(f.show());
    customToolButton* b = f.activate(f.members[0]);
    QVERIFY(b);
    KeyCounter frameKeys(f.c.activeFrame());
    enterRemoteControl(allowed);

    QTest::keyClick(b, Qt::Key_Escape);

    QCOMPARE(f.messages, messages);
    QCOMPARE(f.c.groupSharedAttrs()->activationState, 3);
    QCOMPARE(f.c.activeToolButton(), b);
    QCOMPARE(frameKeys.keys, passedOn);
}

void tst_customToolButton::nestedPressIsDropped()
{
    Panel f;
    customToolButton b(&f.panel, &f.c, f.plain);
    int nested = 0;
    // The owner's handler clicks again from within the first report. The counter limits that to
    // one nested click, so that a missing guard would show as two reports instead of endless
    // recursion.
    f.c.onInt = [&](int) {
        if (nested++ == 0)
            b.click();
    };

    b.click();
    QCOMPARE(f.valueReports().size(), 1);
    // The guard has to be lifted after the outer press: a later click is reported again.
    b.click();

    QCOMPARE(f.valueReports().size(), 2);
}

// Return on an unselected member selects it and stays in the group: the signal carries id 1 and
// the state stays 3. On the selected member, in the next test, it leaves the group.
void tst_customToolButton::returnPressesButtonThatIsOff()
{
    Panel f;
    QVERIFY(f.show());
    customToolButton* b = f.activate(f.members[1]);
    QVERIFY(b);
    QVERIFY(b->isCheckable());
    QVERIFY(!b->isChecked());
    QSignalSpy activated(b, &customToolButton::activated);
    f.log.clear();

    QTest::keyClick(b, Qt::Key_Return);

    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QVERIFY(b->isChecked());
    QCOMPARE(f.c.groupSharedAttrs()->activationState, 3);
}

void tst_customToolButton::returnOnSelectedMemberLeavesGroup()
{
    Panel f;
    f.members[2]->setButtonOnChecked(true);
    QVERIFY(f.show());
    customToolButton* b = f.activate(f.members[2]);
    QVERIFY(b);
    QVERIFY(b->isChecked());
    QPointer<QFrame> frame = f.c.activeFrame();
    KeyCounter frameKeys(frame);
    QSignalSpy activated(b, &customToolButton::activated);
    f.log.clear();

    QTest::keyClick(b, Qt::Key_Return);

    QCOMPARE(f.c.groupSharedAttrs()->activationState, 1);
    QVERIFY(!f.c.activeWidget());
    QCOMPARE(f.leaveLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    // Consumed, so that the group filter of an enclosing panel does not enter the group again.
    QVERIFY(frameKeys.keys.isEmpty());
    // The container has already let go of the widget, but the frame object may be deleted only
    // once the event loop runs, so the check waits. The QPointer turns null at that moment, where
    // a plain pointer would dangle.
    QTRY_VERIFY(!frame);
    QCOMPARE(activated.count(), 0);
    QVERIFY(f.valueReports().isEmpty());
}

void tst_customToolButton::escapeLeavesGroupAndReachesToolkit_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("leaveLog");
    QTest::newRow("group member") << true
                                  << QStringList {QStringLiteral("tsUpdate(A,10)"),
                                         QStringLiteral("groupSelected(root)")};
    QTest::newRow("plain button") << false << QStringList {};
}

void tst_customToolButton::escapeLeavesGroupAndReachesToolkit()
{
    QFETCH(bool, grouped);
    QFETCH(QStringList, leaveLog);
    Panel f;
    QVERIFY(f.show());
    customToolButton* b = f.activate(grouped ? f.members[0] : f.plain);
    QVERIFY(b);
    KeyCounter frameKeys(f.c.activeFrame());
    f.log.clear();

    QTest::keyClick(b, Qt::Key_Escape);

    QCOMPARE(f.leaveLog(), leaveLog);
    // Leaving a group takes the state from 3 to 1. The plain button has no group to leave: it
    // keeps 2 and its leave log is empty.
    QCOMPARE(f.c.groupSharedAttrs()->activationState, grouped ? 1 : 2);
    // The toolkit ignores Escape on a button that is not down, so it travels on.
    QCOMPARE(frameKeys.keys, QList<int> {Qt::Key_Escape});
}

// The match is exact: the trailing blank in "Show " or the lower case in "show" is enough for the
// caption to be drawn with the text flags instead of by the style.
void tst_customToolButton::captionDrawing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("byStyle");
    QTest::newRow("...") << QStringLiteral("...") << true;
    QTest::newRow("Show") << QStringLiteral("Show") << true;
    QTest::newRow("Exec") << QStringLiteral("Exec") << true;
    QTest::newRow("Show with a blank") << QStringLiteral("Show ") << false;
    QTest::newRow("show in lower case") << QStringLiteral("show") << false;
    QTest::newRow("other caption") << QStringLiteral("Range") << false;
}

void tst_customToolButton::captionDrawing()
{
    QFETCH(QString, caption);
    QFETCH(bool, byStyle);
    QWidget parent;
    customToolButton b(&parent, nullptr, nullptr);
    b.resize(90, 24);
    b.setText(caption);

    const QImage image = renderOf(b);

    QCOMPARE(image,
        byStyle ? styledToolButton(b.size(), caption)
                : styledToolButton(b.size(), caption, defaultFlags));
}

// What is stored is the given value with Qt::TextDontClip added. Nothing else is filled in, so
// AlignHCenter stays without a vertical alignment.
void tst_customToolButton::textFlagsAlwaysUnclipped_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("stored");
    QTest::newRow("AlignHCenter: not vertically centred")
        << int(Qt::AlignHCenter) << int(Qt::AlignHCenter | Qt::TextDontClip);
    QTest::newRow("right, vertically centred")
        << int(Qt::AlignRight | Qt::AlignVCenter)
        << int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip);
    QTest::newRow("already unclipped") << defaultFlags << defaultFlags;
}

void tst_customToolButton::textFlagsAlwaysUnclipped()
{
    QFETCH(int, flags);
    QFETCH(int, stored);
    QWidget parent;
    customToolButton b(&parent, nullptr, nullptr);
    b.resize(90, 24);
    b.setText(QStringLiteral("Range"));

    b.setTextFlags(flags);

    QCOMPARE(b.textFlags(), stored);
    // Compares the picture as well, which shows that the new flags are used for painting and not
    // merely kept.
    QCOMPARE(renderOf(b), styledToolButton(b.size(), QStringLiteral("Range"), stored));
}

void tst_customToolButton::paintingInstance()
{
    customToolButton b;
    QCOMPARE(b.objectName(), QStringLiteral("customToolButton"));
    QVERIFY(b.isCheckable());
    QCOMPARE(b.textFlags(), defaultFlags);
    QVERIFY(!b.parentWidget());
    b.setGeometry(0, 0, 90, 24);
    b.setText(QStringLiteral("Range"));
    QImage image(90, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Counted before painting, so that the comparison below catches a helper widget that
    // paintButton left behind.
    const int widgets = QApplication::allWidgets().size();

    QPainter p(&image);
    // The same font and pen that styledToolButton sets on its own painter; a painter on an image
    // would otherwise start with its defaults and the pictures could differ.
    p.setFont(b.font());
    p.setPen(b.palette().color(QPalette::ButtonText));
    b.paintButton(&p);
    p.end();

    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(image, styledToolButton(b.size(), QStringLiteral("Range"), defaultFlags));
}

QTEST_MAIN(tst_customToolButton)
#include "tst_customtoolbutton.moc"
