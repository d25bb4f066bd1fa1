// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"
#include "elementpanels.h"

#include "elements/tseenum.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionComboBox>

#include <cstring>

namespace {

// Fusion, remembering the last combo box and line-edit panel it was asked to draw.
class RecordingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style passed to it.
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) { }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget) const override
    {
        if (control == CC_ComboBox) {
            ++comboCalls;
            comboState = option->state;
            comboRect = option->rect;
            // The group is kept apart from the state because a disabled combo box is drawn with
            // the same empty state as an enabled one: the palette's group is where they differ.
            comboGroup = option->palette.currentColorGroup();
            comboWidget = widget ? widget->objectName() : QString();
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        // This primitive is the frame of the text field look. A painted combo box look must not
        // reach it, so a count of 0 is a result as well.
        if (element == PE_PanelLineEdit) {
            ++panelCalls;
            panelState = option->state;
            panelRect = option->rect;
        }
        // Passing the call on keeps the picture real, which the tests that search for text pixels
        // need.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Clears the counts and the widget name. States and rectangles keep their old values until the
    // next draw, so a test should check the count before it trusts them.
    void reset()
    {
        comboCalls = panelCalls = 0;
        comboWidget.clear();
    }

    mutable int comboCalls = 0;
    mutable QStyle::State comboState;
    mutable QRect comboRect;
    mutable QPalette::ColorGroup comboGroup = QPalette::Active;
    mutable QString comboWidget;
    mutable int panelCalls = 0;
    mutable QStyle::State panelState;
    mutable QRect panelRect;
};

// Owned by the application once initTestCase() has installed it.
RecordingStyle* recordingStyle = nullptr;

// The bounding box of the pixels tinted towards the colour (pure red, green or blue): text
// drawn in it, antialiased or not, over the greys and whites of the element.
QRect pixelsOf(const QImage& image, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int r = c.red(), g = c.green(), b = c.blue();
            // Any colour other than pure red or pure blue is treated as green, so callers must
            // pass one of the three.
            const int tint = colour == QColor(Qt::red) ? r - qMax(g, b)
                : colour == QColor(Qt::blue)           ? b - qMax(r, g)
                                                       : g - qMax(r, b);
            // Blue half blended into white, about (128, 128, 255), gives a tint of 127 and counts;
            // greys give 0.
            if (tint > 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    // Null when no pixel passed, which the caller checks before comparing positions.
    return box;
}

// A panel with one control holding the choice element as element 0 over the cell
// (0, 0, 200, 30), border 0; the host's list has four entries.
struct ChoiceHost : ElementPanel
{
    tse* e;

    explicit ChoiceHost(int kind = tse::tsEnum, bool autoConnect = true)
        : ElementPanel(QStringLiteral("C"), QRect(0, 0, 200, 30), 0, autoConnect)
    {
        // The list belongs to the host because updateEnumParams() is given its address, and later
        // selections still read the entries through it.
        entries = {"zero", "one", "two", "three"};
        // Window and Base are both white so that the two looks offer the same neutral ground to
        // pixelsOf().
        setColour(QPalette::Window, Qt::white);
        setColour(QPalette::Base, Qt::white);
        e = c.add(kind, 0, 0, 200, 30);
        ready();
    }

    // The cast holds for both kinds the host is built with: tsEnumField also makes a tseEnum, one
    // with the field look.
    tseEnum* choice() const { return static_cast<tseEnum*>(e); }

    bool activate() { return showAndActivate(e) && c.activeCombo() != nullptr; }

    // Needs a live combo box, so activate() must have succeeded first.
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < c.activeCombo()->count(); ++i)
            out.append(c.activeCombo()->itemText(i));
        return out;
    }
};

// A control with elements of the given kinds and group flags, numbered from 0; null when a kind
// is not available.
struct RunHost : ElementPanel
{
    QList<tse*> elements;

    RunHost() : ElementPanel(QStringLiteral("C"), QRect(0, 0, 400, 30), 0) { }

    // Lays the elements side by side, 40 wide: the third starts at x = 80. When a kind cannot be
    // added it stops before ready() and returns false, and the tests then skip the row.
    bool build(const QList<int>& kinds, const QList<bool>& grouped)
    {
        for (int i = 0; i < kinds.size(); ++i) {
            tse* e = c.add(kinds[i], 40 * i, 0, 40, 30);
            if (!e)
                return false;
            e->setGroup(grouped[i]);
            // 7 is beyond the indexes used in these tests, so a button still showing it was not
            // numbered by a run.
            e->setButtonID(7);
            elements.append(e);
        }
        ready();
        return true;
    }

    QList<int> ids() const
    {
        QList<int> out;
        for (tse* e : elements)
            out.append(e->buttonID());
        return out;
    }

    // The repaints asked for since the last call.
    int takeRepaints()
    {
        const int n = int(log.lines.count(QStringLiteral("tsUpdate(C,3)")));
        // Lines of other kinds are thrown away as well, so anything else wanted from the log must
        // be read first.
        log.clear();
        return n;
    }

    // The repaints the first members ask for themselves when given what a run gives them: texts
    // and ids (selected < 0), or check states and texts.
    int memberRepaints(const QByteArrayList& list, int members, int selected)
    {
        // Counts what the setters log by themselves, which gives the tests a figure to subtract
        // from a run's total. The elements are really written to again, so compare ids and check
        // states before calling this. The members counted must exist both in the list and among
        // the elements.
        log.clear();
        for (int i = 0; i < members; ++i) {
            // A negative selection stands for updateEnumParams(), which gives texts and ids;
            // otherwise the calls mirror updateEnumSelect(), with one button checked and the texts
            // set again.
            if (selected < 0) {
                elements[i]->updateText(list[i].constData());
                elements[i]->setButtonID(i);
            } else {
                elements[i]->setButtonOnChecked(i == selected);
                elements[i]->updateText(list[i].constData());
            }
        }
        return takeRepaints();
    }

    // In element order, so the position in the result is the element's number.
    QList<bool> checked() const
    {
        QList<bool> out;
        for (tse* e : elements)
            out.append(e->buttonOnChecked());
        return out;
    }
};

} // namespace

class tst_tseEnum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothKindsMaterialiseAsComboBox_data();
    void bothKindsMaterialiseAsComboBox();
    void entryTextsArePrepared_data();
    void entryTextsArePrepared();
    void paramsLeavePaintedElementAlone();
    void selectBeforeParamsDoesNothing();
    void sharedTextsFollowTheEntries();
    void selection_data();
    void selection();
    void paramsRefillLiveBox();
    void choosingInOpenListReachesHost_data();
    void choosingInOpenListReachesHost();
    void imageLook_data();
    void imageLook();
    void textPlacementAndPen_data();
    void textPlacementAndPen();
    void paintingCreatesNoWidgets();
    void dummyComboIsSharedAndMadeAgain();
    void runStopsAtOnce_data();
    void runStopsAtOnce();
    void buttonRuns_data();
    void buttonRuns();
};

void tst_tseEnum::initTestCase()
{
    recordingStyle = new RecordingStyle;
    // Must come before the first host, so that the dummy widgets and the painting use the
    // recorder.
    QApplication::setStyle(recordingStyle);
}

void tst_tseEnum::init()
{
    // Runs before each data row, which lets imageLook() expect exact counts without resetting them
    // itself.
    recordingStyle->reset();
}

void tst_tseEnum::cleanup()
{
    // Keeps the global from pointing into a host that ended with its test.
    g_pFocusAttrs = nullptr;
}

void tst_tseEnum::bothKindsMaterialiseAsComboBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fieldLook");
    QTest::newRow("combo box look") << int(tse::tsEnum) << false;
    QTest::newRow("text field look") << int(tse::tsEnumField) << true;
}

void tst_tseEnum::bothKindsMaterialiseAsComboBox()
{
    QFETCH(int, kind);
    QFETCH(bool, fieldLook);
    ChoiceHost f(kind);
    f.c.updateEnumParams(0, &f.entries);
    // Selected while no box exists, so index 2 can reach the box only by way of the element.
    f.c.updateEnumSelect(2);

    QVERIFY(f.activate());

    // Both kinds report the same type afterwards; fieldLook() is what still tells them apart.
    QCOMPARE(f.e->type(), tse::tsEnum);
    QCOMPARE(f.choice()->fieldLook(), fieldLook);
    QComboBox* combo = f.c.activeCombo();
    QCOMPARE(f.c.activeWidget(), combo);
    // Class names are compared as strings, so a plain QComboBox would fail although activeCombo()
    // would accept it.
    QCOMPARE(combo->metaObject()->className(), "customComboBox");
    QCOMPARE(combo->objectName(), QStringLiteral("customComboBox"));
    QCOMPARE(f.items(), (QStringList {"zero", "one", "two", "three"}));
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(combo->hasFocus());
    QCOMPARE(combo->view()->objectName(), QStringLiteral("customListBox"));
    QCOMPARE(combo->view()->metaObject()->className(), "customListBox");
}

void tst_tseEnum::entryTextsArePrepared_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line feed becomes a space")
        << QByteArray("low\nhigh") << QStringLiteral("low high");
    // The literal is split because a hex escape takes in all hex digits that follow: written
    // together, the C would become part of the escape.
    QTest::newRow("degree sign") << QByteArray("10 \xB0"
                                               "C")
                                 << QStringLiteral("10 \u00B0C");
    // Byte 0xEA becomes the ohm sign U+2126 here, not U+00EA as plain Latin-1 would have it.
    QTest::newRow("ohm sign") << QByteArray("5 \xEA") << QStringLiteral("5 \u2126");
    QTest::newRow("empty entry") << QByteArray() << QString();
}

void tst_tseEnum::entryTextsArePrepared()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, shown);
    ChoiceHost f;
    QByteArrayList list {"first", entry};
    f.c.updateEnumParams(0, &list);

    f.c.updateEnumSelect(1);

    // The painted text and the items of the live box must be prepared alike, so the same expected
    // string serves for both.
    QCOMPARE(f.choice()->displayText(), shown);
    QVERIFY(f.activate());
    QCOMPARE(f.items(), (QStringList {QStringLiteral("first"), shown}));
}

void tst_tseEnum::paramsLeavePaintedElementAlone()
{
    ChoiceHost f;
    f.c.updateEnumParams(0, &f.entries);
    f.c.updateEnumSelect(1);
    f.log.clear();
    QByteArrayList other {"red", "green", "blue"};

    f.c.updateEnumParams(0, &other);

    // A new list does not touch what is shown: the element stays at "one" until the next
    // selection, when index 2 picks "blue" from the new list and asks for one repaint.
    QCOMPARE(f.choice()->displayText(), QStringLiteral("one"));
    QCOMPARE(f.log.lines, QStringList());

    f.c.updateEnumSelect(2);

    QCOMPARE(f.choice()->displayText(), QStringLiteral("blue"));
    QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
}

void tst_tseEnum::selectBeforeParamsDoesNothing()
{
    ChoiceHost f;

    // Without a list the selection is dropped altogether: the index stays -1 and no repaint is
    // asked for.
    f.c.updateEnumSelect(1);

    QCOMPARE(f.choice()->selectedIndex(), -1);
    QVERIFY(f.choice()->displayText().isEmpty());
    QCOMPARE(f.log.lines, QStringList());
}

// Elements share the prepared texts of equal entries: each must still show its own entry, also
// when the host changed the bytes of an entry in place (wrapped or its own) and after many
// others were selected.
void tst_tseEnum::sharedTextsFollowTheEntries()
{
    ChoiceHost f;
    ChoiceHost g;
    char raw[] = "before";
    QByteArrayList list {QByteArray::fromRawData(raw, 6)};
    for (int i = 1; i < 20; ++i)
        list.append("entry " + QByteArray::number(i));
    f.c.updateEnumParams(0, &list);
    g.c.updateEnumParams(0, &list);
    f.c.updateEnumSelect(0);

    std::memcpy(raw, "after!", 6);
    g.c.updateEnumSelect(0);

    QCOMPARE(f.choice()->displayText(), QStringLiteral("before"));
    QCOMPARE(g.choice()->displayText(), QStringLiteral("after!"));

    for (int i = 1; i < 20; ++i)
        g.c.updateEnumSelect(ushort(i));
    f.c.updateEnumSelect(15);

    QCOMPARE(g.choice()->displayText(), QStringLiteral("entry 19"));
    QCOMPARE(f.choice()->displayText(), QStringLiteral("entry 15"));

    // An entry with bytes of its own, written in place after it was shown.
    g.c.updateEnumSelect(1);
    list[1][0] = 'E';
    f.c.updateEnumSelect(1);

    QCOMPARE(g.choice()->displayText(), QStringLiteral("entry 1"));
    QCOMPARE(f.choice()->displayText(), QStringLiteral("Entry 1"));
}

void tst_tseEnum::selection_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("boxIndex");
    QTest::newRow("painted, in the list") << false << 3 << QStringLiteral("three") << -1;
    // Index 4 is one past the end of the four entries. The element takes the index but shows an
    // empty text.
    QTest::newRow("painted, beyond the list") << false << 4 << QString() << -1;
    QTest::newRow("live, in the list") << true << 3 << QStringLiteral("three") << 3;
    // Element and box part here: the element reports 4 with no text, while the box stays on item
    // 1, chosen before.
    QTest::newRow("live, beyond the list keeps the item") << true << 4 << QString() << 1;
}

void tst_tseEnum::selection()
{
    QFETCH(bool, live);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(int, boxIndex);
    ChoiceHost f;
    f.c.updateEnumParams(0, &f.entries);
    f.c.updateEnumSelect(1);
    if (live)
        QVERIFY(f.activate());
    // The first selection asked for a repaint while the element was still painted, and that line
    // must not count.
    f.log.clear();

    f.c.updateEnumSelect(ushort(index));

    QCOMPARE(f.choice()->selectedIndex(), index);
    QCOMPARE(f.choice()->displayText(), shown);
    if (live) {
        QCOMPARE(f.c.activeCombo()->currentIndex(), boxIndex);
        // With a live box on top, the change shows in the box and no repaint is requested.
        QCOMPARE(f.log.lines, QStringList());
    } else {
        QCOMPARE(f.log.lines, QStringList {QStringLiteral("tsUpdate(C,3)")});
    }
}

void tst_tseEnum::paramsRefillLiveBox()
{
    ChoiceHost f;
    f.c.updateEnumParams(0, &f.entries);
    f.c.updateEnumSelect(3);
    QVERIFY(f.activate());
    QByteArrayList other {"red", "green\nlight"};

    f.c.updateEnumParams(0, &other);

    QCOMPARE(f.items(), (QStringList {"red", "green light"}));
    // The box is refilled at once, but the element keeps index 3 and "three", although the new
    // list ends at index 1. The next selection settles it.
    QCOMPARE(f.choice()->selectedIndex(), 3);
    QCOMPARE(f.choice()->displayText(), QStringLiteral("three"));
    QCOMPARE(f.log.lines, QStringList());
}

void tst_tseEnum::choosingInOpenListReachesHost_data()
{
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("auto-connected") << true;
    QTest::newRow("not connected") << false;
}

void tst_tseEnum::choosingInOpenListReachesHost()
{
    QFETCH(bool, autoConnect);
    ChoiceHost f(tse::tsEnum, autoConnect);
    f.c.updateEnumParams(0, &f.entries);
    f.c.updateEnumSelect(0);
    QVERIFY(f.activate());
    // -1 remains if the host is never told, so a missing report cannot pass for a correct one.
    int selectedWhenReported = -1;
    f.c.onInt = [&](int value) {
        // Other values may reach the host too; the index is noted just when the chosen 2 arrives.
        if (value == 2)
            selectedWhenReported = f.choice()->selectedIndex();
    };
    QComboBox* combo = f.c.activeCombo();

    // Return opens the list at entry 0, Down moves to 1, Tab moves on to 2 like another step down,
    // and the last Return chooses it.
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Tab);
    QTest::keyClick(combo->view(), Qt::Key_Return);

    // The list may close only after events have been handled, so this waits instead of checking
    // once.
    QTRY_VERIFY(!combo->view()->isVisible());
    // The element takes the choice even when no host is connected.
    QCOMPARE(f.choice()->selectedIndex(), 2);
    QCOMPARE(f.choice()->displayText(), QStringLiteral("two"));
    QCOMPARE(f.e->inputMode(), tse::imNormal);
    QCOMPARE(f.log.lines.contains(QStringLiteral("ctlEvtInt(C,2)")), autoConnect);
    // The element already holds the new index when the host is told, the reverse of the check box,
    // where the host has to set the element.
    if (autoConnect)
        QCOMPARE(selectedWhenReported, 2);
}

void tst_tseEnum::imageLook_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("combo box, enabled") << int(tse::tsEnum) << true;
    QTest::newRow("combo box, disabled") << int(tse::tsEnum) << false;
    QTest::newRow("text field, enabled") << int(tse::tsEnumField) << true;
    QTest::newRow("text field, disabled") << int(tse::tsEnumField) << false;
}

void tst_tseEnum::imageLook()
{
    QFETCH(int, kind);
    QFETCH(bool, enabled);
    ChoiceHost f(kind);
    f.c.setEnabled(enabled);

    f.image(Qt::white, Qt::black);

    if (kind == tse::tsEnum) {
        QCOMPARE(recordingStyle->comboCalls, 1);
        QCOMPARE(recordingStyle->panelCalls, 0);
        QCOMPARE(recordingStyle->comboWidget, QStringLiteral("dummyCombo"));
        QCOMPARE(recordingStyle->comboRect, QRect(0, 0, 200, 30));
        // The state is empty in both rows, so the enabled row does not get State_Enabled either;
        // the colour group below makes the difference.
        QCOMPARE(recordingStyle->comboState, QStyle::State(QStyle::State_None));
        QCOMPARE(recordingStyle->comboGroup, enabled ? QPalette::Active : QPalette::Disabled);
    } else {
        QCOMPARE(recordingStyle->comboCalls, 0);
        QCOMPARE(recordingStyle->panelCalls, 1);
        QCOMPARE(recordingStyle->panelRect, QRect(0, 0, 200, 30));
        // The field look, by contrast, shows being enabled through the state.
        QStyle::State state = QStyle::State_Sunken;
        if (enabled)
            state |= QStyle::State_Enabled;
        QCOMPARE(recordingStyle->panelState, state);
    }
}

void tst_tseEnum::textPlacementAndPen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("textColour");
    QTest::newRow("combo box keeps the pen") << int(tse::tsEnum) << true << QColor(Qt::red);
    QTest::newRow("disabled combo box keeps the pen")
        << int(tse::tsEnum) << false << QColor(Qt::red);
    QTest::newRow("text field keeps the pen") << int(tse::tsEnumField) << true << QColor(Qt::red);
    QTest::newRow("disabled text field uses the disabled text colour")
        << int(tse::tsEnumField) << false << QColor(Qt::blue);
}

void tst_tseEnum::textPlacementAndPen()
{
    QFETCH(int, kind);
    QFETCH(bool, enabled);
    QFETCH(QColor, textColour);
    ChoiceHost f(kind);
    // The pen is red and the disabled text colour blue, so the colour found tells which of them
    // drew the text.
    f.setColour(QPalette::Disabled, QPalette::Text, Qt::blue);
    // Far wider than the cell, so the text has to fill the rectangle and be cut at its edge.
    QByteArrayList list {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"};
    f.c.updateEnumParams(0, &list);
    f.c.updateEnumSelect(0);
    f.c.setEnabled(enabled);

    const QImage image = f.image(Qt::white, Qt::red);

    QRect expected;
    if (kind == tse::tsEnum) {
        QComboBox* dummy = static_cast<QComboBox*>(dummiesNamed(QStringLiteral("dummyCombo"))[0]);
        QStyleOptionComboBox option;
        option.initFrom(dummy);
        // initFrom() brought the dummy's own rectangle, which need not match the cell, so it is
        // replaced before the style is asked for the edit field.
        option.rect = QRect(0, 0, 200, 30);
        expected = recordingStyle->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, dummy);
    } else {
        // The cell less 2 pixels on each side: 200 - 4 = 196 wide and 30 - 4 = 26 high.
        expected = QRect(2, 2, 196, 26);
    }
    // One more pixel goes at the left and right. For the field look this leaves x from 3 to 196,
    // so the text must begin at 3 to 5 and end at 194 to 196.
    expected.adjust(1, 0, -1, 0);
    const QRect text = pixelsOf(image, textColour);
    QVERIFY(!text.isNull());
    QVERIFY2(expected.contains(text),
        qPrintable(QStringLiteral("text at %1,%2 %3x%4")
                       .arg(text.x())
                       .arg(text.y())
                       .arg(text.width())
                       .arg(text.height())));
    // The long text is cut at the rectangle's right edge.
    QVERIFY(text.right() > expected.right() - 3);
    QVERIFY(text.left() < expected.left() + 3);
}

void tst_tseEnum::paintingCreatesNoWidgets()
{
    ChoiceHost combo(tse::tsEnum);
    ChoiceHost field(tse::tsEnumField);
    combo.c.updateEnumParams(0, &combo.entries);
    combo.c.updateEnumSelect(1);
    // Counted after both hosts exist, so the shared dummy they may have brought along is already
    // included.
    const int widgets = QApplication::allWidgets().size();

    combo.image(Qt::white, Qt::black);
    field.image(Qt::white, Qt::black);

    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

void tst_tseEnum::dummyComboIsSharedAndMadeAgain()
{
    ChoiceHost first;
    ChoiceHost second(tse::tsEnumField);
    // Two hosts with different looks still share a single dummy.
    QCOMPARE(dummiesNamed(QStringLiteral("dummyCombo")).size(), 1);

    // Deleting the dummy from outside checks that the painting code notices it is gone and makes a
    // new one instead of using the old pointer.
    delete dummiesNamed(QStringLiteral("dummyCombo"))[0];
    QCOMPARE(dummiesNamed(QStringLiteral("dummyCombo")).size(), 0);
    first.image(Qt::white, Qt::black);

    QCOMPARE(dummiesNamed(QStringLiteral("dummyCombo")).size(), 1);
    QCOMPARE(recordingStyle->comboWidget, QStringLiteral("dummyCombo"));
}

void tst_tseEnum::runStopsAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("first");
    // There is one element, number 0, so a run starting at 1 finds nothing.
    QTest::newRow("missing element") << int(tse::tsCheckBox) << true << 1;
    QTest::newRow("grouped element of another kind") << int(tse::tsCheckBox) << true << 0;
    QTest::newRow("label") << int(tse::tsLabel) << true << 0;
    QTest::newRow("radio button without group flag") << int(tse::tsRadioButton) << false << 0;
    QTest::newRow("tool button without group flag") << int(tse::tsToolButton) << false << 0;
}

void tst_tseEnum::runStopsAtOnce()
{
    QFETCH(int, kind);
    QFETCH(bool, grouped);
    QFETCH(int, first);
    RunHost f;
    if (!f.build({kind}, {grouped}))
        QSKIP("This element kind is not available.");
    // Two entries for a single element, so a run that wrongly began would leave its id and text
    // changes behind.
    QByteArrayList list {"a", "b"};

    f.c.updateEnumParams(ushort(first), &list);
    f.c.updateEnumSelect(0);

    QCOMPARE(f.log.lines, QStringList());
    // Check boxes and labels report id 0 even though build() set 7; the buttons must still have
    // their 7.
    QCOMPARE(f.ids(), QList<int> {kind == tse::tsCheckBox || kind == tse::tsLabel ? 0 : 7});
    QCOMPARE(f.checked(), QList<bool> {false});
}

void tst_tseEnum::buttonRuns_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<bool>>("grouped");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("members");
    // True where the run finds a member for all of its entries; it then asks for one repaint on
    // top of those of its members.
    QTest::addColumn<bool>("repainted");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<bool>>("checked");
    const int radio = tse::tsRadioButton;
    const int tool = tse::tsToolButton;
    const int check = tse::tsCheckBox;
    QTest::newRow("three radio buttons")
        << QList<int> {radio, radio, radio} << QList<bool> {true, true, true} << 3 << 3 << true
        << QList<int> {0, 1, 2} << QList<bool> {false, true, false};
    QTest::newRow("three tool buttons")
        << QList<int> {tool, tool, tool} << QList<bool> {true, true, true} << 3 << 3 << true
        << QList<int> {0, 1, 2} << QList<bool> {false, true, false};
    // The three buttons are numbered and checked as usual, but the fourth entry has no element, so
    // the additional repaint does not come.
    QTest::newRow("fourth entry without element")
        << QList<int> {radio, radio, radio} << QList<bool> {true, true, true} << 4 << 3 << false
        << QList<int> {0, 1, 2} << QList<bool> {false, true, false};
    // The third button lacks the group flag, so the run ends before it and its id stays 7.
    QTest::newRow("ends at an ungrouped button")
        << QList<int> {radio, radio, radio} << QList<bool> {true, true, false} << 3 << 2 << false
        << QList<int> {0, 1, 7} << QList<bool> {false, true, false};
    // Just the first button belongs to the run, so selecting entry 1 leaves it unchecked and
    // checks nothing else. The check box's 0 is what it reports anyway.
    QTest::newRow("ends at a check box")
        << QList<int> {radio, check, radio} << QList<bool> {true, true, true} << 3 << 1 << false
        << QList<int> {0, 0, 7} << QList<bool> {false, false, false};
}

void tst_tseEnum::buttonRuns()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QList<bool>, grouped);
    QFETCH(int, entries);
    QFETCH(int, members);
    QFETCH(bool, repainted);
    QFETCH(QList<int>, ids);
    QFETCH(QList<bool>, checked);
    RunHost f;
    if (!f.build(kinds, grouped))
        QSKIP("Radio button or tool button elements are not available.");
    QByteArrayList list {"a", "b", "c", "d"};
    list = list.mid(0, entries);
    // The repaint that the run itself adds, apart from those its members ask for.
    const int ownRepaint = repainted ? 1 : 0;

    f.c.updateEnumParams(0, &list);

    QCOMPARE(f.ids(), ids);
    // Taken before memberRepaints() is called, since that clears the log.
    const int paramsRepaints = f.takeRepaints();
    QCOMPARE(paramsRepaints, f.memberRepaints(list, members, -1) + ownRepaint);

    f.c.updateEnumSelect(1);

    // Compared first, because the count below sets the check states again.
    QCOMPARE(f.checked(), checked);
    const int selectRepaints = f.takeRepaints();
    // Comparing with the members' own repaints keeps the test independent of how many a button
    // kind asks for.
    QCOMPARE(selectRepaints, f.memberRepaints(list, members, 1) + ownRepaint);
}

QTEST_MAIN(tst_tseEnum)
#include "tst_tseenum.moc"
