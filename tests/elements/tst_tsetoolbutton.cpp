// SPDX-License-Identifier: BSD-3-Clause
#include "core/focusstate.h"
#include "core/statics.h"
#include "elementpanels.h"
#include "inputprobes.h"

#include "widgets/customradiobutton.h"
#include "widgets/customtoolbutton.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyleFactory>

namespace {

// What drawText() is expected to get when no alignment was set. TextDontClip lets a long caption
// run past its rectangle.
const int defaultFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;

// The expected appearance handed to styledToolButton(). The defaults describe an element with no
// settings changed: raised, not pressed, caption drawn with the default flags.
struct Look
{
    bool raised = true;
    bool down = false;
    // Negative: the style draws the caption; otherwise drawText with these flags, in black.
    int flags = defaultFlags;
};

// How the toolkit paints a tool button of the size over the panel's colour.
QImage styledToolButton(QSize size, const QString& text, Look look)
{
    // The reference comes from a real QToolButton that is rendered without being shown, so
    // expected images follow the fonts and style of the machine instead of stored pictures.
    QToolButton b;
    b.resize(size);
    // Raised is the reverse of auto-raise: an auto-raising button shows its edge only under the
    // mouse or when pressed.
    b.setAutoRaise(!look.raised);
    b.setDown(look.down);
    // The button gets the text only when the style is to draw it. Otherwise it stays empty,
    // because the caption painted further down would appear twice.
    if (look.flags < 0)
        b.setText(text);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(panelColour);
    // The empty flags switch off render()'s default window background, so the panel colour filled
    // in above stays wherever the button itself paints nothing.
    b.render(&image, QPoint(), QRegion(), {});
    if (look.flags >= 0) {
        QPainter p(&image);
        p.drawText(QRect(QPoint(), size), look.flags, text);
    }
    return image;
}

// A panel with one control of border width 1 whose elements are 100 x 30 in a row.
struct Panel : ElementPanel
{
    // Elements in the order of the kinds passed in; the tests address them by this index.
    QList<tse*> e;

    explicit Panel(const QList<int>& kinds)
        : ElementPanel(QStringLiteral("A"), QRect(0, 0, 408, 32), 1)
    {
        // Must be the colour styledToolButton() fills with, or the pixels around a flat button
        // would differ.
        setColour(QPalette::Window, panelColour);
        // Elements are 102 wide and touch each other: index 0 starts at x = 0, index 1 at 102 and
        // index 2 at 204. The control is 408 wide and so has room for four.
        for (int kind : kinds)
            e.append(c.add(kind, 102 * e.size(), 0, 102, 32));
        ready();
    }

    // Paints the whole control and cuts out one element. The element's geometry leaves out the
    // border, so the piece has the size of cell.
    QImage imageOf(int i) { return image().copy(e[i]->geometry()); }
    customToolButton* activate(int i)
    {
        // Null means either that the activation was refused or that the active button is of
        // another class; callers verify the result before using it.
        if (!panel.activateTse(e[i], tesselContainer::atMouse))
            return nullptr;
        return qobject_cast<customToolButton*>(c.activeToolButton());
    }
};

// The visible part of a 102 x 32 element after the border of 1 on each side: 102 - 2 = 100 and 32
// - 2 = 30.
const QSize cell(100, 30);

// A shown panel whose group filter is the panel itself: a plain tool button control B, then a
// control A with three grouped tool buttons showing an enumeration with entry 0 selected.
struct GroupPanel : GroupWalkPanel
{
    RecordingControl b {log, QStringLiteral("B"), 0, 0, 300, 24, 1};
    RecordingControl a {log, QStringLiteral("A"), 0, 30, 300, 24, 1};
    // A member and not a local of the constructor, because its address is handed to the control.
    QByteArrayList entries {"1 V", "10 V", "100 V"};

    GroupPanel()
    {
        b.add(tse::tsToolButton, 0, 0, 300, 24)->updateText("Apply");
        addMembers(a, tse::tsToolButton);
        addControls({&b, &a});
        // The entries supply the members' captions, so they are set before entry 0 is selected.
        // Member 0 then reads "1 V".
        a.updateEnumParams(0, &entries);
        a.updateEnumSelect(0);
    }

    // Looked up anew on each call, since moving to another member changes the live button.
    customToolButton* live() { return qobject_cast<customToolButton*>(a.activeToolButton()); }
    // Enters the group from its selection and waits for the member's button to take the focus.
    bool enter()
    {
        press(Qt::Key_Return);
        // State 3 is expected while a member is live, and state 1 while the group is selected as a
        // whole. The state is compared at once, but focus may arrive only through the event loop
        // and is waited for.
        return attrs()->activationState == 3
            && QTest::qWaitFor([this] { return live() && live()->hasFocus(); });
    }
    bool tabTo(int member)
    {
        // Tab must move the active element straight away; as in enter(), only the focus is waited
        // for. The move does not select the member.
        press(Qt::Key_Tab);
        return a.activeTSE() == members[member]
            && QTest::qWaitFor([this] { return live() && live()->hasFocus(); });
    }
};

} // namespace

// The image tests compare idle elements with styledToolButton(), the next ones activate an element
// and inspect its customToolButton, and the last walks through a group by keyboard. The log tells
// whether a setter asked for a repaint and whether a press was reported to the host.
class tst_tseToolButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup() { g_pFocusAttrs = nullptr; }
    void toolButtonImage_data();
    void toolButtonImage();
    void stateButtonImage_data();
    void stateButtonImage();
    void paintingInstancesAreSeparate();
    void paintingMakesNoWidgets();
    void emptyRectanglePaintsQuietly_data();
    void emptyRectanglePaintsQuietly();
    void twoTextUpdateShowsShow_data();
    void twoTextUpdateShowsShow();
    void activationMakesArrowOrCaption_data();
    void activationMakesArrowOrCaption();
    void liveButtonTakesElementSettings();
    void stateButtonLiveCaptionIsTranslated();
    void settersUpdateLiveButtonOrRepaint_data();
    void settersUpdateLiveButtonOrRepaint();
    void settersRepaintAfterLeavingGroup();
    void updateIntRepaintsStateButtonOnly();
    void pressReachesHostOnce_data();
    void pressReachesHostOnce();
    void activationRefusedWhileWidgetExists();
    void keyboardThroughGroup();
};

void tst_tseToolButton::initTestCase()
{
    // The elements and the reference QToolButton have to be drawn by the same style, because the
    // images are compared pixel by pixel.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
}

void tst_tseToolButton::toolButtonImage_data()
{
    // Three values mark a setting as absent: null bytes skip updateText(), alignment -1 skips
    // setTextAlignment(), and flags -1 leave the caption to the style.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("flags");
    QTest::newRow("new element") << QByteArray() << QString() << true << -1 << false
                                 << defaultFlags;
    QTest::newRow("flat") << QByteArray() << QString() << false << -1 << false << defaultFlags;
    QTest::newRow("caption with default flags")
        << QByteArray("Range") << QStringLiteral("Range") << true << -1 << false << defaultFlags;
    // The alignment is set without TextDontClip and expected with it, as the element adds that
    // flag itself.
    QTest::newRow("right-aligned caption")
        << QByteArray("Range") << QStringLiteral("Range") << true
        << int(Qt::AlignRight | Qt::AlignVCenter) << false
        << int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip);
    QTest::newRow("flat, centred caption")
        << QByteArray("Go") << QStringLiteral("Go") << false << int(Qt::AlignCenter) << false
        << int(Qt::AlignCenter | Qt::TextDontClip);
    // The captions "...", "Show" and "Exec" are left to the style, hence flags of -1; the other
    // captions are drawn with drawText().
    QTest::newRow("...") << QByteArray("...") << QStringLiteral("...") << true << -1 << false << -1;
    QTest::newRow("Show") << QByteArray("Show") << QStringLiteral("Show") << true << -1 << false
                          << -1;
    QTest::newRow("Exec, flat") << QByteArray("Exec") << QStringLiteral("Exec") << false << -1
                                << false << -1;
    // Only the live button turns this caption into an arrow, as activationMakesArrowOrCaption()
    // checks; the image shows the character.
    QTest::newRow("arrow caption is the character")
        << QByteArray(">") << QStringLiteral(">") << true << -1 << false << defaultFlags;
    QTest::newRow("checked is never shown")
        << QByteArray("On") << QStringLiteral("On") << true << -1 << true << defaultFlags;
    QTest::newRow("symbol bytes translated")
        << QByteArray("10 \xB5s") << QStringLiteral("10 \u03BCs") << true << -1 << false
        << defaultFlags;
}

void tst_tseToolButton::toolButtonImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(bool, raised);
    QFETCH(int, alignment);
    QFETCH(bool, checked);
    QFETCH(int, flags);
    Panel f({tse::tsToolButton});
    if (!bytes.isNull())
        f.e[0]->updateText(bytes.constData());
    f.e[0]->set3dLook(raised);
    if (alignment >= 0)
        f.e[0]->setTextAlignment(alignment);
    f.e[0]->setButtonOnChecked(checked);

    const QImage image = f.imageOf(0);

    // down keeps its default of false even in the row that sets the checked state, because a tool
    // button's image does not show it. stateButtonImage() expects the opposite.
    Look look;
    look.raised = raised;
    look.flags = flags;
    QCOMPARE(image, styledToolButton(cell, caption, look));
}

void tst_tseToolButton::stateButtonImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::newRow("unchecked") << QByteArray("Run") << QStringLiteral("Run") << false;
    QTest::newRow("checked paints pressed") << QByteArray("Run") << QStringLiteral("Run") << true;
    QTest::newRow("no text") << QByteArray() << QString() << true;
    // A state button paints byte 0xEA as Latin-1, U+00EA, while a tool button translates symbol
    // bytes in its image.
    QTest::newRow("symbol bytes untranslated")
        << QByteArray("5 \xEA") << QStringLiteral("5 \u00EA") << false;
}

void tst_tseToolButton::stateButtonImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    Panel f({tse::tsStateButton});
    if (!bytes.isNull())
        f.e[0]->updateText(bytes.constData());
    f.e[0]->setButtonOnChecked(checked);
    // Neither setting takes part in a state button's image.
    f.e[0]->set3dLook(false);
    f.e[0]->setTextAlignment(Qt::AlignRight);

    const QImage image = f.imageOf(0);

    Look look;
    // The checked state appears as a pressed button, also when there is no caption.
    look.down = checked;
    QCOMPARE(image, styledToolButton(cell, caption, look));
}

void tst_tseToolButton::paintingInstancesAreSeparate()
{
    // The first element is flat and aligned to the bottom right, and the two after it keep their
    // defaults. They must come out with the default look, so nothing set for one element may carry
    // over into the painting of the next.
    Panel f({tse::tsToolButton, tse::tsStateButton, tse::tsToolButton});
    f.e[0]->updateText("Left");
    f.e[0]->set3dLook(false);
    f.e[0]->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
    f.e[1]->updateText("State");
    f.e[2]->updateText("Plain");

    Look look;
    QCOMPARE(f.imageOf(1), styledToolButton(cell, QStringLiteral("State"), look));
    QCOMPARE(f.imageOf(2), styledToolButton(cell, QStringLiteral("Plain"), look));
}

void tst_tseToolButton::paintingMakesNoWidgets()
{
    Panel f({tse::tsToolButton, tse::tsStateButton});
    // A first painting may create helpers that are kept, so the widgets are counted after it. The
    // second painting must not add any.
    f.imageOf(0);
    const int widgets = QApplication::allWidgets().size();

    f.imageOf(0);

    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

void tst_tseToolButton::emptyRectanglePaintsQuietly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QSize>("cell");
    // The border takes 1 from each side, so a width of 2 leaves 2 - 2 = 0 for the button, and in
    // the next row a width of 1 leaves less than nothing.
    QTest::newRow("tool button without width") << int(tse::tsToolButton) << true << QSize(2, 32);
    QTest::newRow("flat tool button narrower than its border")
        << int(tse::tsToolButton) << false << QSize(1, 32);
    QTest::newRow("state button without height")
        << int(tse::tsStateButton) << true << QSize(102, 2);
    QTest::newRow("state button of nothing") << int(tse::tsStateButton) << true << QSize(0, 0);
}

void tst_tseToolButton::emptyRectanglePaintsQuietly()
{
    QFETCH(int, kind);
    QFETCH(bool, raised);
    QFETCH(QSize, cell);
    Panel f({kind, tse::tsToolButton});
    // Only the first element shrinks; its neighbour stays at x = 102 and shows whether anything
    // spilled over.
    f.e[0]->setGeometry(0, 0, ushort(cell.width()), ushort(cell.height()));
    f.e[0]->updateText("Run");
    f.e[0]->set3dLook(raised);
    f.e[0]->setButtonOnChecked(true);
    f.e[1]->updateText("Next");
    // Set before the painting, so that any warning Qt prints from here on, for instance about an
    // empty paint area, fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    const QImage image = f.image();

    // Nothing of the first element shows, not even beyond its rectangle: at most the panel's
    // colour where its cell is.
    const QRect next = f.e[1]->geometry();
    QCOMPARE(image.copy(next), styledToolButton(next.size(), QStringLiteral("Next"), Look()));
    QVERIFY(strayColours(image, next).isEmpty());
}

void tst_tseToolButton::twoTextUpdateShowsShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tool button") << int(tse::tsToolButton);
    QTest::newRow("state button") << int(tse::tsStateButton);
}

void tst_tseToolButton::twoTextUpdateShowsShow()
{
    QFETCH(int, kind);
    Panel f({kind, tse::tsToolButton});
    QVERIFY(f.show());

    // With a second text given, neither string is shown; the caption becomes the fixed word
    // "Show".
    f.e[0]->updateText("first", "second");
    // Both kinds draw the word with the style's own caption drawing.
    Look look;
    look.flags = -1;
    QCOMPARE(f.imageOf(0), styledToolButton(cell, QStringLiteral("Show"), look));
    customToolButton* live = f.activate(0);
    QVERIFY(live);
    // Cleared first, since the button may already read "Show" from its activation and the last
    // check would then prove nothing.
    live->setText(QString());
    // A null first text makes no difference as long as the second one is there.
    f.e[0]->updateText(nullptr, "x");

    QCOMPARE(live->text(), QStringLiteral("Show"));
}

void tst_tseToolButton::activationMakesArrowOrCaption_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("text");
    QTest::newRow(">") << QByteArray(">") << int(Qt::RightArrow) << QString();
    QTest::newRow("<") << QByteArray("<") << int(Qt::LeftArrow) << QString();
    // Only a single character makes an arrow; "<<" stays a caption. With an arrow the button's
    // text is empty.
    QTest::newRow("<<") << QByteArray("<<") << int(Qt::NoArrow) << QStringLiteral("<<");
    QTest::newRow("caption") << QByteArray("Auto") << int(Qt::NoArrow) << QStringLiteral("Auto");
    QTest::newRow("no text") << QByteArray() << int(Qt::NoArrow) << QString();
}

void tst_tseToolButton::activationMakesArrowOrCaption()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, arrow);
    QFETCH(QString, text);
    Panel f({tse::tsToolButton});
    if (!bytes.isNull())
        f.e[0]->updateText(bytes.constData());
    QVERIFY(f.show());

    customToolButton* live = f.activate(0);

    QVERIFY(live);
    QCOMPARE(int(live->arrowType()), arrow);
    QCOMPARE(live->text(), text);
    // The button is a child of the control's active frame, while owner() and element() lead back
    // to the control and the element it stands for.
    QCOMPARE(live->parentWidget(), f.c.activeFrame());
    QCOMPARE(f.c.activeWidget(), live);
    QCOMPARE(live->owner(), &f.c);
    QCOMPARE(live->element(), f.e[0]);
    // Without auto-repeat, holding the button down does not send a series of presses.
    QVERIFY(!live->autoRepeat());
}

void tst_tseToolButton::liveButtonTakesElementSettings()
{
    Panel f({tse::tsToolButton, tse::tsToolButton, tse::tsStateButton});
    // All settings are made while the elements are idle, so the buttons must pick them up when
    // they are created.
    f.e[0]->set3dLook(false);
    f.e[0]->setTextAlignment(Qt::AlignHCenter);
    f.e[0]->setGroup(true);
    f.e[0]->setButtonOnChecked(true);
    // Checked but not put in a group. Its button must not even be checkable, as the group setting
    // decides that for a tool button.
    f.e[1]->setButtonOnChecked(true);
    f.e[2]->set3dLook(false);
    f.e[2]->setTextAlignment(Qt::AlignHCenter);
    f.e[2]->setGroup(true);
    f.e[2]->setButtonOnChecked(true);
    QVERIFY(f.show());

    customToolButton* grouped = f.activate(0);
    QVERIFY(grouped);
    QVERIFY(grouped->autoRaise());
    QCOMPARE(grouped->textFlags(), int(Qt::AlignHCenter | Qt::TextDontClip));
    QVERIFY(grouped->isCheckable());
    QVERIFY(grouped->isChecked());

    // A control has one live widget at a time, so grouped is not used any more once the next
    // element is activated.
    customToolButton* plain = f.activate(1);
    QVERIFY(plain);
    QVERIFY(!plain->autoRaise());
    QVERIFY(!plain->isCheckable());

    customToolButton* state = f.activate(2);
    QVERIFY(state);
    // A state button ignores the 3D look and the alignment, live as well as painted, but it does
    // take the checked state.
    QVERIFY(!state->autoRaise());
    QCOMPARE(state->textFlags(), defaultFlags);
    QVERIFY(state->isChecked());
}

void tst_tseToolButton::stateButtonLiveCaptionIsTranslated()
{
    Panel f({tse::tsStateButton});
    f.e[0]->updateText("5 \xEA");
    QVERIFY(f.show());
    customToolButton* live = f.activate(0);
    QVERIFY(live);
    // Activation does not carry the caption over to a state button's live widget. The text arrives
    // with the next update, which translates 0xEA to U+2126, unlike the painted image.
    QVERIFY(live->text().isEmpty());

    f.e[0]->updateText("5 \xEA");

    QCOMPARE(live->text(), QStringLiteral("5 \u2126"));
}

void tst_tseToolButton::settersUpdateLiveButtonOrRepaint_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("setText");
    QTest::newRow("text, active") << true << true;
    QTest::newRow("text, inactive") << false << true;
    QTest::newRow("checked, active") << true << false;
    QTest::newRow("checked, inactive") << false << false;
}

void tst_tseToolButton::settersUpdateLiveButtonOrRepaint()
{
    QFETCH(bool, active);
    QFETCH(bool, setText);
    Panel f({tse::tsToolButton, tse::tsToolButton});
    f.e[0]->setGroup(true);
    f.e[1]->setGroup(true);
    QVERIFY(f.show());
    // The setters below act on element 1. Activating element 0 instead makes element 1 the
    // inactive one, while live then belongs to its neighbour.
    customToolButton* live = f.activate(active ? 1 : 0);
    QVERIFY(live);
    QSignalSpy activated(live, &customToolButton::activated);
    // Activation writes to the log too; clearing it leaves just what the setter causes.
    f.log.clear();

    // The literal is split because a hex escape takes in every hex digit that follows, so the 2
    // would become part of it. The byte 0xDE is shown as U+221A.
    if (setText)
        f.e[1]->updateText("\xDE"
                           "2");
    else
        f.e[1]->setButtonOnChecked(true);

    if (active) {
        // Each row changes one property, and the other must keep its initial value: empty text or
        // unchecked.
        QCOMPARE(live->text(), setText ? QStringLiteral("\u221A2") : QString());
        QCOMPARE(live->isChecked(), !setText);
        QVERIFY(f.repaints().isEmpty());
    } else {
        // The live button belongs to element 0 and must not change. Element 1 has only its image,
        // so one repaint is requested.
        QVERIFY(live->text().isEmpty());
        QVERIFY(!live->isChecked());
        QCOMPARE(f.repaints(), QStringList {QStringLiteral("tsUpdate(A,3)")});
    }
    // A change made by the program is not a press: the button does not signal it and the host gets
    // no report.
    QCOMPARE(activated.count(), 0);
    QVERIFY(f.reports().isEmpty());
}

void tst_tseToolButton::settersRepaintAfterLeavingGroup()
{
    Panel f({tse::tsToolButton, tse::tsToolButton});
    f.e[0]->setGroup(true);
    f.e[1]->setGroup(true);
    f.e[1]->setButtonOnChecked(true);
    QVERIFY(f.show());
    QVERIFY(f.activate(1));
    QVERIFY(FocusState::leaveGroupMember(&f.c));
    // After leaving, the element still counts as the active one although its button is gone. A
    // setter that went by the active element alone would miss the repaint.
    QCOMPARE(f.c.activeTSE(), f.e[1]);
    f.log.clear();

    f.e[1]->setButtonOnChecked(false);
    f.e[1]->updateText("new");

    // One repaint for each of the two setters.
    QCOMPARE(f.repaints().size(), 2);
    QCOMPARE(f.imageOf(1), styledToolButton(cell, QStringLiteral("new"), Look()));
}

void tst_tseToolButton::updateIntRepaintsStateButtonOnly()
{
    Panel f({tse::tsToolButton, tse::tsStateButton});
    f.e[1]->updateText("Run");
    const QImage before = f.imageOf(1);
    f.log.clear();

    f.e[0]->updateInt(4);
    // An integer means nothing to a tool button, so it does not even ask for a repaint.
    QVERIFY(f.log.lines.isEmpty());
    f.e[1]->updateInt(4);

    QCOMPARE(f.repaints(), QStringList {QStringLiteral("tsUpdate(A,3)")});
    // The state button asks for a repaint, yet its picture does not depend on the number.
    QCOMPARE(f.imageOf(1), before);

    QVERIFY(f.show());
    QVERIFY(f.activate(1));
    f.log.clear();
    f.e[1]->updateInt(5);
    // While its button is live, the same call requests no repaint.
    QVERIFY(f.repaints().isEmpty());
}

void tst_tseToolButton::pressReachesHostOnce_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("autoConnect");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("plain, auto-connect")
        << false << true << QStringList {QStringLiteral("ctlEvtInt(A,1)")};
    // A plain button reports 1 whatever its ID, and auto-connect has no say in it.
    QTest::newRow("plain, no auto-connect")
        << false << false << QStringList {QStringLiteral("ctlEvtInt(A,1)")};
    QTest::newRow("group member, auto-connect")
        << true << true << QStringList {QStringLiteral("ctlEvtInt(A,2)")};
    // A group member reports its button ID, here 2, and does so only with auto-connect on.
    QTest::newRow("group member, no auto-connect") << true << false << QStringList {};
}

void tst_tseToolButton::pressReachesHostOnce()
{
    QFETCH(bool, grouped);
    QFETCH(bool, autoConnect);
    QFETCH(QStringList, reports);
    Panel f({tse::tsToolButton, tse::tsStateButton});
    f.e[0]->setGroup(grouped);
    f.e[0]->setButtonID(2);
    f.c.setAutoConnect(autoConnect);
    QVERIFY(f.show());
    customToolButton* live = f.activate(0);
    QVERIFY(live);
    f.log.clear();

    live->click();

    QCOMPARE(f.reports(), reports);
    // The click checks a group member even when nothing is reported; a plain button is not
    // checkable and stays off.
    QCOMPARE(live->isChecked(), grouped);
}

void tst_tseToolButton::activationRefusedWhileWidgetExists()
{
    Panel f({tse::tsToolButton, tse::tsStateButton});
    QVERIFY(f.show());
    QVERIFY(f.activate(0));
    QWidget* live = f.c.activeWidget();
    const int widgets = QApplication::allWidgets().size();

    // Refused for the other element and, on the next line, also for the one that already has the
    // live button.
    QVERIFY(!f.e[1]->createWidget());
    QVERIFY(!f.e[0]->createWidget());

    QCOMPARE(f.c.activeWidget(), live);
    // Counts the widgets of the whole application, so one created and then left behind by a
    // refusal would be found.
    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

void tst_tseToolButton::keyboardThroughGroup()
{
    GroupPanel f;
    QVERIFY(f.show());
    QVERIFY(f.panel.activateTse(f.b.tseSelect(0), tesselContainer::atMouse));
    // Focus arrives through the event loop. Tab has to start from the focused button of control B,
    // so the test waits for it here.
    QTRY_VERIFY(f.b.activeToolButton() && f.b.activeToolButton()->hasFocus());
    f.log.clear();

    press(Qt::Key_Tab);
    // Tab selects the group as a whole: control A is active in state 1, and no member has a button
    // yet.
    QCOMPARE(f.attrs()->activationState, 1);
    QCOMPARE(f.attrs()->activeTessel, &f.a);
    QCOMPARE(f.groupLog(),
        (QStringList {
            QStringLiteral("tseActivated(A,-,2)"), QStringLiteral("groupSelected(root)")}));

    // Entered at the selected entry, whose live button is on.
    QVERIFY(f.enter());
    QCOMPARE(f.a.activeTSE(), f.members[0]);
    QVERIFY(f.live()->isCheckable());
    QVERIFY(f.live()->isChecked());
    QCOMPARE(f.live()->text(), QStringLiteral("1 V"));

    // Return on a member that is off presses it.
    QVERIFY(f.tabTo(1));
    // Tab alone does not select; entry 0 remains the checked one until Return is pressed.
    QVERIFY(!f.live()->isChecked());
    f.log.clear();
    press(Qt::Key_Return);
    // Waited for, because the report need not have arrived when press() returns.
    QTRY_COMPARE(f.groupLog(), QStringList {QStringLiteral("ctlEvtInt(A,1)")});
    // Selecting one member turns the former one off, so exactly one of the three is on.
    QCOMPARE(f.checked(), (QList<bool> {false, true, false}));
    QVERIFY(f.live()->isChecked());
    // Pressing a member keeps the focus walk inside the group.
    QCOMPARE(f.attrs()->activationState, 3);

    // A click on the live member selects it as well.
    QVERIFY(f.tabTo(2));
    f.log.clear();
    QTest::mouseClick(f.live(), Qt::LeftButton);
    QCOMPARE(f.groupLog(), QStringList {QStringLiteral("ctlEvtInt(A,2)")});
    QCOMPARE(f.checked(), (QList<bool> {false, false, true}));

    // Return on the member that is on leaves the group instead of pressing it, and does not
    // reach the panel's group filter, which would enter the group again.
    QPointer<QFrame> frame = f.a.activeFrame();
    f.log.clear();
    press(Qt::Key_Return);
    QCOMPARE(f.attrs()->activationState, 1);
    QVERIFY(!f.a.activeWidget());
    // No ctlEvtInt line appears, so leaving is not reported as a press.
    QCOMPARE(f.groupLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    // The control lets go of its widget at once, but the frame may be deleted later. The QPointer
    // turns null when that happens.
    QTRY_VERIFY(!frame);

    // Escape leaves from any member.
    QVERIFY(f.enter());
    // Entry is at the selected member, which is now 2 after the mouse click.
    QCOMPARE(f.a.activeTSE(), f.members[2]);
    // Moving back to member 1 puts the focus on one that is off, so Escape is tried away from the
    // selection.
    press(Qt::Key_Backtab);
    QTRY_VERIFY(f.live() && f.live()->hasFocus());
    QCOMPARE(f.a.activeTSE(), f.members[1]);
    frame = f.a.activeFrame();
    f.log.clear();
    press(Qt::Key_Escape);
    QCOMPARE(f.attrs()->activationState, 1);
    QCOMPARE(f.groupLog(),
        (QStringList {QStringLiteral("tsUpdate(A,10)"), QStringLiteral("groupSelected(root)")}));
    QTRY_VERIFY(!frame);
    // Escape leaves the selection alone: entry 2 is still on although member 1 had the focus.
    QCOMPARE(f.checked(), (QList<bool> {false, false, true}));
}

QTEST_MAIN(tst_tseToolButton)
#include "tst_tsetoolbutton.moc"
