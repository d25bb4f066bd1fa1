// SPDX-License-Identifier: BSD-3-Clause
// The operator's keyboard in a panel: Tab and Backtab after typing, after Escape and after a
// refused entry, in edit and replace mode; and every refused input told once, in the panel's
// notice and by inputRefused, until its cause ends.
#include <tessel/formpanel.h>

#include <messageservice.h>

#include <QtCore/QMimeData>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#ifdef FORMS_PLATFORM_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

#include <memory>

using namespace tesselforms;

namespace {

// Whether assistive technology can be switched on here (the offscreen platform's own object).
bool setPlatformAccessibility(bool on)
{
#ifdef FORMS_PLATFORM_ACCESSIBILITY
    // A platform without an accessibility object leaves the state as it is. The result is
    // therefore read back from QAccessible and not assumed from the call.
    if (QPlatformAccessibility* pa = QGuiApplicationPrivate::platformIntegration()->accessibility())
        pa->setActive(on);
    return QAccessible::isActive() == on;
#else
    // Without the private headers nothing can be switched, so asking for off succeeds and asking
    // for on fails. Callers use the result to leave out what needs assistive technology.
    return !on;
#endif
}

// The alerts announced to assistive technology, by the text of the node.
QStringList alerts;

// The handler is a plain function pointer with no place for a context, so it collects into a list
// at file level, which init() clears before each test. Other events, such as those of a moving
// focus, are passed over.
void recordAlert(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Alert)
        return;
    QAccessibleInterface* node = event->accessibleInterface();
    // An alert without a node still adds an entry, an empty one, so it is not lost from the
    // comparison.
    alerts << (node ? node->text(QAccessible::Name) : QString());
}

// Null when the focus is nowhere or on another kind of widget, such as a combo box. The result
// holds for the moment only: activating another field can put the focus on a different edit, so
// tests that move on call this again.
QLineEdit* liveEdit()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The object name is what ties these tests to the panel's label. If it is renamed in the panel, no
// notice is found and the checks for an empty notice pass without meaning anything.
QList<QLabel*> notices(FormPanel* panel)
{
    return panel->findChildren<QLabel*>(QStringLiteral("tesselforms-notice"));
}

// The notice's text while it is shown, else empty.
QString shownNotice(FormPanel* panel)
{
    // Two labels also give an empty text, so a notice created a second time instead of reused
    // fails the tests that expect its message.
    const QList<QLabel*> found = notices(panel);
    return found.size() == 1 && found.front()->isVisible() ? found.front()->text() : QString();
}

// The order of the rows is part of the tests: "a" comes right before "freq" and "c" right after
// it, and those are where Backtab and Tab must lead. "level" is disabled and "status" read-only,
// for the refusals that need no remote control.
class Window
{
public:
    Window()
    {
        // The panel is made without a parent. Adding it to the layout gives it to the widget,
        // which deletes it, so the pointer must not be deleted by hand and is good only as long as
        // the panel lives.
        panel = new FormPanel;
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(panel);
        panel->addNumber(QStringLiteral("a"), QStringLiteral("Alpha"), 1, 0, 100, 1);
        // The limits and decimals are used all over the tests: 0.5 is below the minimum 1, 5000000
        // above the maximum 1e6, 1.0001 has one decimal too many for 3, and the starting value
        // shows as 1000.000.
        panel->addNumber(QStringLiteral("freq"), QStringLiteral("Frequency"), 1000, 1, 1e6, 3,
            QStringLiteral("Hz"));
        panel->addNumber(QStringLiteral("c"), QStringLiteral("Gamma"), 2, 0, 100, 1);
        panel->addText(QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("abc"), 8);
        panel->addCheck(
            QStringLiteral("output"), QStringLiteral("Output"), false, QStringLiteral("on"));
        panel->addChoice(QStringLiteral("wave"), QStringLiteral("Waveform"),
            {QStringLiteral("Sine"), QStringLiteral("Square"), QStringLiteral("Triangle")});
        panel->addReadOnly(
            QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("ready"));
        panel->addField(FieldDeclaration(Kind::Number)
                            .setKey(QStringLiteral("level"))
                            .setCaption(QStringLiteral("Level"))
                            .setRange(-120, 20)
                            .setValue(-10.0)
                            .setEnabled(false));
        widget.resize(700, 600);
        widget.show();
        // Key events go by the focus widget, and there is none until the window is active. init()
        // waits for that before a test starts.
        widget.activateWindow();
    }

    QWidget widget;
    FormPanel* panel;
};

} // namespace

// Remote control, the message box handler, the accessibility handler and the list of alerts belong
// to the whole process, not to a panel. init() and cleanup() put them back around every test and
// every data row, so that a test which stops halfway through does not affect the next.
class tst_FormKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        MessageService::setInRemote(false);
        // The handler counts the boxes asked for, which everyRefusalTold() compares with the
        // refusals. It captures this object, so cleanup() has to take it away again.
        setMessageBoxHandler([this](const char*) { ++m_boxes; });
        m_boxes = 0;
        alerts.clear();
        m_window = std::make_unique<Window>();
        QVERIFY(QTest::qWaitForWindowActive(&m_window->widget));
    }
    void cleanup()
    {
        // The window goes first, while the handlers are still in place, so whatever its
        // destruction sets off meets the same surroundings as the test did. cleanup() runs after a
        // failed test too.
        m_window.reset();
        MessageService::setInRemote(false);
        setMessageBoxHandler(nullptr);
        QAccessible::installUpdateHandler(nullptr);
        setPlatformAccessibility(false);
    }

    // The rows are the product of 2 modes, 4 states of the entry and 4 keys, 32 in all. Each state
    // must let each key through, so a trap in one combination shows by the name of its row.
    void tabNeverTraps_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Tab, "Tab"},
            {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"}};
        for (const int mode : {1, 2}) {
            for (const char* before : {"typed", "escaped", "untouched", "refused"}) {
                for (const auto& [key, name] : keys) {
                    QTest::addRow("mode %d, %s, %s", mode, before, name)
                        << mode << QString::fromLatin1(before) << int(key);
                }
            }
        }
    }
    void tabNeverTraps()
    {
        QFETCH(int, mode);
        QFETCH(QString, before);
        QFETCH(int, key);
        FormPanel* panel = m_window->panel;
        // Down is expected to move as Tab does and Up as Backtab, which is why two outcomes cover
        // the four keys.
        const bool forward = key == Qt::Key_Tab || key == Qt::Key_Down;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QLineEdit* edit = liveEdit();
        QVERIFY(edit);
        // Mode 2 needs no key here: a field is in replace mode once activated, and the first F2
        // would take it to digit mode.
        if (mode == 1) {
            // Replace mode, digit mode, edit mode; all of the text selected to type over it.
            QTest::keyClick(edit, Qt::Key_F2);
            QTest::keyClick(edit, Qt::Key_F2);
        }
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        QSignalSpy refused(panel, &FormPanel::inputRefused);

        // Given an entry typed, typed and escaped, none, or one out of the range and refused
        const auto typeOver = [&](const char* text) {
            // In edit mode typed digits go in at the cursor, so 250 would mix with the 1000.000
            // already there. Replace mode drops the old text by itself.
            if (mode == 1)
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromLatin1(text));
        };
        if (before == QLatin1String("typed")) {
            // No Return follows: the navigation key pressed further down has to confirm the 250.
            typeOver("250");
        } else if (before == QLatin1String("escaped")) {
            typeOver("77");
            QTest::keyClick(edit, Qt::Key_Escape);
            // Escape keeps the field and the keyboard.
            QCOMPARE(panel->activeKey(), QStringLiteral("freq"));
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->text().trimmed(), QStringLiteral("1000.000"));
        } else if (before == QLatin1String("refused")) {
            // 5000000 is above the maximum of 1e6, so the first press of the key is refused and
            // the field keeps the activation. After Escape has restored the value, the same key is
            // pressed again below and must get through.
            typeOver("5000000");
            QTest::keyClick(edit, Qt::Key(key));
            // The entry stays as typed, with the reason; Escape gives the value back.
            QCOMPARE(panel->activeKey(), QStringLiteral("freq"));
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->text().trimmed(), QStringLiteral("5000000"));
            // Selected, as replace mode says: typing replaces it.
            QCOMPARE(edit->selectedText(), edit->text());
            QCOMPARE(refused.size(), 1);
            QVERIFY(shownNotice(panel).startsWith(QLatin1String("Frequency: ")));
            QTest::keyClick(edit, Qt::Key_Escape);
        }

        // When a navigation key is pressed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        // Then the activation moves on, with the typed value confirmed as Return confirms it
        QCOMPARE(panel->activeKey(), forward ? QStringLiteral("c") : QStringLiteral("a"));
        // Only a typed entry changes the value, to 250 with one valueEdited. The other three leave
        // 1000 and no signal: moving off a field without a change is not an edit.
        const bool typed = before == QLatin1String("typed");
        QCOMPARE(panel->value(QStringLiteral("freq")), QVariant(typed ? 250.0 : 1000.0));
        QCOMPARE(edited.size(), typed ? 1 : 0);
        // The one refusal counted is that of the first press. The second press, after Escape, must
        // not tell it again.
        QCOMPARE(refused.size(), before == QLatin1String("refused") ? 1 : 0);
        QCOMPARE(shownNotice(panel), QString());
    }

    // "path" names the way the input comes in, and everyRefusalTold() has a branch for each. Rows
    // that differ only in their path make sure that no way in is refused silently or told twice.
    void everyRefusalTold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("remote");
        // What the row types, for a refused entry.
        QTest::addColumn<QString>("typed");
        // A pattern of the whole message.
        QTest::addColumn<QString>("message");
        // The caption goes in front of this in every row. The result is used as a regular
        // expression, so characters that are special there would have to be escaped.
        const QString remote = QStringLiteral(": refused under remote control");
        const QString none;
        QTest::newRow("key, remote")
            << "key"
            << "freq" << true << none << QStringLiteral("Frequency") + remote;
        QTest::newRow("paste, remote")
            << "paste"
            << "freq" << true << none << QStringLiteral("Frequency") + remote;
        QTest::newRow("drop, remote") << "drop"
                                      << "name" << true << none << QStringLiteral("Name") + remote;
        QTest::newRow("click, remote")
            << "click"
            << "output" << true << none << QStringLiteral("Output") + remote;
        QTest::newRow("wheel, remote")
            << "wheel"
            << "wave" << true << none << QStringLiteral("Waveform") + remote;
        QTest::newRow("digit step, remote")
            << "step"
            << "freq" << true << none << QStringLiteral("Frequency") + remote;
        QTest::newRow("accessible write, remote")
            << "accessible"
            << "freq" << true << none << QStringLiteral("Frequency") + remote;
        // This path has no input of its own after remote control begins. The 77 is typed before,
        // unconfirmed, and switching to remote is what drops it and causes the message.
        QTest::newRow("entry typed before remote began")
            << "entry"
            << "freq" << true << none
            << QStringLiteral("Frequency: the entry typed before remote control began was dropped");
        QTest::newRow("range") << "typed"
                               << "freq" << false << "5000000"
                               << QStringLiteral("Frequency: 5000000 Hz is above the maximum .*");
        // The pasted unit is converted before the check: 5 MHz is 5000000 Hz, over the maximum of
        // 1000000. The message keeps the text as it was pasted.
        QTest::newRow("paste, range") << "paste"
                                      << "freq" << false << "5 MHz"
                                      << QStringLiteral("Frequency: 5 MHz is above the maximum .*");
        // Four decimals in a field of three. The entry is refused and not rounded to 1.000.
        QTest::newRow("decimals")
            << "typed"
            << "freq" << false << "1.0001"
            << QStringLiteral("Frequency: 1.0001 Hz has more decimals than the field takes .*");
        // The edit leaves out the comma, so "2,5" arrives as 25, which is within the range of 1 to
        // 1e6. Taking it would set ten times the value meant, so the lost character is a reason to
        // refuse by itself.
        QTest::newRow("dropped comma, Return")
            << "typed"
            << "freq" << false << "2,5"
            << QStringLiteral("Frequency: \"25\" is not taken: a \",\" typed in it was left out.*");
        QTest::newRow("dropped comma, Tab")
            << "tabbed"
            << "freq" << false << "2,5"
            << QStringLiteral("Frequency: \"25\" is not taken: a \",\" typed in it was left out.*");
        QTest::newRow("read-only value, clicked")
            << "click"
            << "status" << false << none << QStringLiteral("Status: the value is read-only");
        QTest::newRow("read-only value, typed on its caption")
            << "caption key"
            << "status" << false << none << QStringLiteral("Status: the value is read-only");
        QTest::newRow("disabled field")
            << "click"
            << "level" << false << none << QStringLiteral("Level: the field is disabled");
    }
    void everyRefusalTold()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(bool, remote);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Anchored at both ends, the pattern must match the whole message. Text may be left open
        // only where a row says so with its own ".*".
        const QRegularExpression whole(QRegularExpression::anchoredPattern(message));
        FormPanel* panel = m_window->panel;
        const bool accessible = setPlatformAccessibility(true);
        // Only the path that writes through the accessible interface needs it. The other rows
        // still run and just leave out the check of the alerts.
        if (path == QLatin1String("accessible") && !accessible)
            QSKIP("assistive technology cannot be switched on without Qt's private headers");
        QAccessible::installUpdateHandler(recordAlert);
        const QVariant before = panel->value(key);
        // The rectangle is in the panel's coordinates. An empty one would mean a field that is not
        // in view, and the clicks below would then hit something else.
        const QRect area = panel->fieldRect(key);
        QVERIFY(!area.isEmpty());
        // A read-only or disabled field is not activated, so those rows work with whichever widget
        // has the focus already, or with the caption clicked next.
        if (panel->isEnabled(key) && panel->kind(key) != Kind::ReadOnly)
            QVERIFY(panel->activate(key));
        if (path == QLatin1String("caption key")) {
            // The caption, at the start of the row, takes the focus.
            const QPoint caption(
                panel->metrics().margin + panel->metrics().indent + 4, area.center().y());
            // childAt() gives the widget that lies under the point, and the click has to be given
            // in that widget's own coordinates, hence the mapping from the panel.
            QWidget* target = panel->childAt(caption);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, caption));
        }
        QWidget* live = QApplication::focusWidget();
        QVERIFY(live);
        // One F2 goes from replace to digit mode, where Up changes a digit. In replace mode the
        // same key would move to the row above.
        if (path == QLatin1String("step"))
            QTest::keyClick(live, Qt::Key_F2);
        if (path == QLatin1String("entry"))
            QTest::keyClicks(live, QStringLiteral("77"));
        // The spy starts after the field has been prepared and before remote control is switched
        // on, since for an entry typed earlier the switch itself is the refused input.
        QSignalSpy refused(panel, &FormPanel::inputRefused);

        // When the input is refused
        MessageService::setInRemote(remote);
        if (path == QLatin1String("key") || path == QLatin1String("caption key")) {
            QTest::keyClick(live, Qt::Key_5);
        } else if (path == QLatin1String("paste")) {
            // The row with remote control names no text, and gets 42, which the field would take
            // at any other time. Remote control is then the only possible reason for the refusal.
            QGuiApplication::clipboard()->setText(typed.isEmpty() ? QStringLiteral("42") : typed);
            QTest::keyClick(live, Qt::Key_V, Qt::ControlModifier);
        } else if (path == QLatin1String("drop")) {
            // The events hold only a pointer to the data, so it has to outlive both. The enter
            // event comes before the drop, as in a real drag, where a widget first says whether it
            // would take the data.
            QMimeData data;
            data.setText(QStringLiteral("xyz"));
            const QPoint at = live->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(live, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(live, &drop);
        } else if (path == QLatin1String("click")) {
            // Under remote control the field was activated before, and its live widget gets the
            // click. A read-only or disabled field has no live widget, so the click goes to
            // whatever the panel has at the field's centre.
            if (remote)
                QTest::mouseClick(live, Qt::LeftButton, {}, live->rect().center());
            else
                QTest::mouseClick(panel->childAt(area.center()), Qt::LeftButton, {},
                    panel->childAt(area.center())->mapFrom(panel, area.center()));
        } else if (path == QLatin1String("wheel")) {
            // The wheel must reach a combo box, or nothing is tested. The angle of -120 is one
            // notch downwards, enough to select the next choice if it were let through.
            QVERIFY(qobject_cast<QComboBox*>(live));
            QWheelEvent wheel(QPointF(live->rect().center()),
                QPointF(live->mapToGlobal(live->rect().center())), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(live, &wheel);
        } else if (path == QLatin1String("step")) {
            QTest::keyClick(live, Qt::Key_Up);
        } else if (path == QLatin1String("accessible")) {
            // Text inserted through this interface causes no key event, so refusing keys alone
            // would not stop it.
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(live);
            QVERIFY(node && node->editableTextInterface());
            node->editableTextInterface()->insertText(0, QStringLiteral("5"));
        } else if (path == QLatin1String("typed") || path == QLatin1String("tabbed")) {
            QTest::keyClicks(live, typed);
            QTest::keyClick(live, path == QLatin1String("typed") ? Qt::Key_Return : Qt::Key_Tab);
        }

        // Then it is told once, by the notice in the panel and by inputRefused, with the
        // field's caption first, and announced to assistive technology
        QCOMPARE(panel->value(key), before);
        QCOMPARE(refused.size(), 1);
        // The signal carries the key first and the message second. The message is compared with
        // the notice below, so both tell the same words.
        QCOMPARE(refused.at(0).at(0).toString(), key);
        const QString told = refused.at(0).at(1).toString();
        QVERIFY2(whole.match(told).hasMatch(), qPrintable(told));
        QCOMPARE(notices(panel).size(), 1);
        QCOMPARE(shownNotice(panel), told);
        // Remote control also asks for one message box. Refusals for the operator's own reasons,
        // such as a range, must not open any.
        QCOMPARE(m_boxes, remote ? 1 : 0);
        // The list must hold this one text, so a second announcement of the same refusal fails as
        // well.
        if (accessible)
            QCOMPARE(alerts, QStringList {told});
        // With the 77 dropped, the live edit has to show the field's value again and not the rest
        // of the entry.
        if (path == QLatin1String("entry"))
            QCOMPARE(liveEdit()->text().trimmed(), QStringLiteral("1000.000"));
        // An entry that lost a comma stays, with the field, for the operator to correct.
        if (typed == QLatin1String("2,5")) {
            QCOMPARE(panel->activeKey(), key);
            QCOMPARE(liveEdit()->text().trimmed(), QStringLiteral("25"));
        }
    }

    // "end" names what takes the cause away. Each row ends it in one way, and the notice has to be
    // gone right after that, with no wait for a timer.
    void noticeEndsWithItsCause_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("end");
        QTest::newRow("remote operation ends") << true << "local";
        QTest::newRow("remote refusal, field left") << true << "tab";
        QTest::newRow("range refusal, value corrected") << false << "correct";
        QTest::newRow("range refusal, value restored") << false << "escape";
        QTest::newRow("range refusal, field left by a click") << false << "click";
        QTest::newRow("range refusal, host sets the value") << false << "host";
    }
    void noticeEndsWithItsCause()
    {
        QFETCH(bool, remote);
        QFETCH(QString, end);
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QLineEdit* edit = liveEdit();
        QVERIFY(edit);
        // Remote control refuses the 5 whatever the value would be, while 0.5 is refused for being
        // below the minimum of 1. The edit keeps the focus in both cases, for the steps that
        // follow.
        if (remote) {
            MessageService::setInRemote(true);
            QTest::keyClick(edit, Qt::Key_5);
        } else {
            QTest::keyClicks(edit, QStringLiteral("0.5"));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QVERIFY(!shownNotice(panel).isEmpty());
        // A refusal that ends nothing leaves it
        QTest::keyClick(edit, Qt::Key_Shift);
        QVERIFY(!shownNotice(panel).isEmpty());

        // When its cause ends
        if (end == QLatin1String("local")) {
            MessageService::setInRemote(false);
        } else if (end == QLatin1String("tab")) {
            // Remote control is still on here. Moving to another field changes no value, so it is
            // let through, and leaving the field is enough to end the notice.
            QTest::keyClick(edit, Qt::Key_Tab);
        } else if (end == QLatin1String("correct")) {
            // The refused text stays selected in replace mode, so this entry replaces it and does
            // not become 0.5250.
            QTest::keyClicks(edit, QStringLiteral("250"));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (end == QLatin1String("escape")) {
            QTest::keyClicks(edit, QStringLiteral("7"));
            QTest::keyClick(edit, Qt::Key_Escape);
        } else if (end == QLatin1String("click")) {
            const QRect r = panel->fieldRect(QStringLiteral("name"));
            QWidget* target = panel->childAt(r.center());
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, r.center()));
            QCOMPARE(panel->activeKey(), QStringLiteral("name"));
        } else if (end == QLatin1String("host")) {
            // A value set by the program settles the matter too, even though the refused 0.5 was
            // still standing in the edit.
            QVERIFY(panel->setValue(QStringLiteral("freq"), 20.0));
        }

        // Then the notice goes
        QCOMPARE(shownNotice(panel), QString());
    }

    // An entry applied as its field is left by a click, and refused, is told on the next field.
    void entryLeftByAClickStaysTold()
    {
        // Unlike the click in noticeEndsWithItsCause(), which comes after the refusal and ends it,
        // this click causes the refusal by applying the 0.5. The activation moves all the same,
        // and if that move cleared the notice, the operator would never learn that the entry was
        // lost.
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QTest::keyClicks(liveEdit(), QStringLiteral("0.5"));
        QSignalSpy refused(panel, &FormPanel::inputRefused);
        const QRect r = panel->fieldRect(QStringLiteral("name"));
        QWidget* target = panel->childAt(r.center());
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, r.center()));
        QCOMPARE(panel->activeKey(), QStringLiteral("name"));
        QCOMPARE(refused.size(), 1);
        QVERIFY(shownNotice(panel).startsWith(QLatin1String("Frequency: 0.5 Hz is below")));
        // Until the activation moves once more.
        QTest::keyClick(liveEdit(), Qt::Key_Tab);
        QCOMPARE(shownNotice(panel), QString());
    }

    void nextRefusalReplacesTheNotice()
    {
        FormPanel* panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QLineEdit* edit = liveEdit();
        QTest::keyClicks(edit, QStringLiteral("0.5"));
        QTest::keyClick(edit, Qt::Key_Return);
        // The second refusal has another cause than the first. From here on the notice belongs to
        // remote control, and ending that must clear it even though the range refusal was never
        // put right.
        MessageService::setInRemote(true);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(notices(panel).size(), 1);
        QCOMPARE(shownNotice(panel), QStringLiteral("Frequency: refused under remote control"));
        // The range refusal it replaced does not come back when remote operation ends.
        MessageService::setInRemote(false);
        QCOMPARE(shownNotice(panel), QString());
    }

    // A number shown with an exponent, edited in edit mode: Return and the keys that move on
    // confirm it as any entry, although the edit itself confirms no text with an exponent.
    void exponentEntryConfirmed_data()
    {
        // Return confirms and stays on the field. The rows are declared as c, exp, name, so Tab
        // has to end on "name" and Backtab on "c".
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("Return") << int(Qt::Key_Return) << "exp";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "name";
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << "c";
    }
    void exponentEntryConfirmed()
    {
        QFETCH(int, key);
        QFETCH(QString, activeAfter);
        QWidget window;
        auto* panel = new FormPanel(&window);
        QVERIFY(panel->addNumber(QStringLiteral("c"), QStringLiteral("Gamma"), 2, 0, 100, 1));
        // With the format 'e' and three decimals, 1000 is shown as 1.000e+03. The shared window
        // has no such field, hence the separate panel.
        QVERIFY(panel->addField(FieldDeclaration(Kind::Number)
                                    .setKey(QStringLiteral("exp"))
                                    .setCaption(QStringLiteral("Rate"))
                                    .setRange(0, 1e6)
                                    .setDecimals(3)
                                    .setFormat('e')
                                    .setValue(1000.0)));
        QVERIFY(panel->addText(QStringLiteral("name"), QStringLiteral("Name")));
        window.resize(400, 300);
        panel->resize(window.size());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(panel->activate(QStringLiteral("exp")));
        QLineEdit* edit = liveEdit();
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral(" 1.000e+03"));
        QSignalSpy edited(panel, &FormPanel::valueEdited);
        // Edit mode, the last decimal replaced: 1.005e+03.
        QTest::keyClick(edit, Qt::Key_F2);
        QTest::keyClick(edit, Qt::Key_F2);
        // In " 1.000e+03" the leading space is at index 0 and the "e" at index 6. With the cursor
        // before the "e", Backspace removes the third decimal and the 5 takes its place.
        edit->setCursorPosition(6);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QStringLiteral(" 1.005e+03"));

        QTest::keyClick(edit, Qt::Key(key));

        // 1.005e+03 is 1005. The entry has to be confirmed once, whichever of the keys did it, so
        // one valueEdited is expected.
        QCOMPARE(panel->value(QStringLiteral("exp")), QVariant(1005.0));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(panel->activeKey(), activeAfter);
    }

    // A slot of valueEdited that activates another field while Tab confirms: its activation
    // stands, and the Tab moves nothing more.
    void slotActivatesWhileTabConfirms()
    {
        FormPanel* panel = m_window->panel;
        // valueEdited is emitted while the Tab is still being handled, after the value is set and
        // before the activation moves. The slot therefore changes the active field underneath the
        // running code.
        connect(panel, &FormPanel::valueEdited, panel,
            [panel] { panel->activate(QStringLiteral("name")); });
        QVERIFY(panel->activate(QStringLiteral("freq")));
        QTest::keyClicks(liveEdit(), QStringLiteral("250"));
        QTest::keyClick(liveEdit(), Qt::Key_Tab);
        QCOMPARE(panel->value(QStringLiteral("freq")), QVariant(250.0));
        // Left alone, the Tab would lead to "c". Going on from "name" would lead to the next row
        // after it, so "name" is the result only if the Tab gives up its own move.
        QCOMPARE(panel->activeKey(), QStringLiteral("name"));
        QVERIFY(liveEdit());
        // "abc" is the starting value of the name field. It shows that the focused edit belongs to
        // the field the slot activated, not to the one that was left.
        QCOMPARE(liveEdit()->text(), QStringLiteral("abc"));
    }

    // The notice takes room at the bottom: the field it speaks of moves up into view.
    void refusedFieldStaysInView()
    {
        QWidget window;
        auto* panel = new FormPanel(&window);
        // Forty rows are far more than a window of 300 pixels shows, so the panel can scroll and
        // the lowest visible row lies where the notice will appear.
        for (int i = 0; i < 40; ++i)
            QVERIFY(panel->addInteger(
                QStringLiteral("n%1").arg(i), QStringLiteral("Row %1").arg(i), i, 0, 100));
        window.resize(400, 300);
        panel->resize(window.size());
        window.show();
        // Without a window manager the window is activated only when asked.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The lowest row that shows whole.
        QString lowest;
        // The loop does not stop at the first match: a row out of view has an empty rectangle, and
        // the last one that has not is the lowest.
        for (const QString& key : panel->keys()) {
            if (!panel->fieldRect(key).isEmpty())
                lowest = key;
        }
        QVERIFY(!lowest.isEmpty());
        QVERIFY(panel->activate(lowest));
        const int offset = panel->scrollOffset();

        // 500 is above the maximum of 100, so Return is refused and the notice appears.
        QTest::keyClicks(liveEdit(), QStringLiteral("500"));
        QTest::keyClick(liveEdit(), Qt::Key_Return);

        // value(0) gives null for an empty list, so a missing notice fails the check below instead
        // of reading past the end.
        QLabel* notice = notices(panel).value(0);
        QVERIFY(notice && notice->isVisible());
        const QRect field = panel->fieldRect(lowest);
        QVERIFY(!field.isEmpty());
        QVERIFY(field.bottom() < notice->geometry().top());
        // The field must have come into view by scrolling down. The offset was read after the
        // activation, so a scroll caused by activating the row does not count.
        QVERIFY(panel->scrollOffset() > offset);
    }

    // A slot of inputRefused that deletes the panel, as the header allows, with deleteLater.
    void panelDeletedAfterARefusal()
    {
        // The QPointer becomes null when the panel is destroyed, which is what the test waits for.
        // The plain pointer in the window is not reset and must not be used after that.
        QPointer<FormPanel> panel = m_window->panel;
        QVERIFY(panel->activate(QStringLiteral("freq")));
        // deleteLater() puts the deletion off until the event loop runs again, so the panel is
        // still whole while the key event that raised the signal is being finished.
        connect(panel, &FormPanel::inputRefused, panel, &QObject::deleteLater);
        MessageService::setInRemote(true);
        QTest::keyClick(liveEdit(), Qt::Key_5);
        QTRY_VERIFY(!panel);
        // Remote control ends with the panel gone, so the change must not be passed on to it. Its
        // window is still there and is destroyed by cleanup().
        MessageService::setInRemote(false);
    }

private:
    // Owned through a pointer so that init() can build a new window for every test and data row
    // and cleanup() can destroy it at a chosen moment, while the application still exists.
    std::unique_ptr<Window> m_window;
    int m_boxes = 0;
};

// The application made here is shared by every test in the program, which is why state such as the
// clipboard lives on from one to the next. A test that pastes sets the text itself first.
QTEST_MAIN(tst_FormKeyboard)
#include "tst_formkeyboard.moc"
