// SPDX-License-Identifier: BSD-3-Clause
#include "elementpanels.h"
#include "inputprobes.h"

#include "core/statics.h"

#include <customradiopair.h>
#include <messageservice.h>

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

// What the user sees of a live widget and what the host heard of it.
struct Snapshot
{
    // A field that does not apply to the live widget keeps its default, an empty text, index -1 or
    // checked false, before and after alike, so one comparison serves edits, choices and buttons.
    QString text;
    int index = -1;
    bool checked = false;
    QStringList reports;

    bool operator==(const Snapshot& o) const
    {
        return text == o.text && index == o.index && checked == o.checked && reports == o.reports;
    }
};

// Qt Test finds this function by argument-dependent lookup and prints both snapshots with it when
// QCOMPARE fails. It hands back an allocated string, which Qt Test frees.
char* toString(const Snapshot& s)
{
    return QTest::toString(QStringLiteral("text [%1] index %2 checked %3 reports (%4)")
                               .arg(s.text)
                               .arg(s.index)
                               .arg(s.checked)
                               .arg(s.reports.join(QLatin1Char(' '))));
}

// A shown panel with one control C holding one element of the kind, activated as a click would.
// A choice offers four entries, entry 1 selected; an edit starts with the text "1".
struct LivePanel : ElementPanel
{
    tse* e;

    explicit LivePanel(int kind) : ElementPanel(QStringLiteral("C"), QRect(10, 10, 200, 30))
    {
        entries = {"zero", "one", "two", "three"};
        e = c.add(kind, 0, 0, 200, 30);
        ready();
        // Entry 1 has neighbours on both sides, so that a step or a choice to entry 2 shows as a
        // change.
        c.updateEnumParams(0, &entries);
        c.updateEnumSelect(1);
        e->updateText("1");
    }

    QWidget* widget() const { return c.activeWidget(); }
    QLineEdit* edit() const { return qobject_cast<QLineEdit*>(widget()); }
    QComboBox* combo() const { return c.activeCombo(); }
    // Dereferences combo() unchecked and so suits a panel whose live widget is a choice;
    // snapshot() tests edit() and combo() before using them.
    QAbstractItemView* list() const { return combo()->view(); }

    // Reads the widget and the log without changing either. From the log it keeps text changes,
    // Return and value reports, but leaves out the values -1 and -2: with a control named C,
    // ctlEvtInt(C,2) is kept and ctlEvtInt(C,-1) is not. Entries of other kinds do not count as a
    // change.
    Snapshot snapshot() const
    {
        Snapshot s;
        const QString name = log.name(&c);
        for (const QString& line : log.lines) {
            if (line.startsWith(QStringLiteral("ctlEvtTextChanged"))
                || line.startsWith(QStringLiteral("ctlEvtReturnPressed"))
                || (line.startsWith(QStringLiteral("ctlEvtInt"))
                    && line != QStringLiteral("ctlEvtInt(%1,-1)").arg(name)
                    && line != QStringLiteral("ctlEvtInt(%1,-2)").arg(name)))
                s.reports.append(line);
        }
        if (QLineEdit* edit = this->edit())
            s.text = edit->text();
        if (QComboBox* combo = this->combo())
            s.index = combo->currentIndex();
        if (auto* pair = qobject_cast<customRadioPair*>(widget()))
            s.checked = pair->isChecked();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            s.checked = button->isChecked();
        return s;
    }
};

// Delivers the event at once, passing the widget's event filters, and leaves ownership with the
// caller, so that events on the stack will do.
void sendTo(QWidget* widget, QEvent* event)
{
    QApplication::sendEvent(widget, event);
}

QPoint centreOf(QWidget* w)
{
    return w->rect().center();
}

// Where a click hits the button: its indicator, for check and radio buttons.
QPoint clickPoint(QWidget* w)
{
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        return indicatorOf(radio);
    // The control is 200 wide, so its middle can lie to the right of a short caption, where a
    // check box does not respond to a click.
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, check).center();
    }
    return centreOf(w);
}

// The visible context menu of the edit, if one opened.
QMenu* openMenu(QLineEdit* edit)
{
    // A closed menu may still exist as a child of the edit until it is deleted, hence the test for
    // visibility.
    for (QMenu* menu : edit->findChildren<QMenu*>()) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

void chooseFromMenu(QLineEdit* edit, const QString& caption)
{
    QMenu* menu = openMenu(edit);
    // No menu is an expected case: under remote operation none opens, and inputPaths then judges
    // the refusal by the message. A menu that opened without the entry is a failure.
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        // The action text can carry the shortcut after a tab, such as "&Paste" followed by Ctrl+V,
        // so the start is compared and not the whole text.
        if (action->text().startsWith(caption)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    QFAIL("the menu has no such entry");
}

// Plays the input path on the live widget of the panel, as the toolkit would deliver it.
void play(LivePanel& f, const QString& path)
{
    // Paths are matched by name, so a new row in inputPaths_data needs a branch here; an unknown
    // name ends in QFAIL. In a helper QFAIL marks the test as failed but returns from the helper
    // alone, so the caller runs on.
    QWidget* w = f.widget();
    const QPoint at = centreOf(w);
    if (path == QLatin1String("typed digit")) {
        QTest::keyClick(w, Qt::Key_4);
    } else if (path == QLatin1String("paste key")) {
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (path == QLatin1String("context menu paste")
        || path == QLatin1String("context menu delete")) {
        // The toolkit enables its Delete entry only when something is selected.
        if (path.endsWith(QLatin1String("delete")))
            f.edit()->selectAll();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        sendTo(w, &menu);
        chooseFromMenu(f.edit(),
            path.endsWith(QLatin1String("paste")) ? QStringLiteral("&Paste")
                                                  : QStringLiteral("Delete"));
    } else if (path == QLatin1String("menu key, paste")
        || path == QLatin1String("shift f10, paste")) {
        // The keyboard's way to the context menu: a key and a context-menu event of the
        // platform's, before the key is released. X11 sends the event before the Menu key;
        // here Shift+F10 comes the other way round.
        const bool menuKey = path.startsWith(QLatin1String("menu"));
        const Qt::Key key = menuKey ? Qt::Key_Menu : Qt::Key_F10;
        const Qt::KeyboardModifiers modifiers = menuKey ? Qt::NoModifier : Qt::ShiftModifier;
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at), modifiers);
        if (menuKey)
            sendTo(w, &menu);
        QTest::keyPress(w, key, modifiers);
        if (!menuKey)
            sendTo(w, &menu);
        QTest::keyRelease(w, key, modifiers);
        chooseFromMenu(f.edit(), QStringLiteral("&Paste"));
    } else if (path == QLatin1String("drop")) {
        // The data object has to outlive the three events, which keep a pointer to it. The toolkit
        // sends enter and move before a drop; when refused, the three together must still bring a
        // single message, as inputPaths checks.
        QMimeData data;
        data.setText(QStringLiteral("42"));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        sendTo(w, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        sendTo(w, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        sendTo(w, &drop);
    } else if (path == QLatin1String("input method")) {
        // The composing text comes first and the committed text follows in a second event, as from
        // a real input method. When refused, the two count as one input.
        QInputMethodEvent preedit(QStringLiteral("4"), {});
        sendTo(w, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("42"));
        sendTo(w, &commit);
    } else if (path == QLatin1String("middle click")) {
        QTest::mouseClick(w, Qt::MiddleButton, {}, at);
    } else if (path == QLatin1String("wheel")) {
        // An angle delta of -120 is one notch towards the user and moves the choice one entry on,
        // from 1 to 2.
        QWheelEvent down(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        sendTo(w, &down);
    } else if (path == QLatin1String("click")) {
        // The pair's second button, anything else in its middle.
        QWidget* target = w;
        if (auto* pair = qobject_cast<customRadioPair*>(w))
            target = pair->button(1);
        QTest::mouseClick(target, Qt::LeftButton, {}, clickPoint(target));
    } else if (path == QLatin1String("space")) {
        QTest::keyClick(w, Qt::Key_Space);
    } else if (path.startsWith(QLatin1String("list "))) {
        QAbstractItemView* list = f.list();
        // Entry 2 is the one that inputPaths makes current in the open list. It differs from the
        // selected entry 1, so choosing it is visible in the snapshot.
        const QModelIndex entry = list->model()->index(2, 0);
        // Cuts off the five characters of "list ", so that "list f4" becomes "f4".
        const QString what = path.mid(5);
        if (what == QLatin1String("click on an entry")) {
            const QPoint p = list->visualRect(entry).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        } else if (what == QLatin1String("return")) {
            QTest::keyClick(list, Qt::Key_Return);
        } else if (what == QLatin1String("enter")) {
            QTest::keyClick(list, Qt::Key_Enter);
        } else if (what == QLatin1String("escape")) {
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (what == QLatin1String("f4")) {
            QTest::keyClick(list, Qt::Key_F4);
        } else if (what == QLatin1String("alt down")) {
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        } else {
            QFAIL("unknown list path");
        }
    } else {
        QFAIL("unknown path");
    }
}

} // namespace

class tst_remoteInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void inputPaths_data();
    void inputPaths();
    void numericFieldTakesOnlyItsCharacters_data();
    void numericFieldTakesOnlyItsCharacters();
    void menuOpenedLocallyAsksAgain();
    void bareModifiersAreNeverRefused_data();
    void bareModifiersAreNeverRefused();
    void entryTypedBeforeRemoteIsDropped_data();
    void entryTypedBeforeRemoteIsDropped();
    void refusalBoxClosesWhenRemoteEnds();

private:
    QStringList m_messages;
};

// The recorder is installed anew for each row, because refusalBoxClosesWhenRemoteEnds takes it
// out. The clipboard text is what the paste paths insert; it is set again as well, since
// numericFieldTakesOnlyItsCharacters overwrites it.
void tst_remoteInput::init()
{
    m_messages.clear();
    recordMessageBoxes(m_messages);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
}

void tst_remoteInput::cleanup()
{
    restoreLocalOperation();
    // Global like the remote state, and cleared for the same reason: the panel of this row is
    // already gone.
    g_pFocusAttrs = nullptr;
}

// The third column speaks of the local pass alone. False means that the path leaves the value as
// it is there; under remote operation the path is refused either way. Three edits with nine paths
// give 27 of the rows.
void tst_remoteInput::inputPaths_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("changesLocally");

    const struct
    {
        const char* name;
        int kind;
    } edits[] = {{"text edit", tse::tsTextEdit}, {"floating-point field", tse::tsNumEditFloat},
        {"integer field", tse::tsNumEditInt}};
    for (const auto& edit : edits) {
        // Control+V reaches the toolkit in a numeric field only in digit mode.
        const bool textEdit = edit.kind == tse::tsTextEdit;
        const QList<QPair<const char*, bool>> paths {{"typed digit", true}, {"paste key", textEdit},
            {"context menu paste", true}, {"context menu delete", true}, {"menu key, paste", true},
            {"shift f10, paste", true}, {"drop", true}, {"input method", true},
            {"middle click", true}};
        for (const auto& path : paths) {
            QTest::addRow("%s, %s", edit.name, path.first)
                << edit.kind << QString::fromLatin1(path.first) << path.second;
        }
    }
    QTest::newRow("choice, wheel") << int(tse::tsEnum) << "wheel" << true;
    QTest::newRow("choice, click") << int(tse::tsEnum) << "click" << false;
    // The toolkit chooses the current entry on Return, Enter and a click; F4, Alt+Down and
    // Escape close the list.
    const QList<QPair<const char*, bool>> listPaths {{"return", true}, {"enter", true},
        {"click on an entry", true}, {"f4", false}, {"alt down", false}, {"escape", false}};
    for (const auto& path : listPaths) {
        QTest::addRow("open list, %s", path.first)
            << int(tse::tsEnum) << QStringLiteral("list %1").arg(QLatin1String(path.first))
            << path.second;
    }
    QTest::newRow("check box, click") << int(tse::tsCheckBox) << "click" << true;
    QTest::newRow("check box, space") << int(tse::tsCheckBox) << "space" << true;
    QTest::newRow("radio pair, click") << int(tse::tsRadioPair) << "click" << true;
    QTest::newRow("radio pair, space") << int(tse::tsRadioPair) << "space" << true;
    QTest::newRow("radio button, click") << int(tse::tsRadioButton) << "click" << true;
    QTest::newRow("tool button, click") << int(tse::tsToolButton) << "click" << true;
}

// Every input path is tried twice: locally, where it shows that it reaches the value, and under
// remote operation, where nothing may change and the user is told once.
void tst_remoteInput::inputPaths()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(bool, changesLocally);
    if (path == QLatin1String("middle click") && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("the platform has no selection to paste locally");

    // A new panel for each pass, so that what the local pass changed cannot reach the remote one.
    // The widget is activated before remote operation starts, since the subject is input to a
    // widget that is already live.
    for (const bool remote : {false, true}) {
        m_messages.clear();
        LivePanel f(kind);
        QVERIFY(f.showAndActivate(f.e));
        QVERIFY(f.widget());
        if (path.startsWith(QLatin1String("list "))) {
            f.combo()->showPopup();
            QVERIFY(f.list()->isVisible());
            // Makes entry 2 current without choosing it: Return and Enter then have something
            // other than entry 1 to choose.
            f.list()->setCurrentIndex(f.list()->model()->index(2, 0));
        }
        MessageService::setInRemote(remote);
        // Modifier keys on their own are allowed, so that a refused key is counted once.
        MessageService::setAllowedKeyPredicate([](QKeyEvent* e) {
            return e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt
                || e->key() == Qt::Key_Shift;
        });
        QList<std::pair<int, tse*>> told;
        f.panel.setRefusalHandler([&](tesselContainer::te_Refusal what, tessel*, tse* element) {
            told.append({int(what), element});
        });
        // Taken after remote operation has started, so that what the start itself does to the
        // widget, such as dropping a typed entry, is not counted against the path.
        const Snapshot before = f.snapshot();

        play(f, path);
        // Lets events that were posted during the input take effect before the second snapshot.
        QCoreApplication::processEvents();

        const Snapshot after = f.snapshot();
        if (remote) {
            QCOMPARE(after, before);
            QCOMPARE(m_messages, QStringList {QStringLiteral("...remote...")});
            // The tree's handler hears of it once, with the element.
            QCOMPARE(told, (QList<std::pair<int, tse*>> {{tesselContainer::rfInput, f.e}}));
            // The list stays open even for F4, Alt+Down and Escape, which close it locally.
            if (path.startsWith(QLatin1String("list ")))
                QVERIFY(f.list()->isVisible());
            if (QLineEdit* edit = f.edit())
                QVERIFY(!openMenu(edit));
        } else {
            // An equality of two booleans fails both ways: for "choice, click", where
            // changesLocally is false, the snapshots must match; for a typed digit they must
            // differ.
            QCOMPARE(after == before, !changesLocally);
            QCOMPARE(m_messages, QStringList());
            QVERIFY(told.isEmpty());
        }
        if (QLineEdit* edit = f.edit()) {
            if (QMenu* menu = openMenu(edit))
                menu->close();
        }
        // Remote operation is ended inside the loop while told and the panel still exist: the
        // refusal handler is called at its end too and writes to told by reference.
        MessageService::setInRemote(false);
    }
}

// Input counts as a whole: it is inserted complete or not at all. The cursor is put at the front,
// so "42" before the "1" gives "421", while "12.50abc/," leaves "1" and not "12.501".
void tst_remoteInput::numericFieldTakesOnlyItsCharacters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    const QStringList paths {QStringLiteral("context menu paste"), QStringLiteral("drop"),
        QStringLiteral("input method")};
    for (const QString& path : paths) {
        QTest::addRow("%s of digits", qPrintable(path)) << path << "42"
                                                        << "421";
        QTest::addRow("%s of a number text", qPrintable(path)) << path << "-2.5:*+"
                                                               << "-2.5:*+1";
        // Regression: ' 12.50abc/,' reached the host on Return.
        QTest::addRow("%s with letters", qPrintable(path)) << path << "12.50abc/,"
                                                           << "1";
        QTest::addRow("%s with a space", qPrintable(path)) << path << " 12"
                                                           << "1";
        QTest::addRow("%s with a comma", qPrintable(path)) << path << "1,5"
                                                           << "1";
    }
}

// Whatever way text arrives, a numeric field takes it only when its keys could have typed it.
void tst_remoteInput::numericFieldTakesOnlyItsCharacters()
{
    QFETCH(QString, path);
    QFETCH(QString, input);
    QFETCH(QString, text);
    LivePanel f(tse::tsNumEditFloat);
    QVERIFY(f.showAndActivate(f.e));
    f.edit()->setCursorPosition(0);
    QGuiApplication::clipboard()->setText(input);

    // play() uses a fixed text for a drop and an input method, so these two are built here with
    // the row's text. The context menu path reads the clipboard and can go through play().
    if (path == QLatin1String("drop")) {
        QMimeData data;
        data.setText(input);
        // One pixel from the left edge, so that the text is dropped in front of the "1".
        const QPoint at(1, f.edit()->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        sendTo(f.edit(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        sendTo(f.edit(), &drop);
    } else if (path == QLatin1String("input method")) {
        QInputMethodEvent commit;
        commit.setCommitString(input);
        sendTo(f.edit(), &commit);
    } else {
        play(f, path);
    }
    // Return is reported once whether or not the input was taken, and a rejected text brings no
    // message to the user.
    QTest::keyClick(f.edit(), Qt::Key_Return);

    QCOMPARE(f.edit()->text(), text);
    QCOMPARE(f.log.filtered({QStringLiteral("ctlEvtReturnPressed")}).size(), 1);
    QCOMPARE(m_messages, QStringList());
}

// A menu opened before the remote operation began refuses its editing entries when they are
// chosen, and still copies.
void tst_remoteInput::menuOpenedLocallyAsksAgain()
{
    LivePanel f(tse::tsTextEdit);
    QVERIFY(f.showAndActivate(f.e));
    QLineEdit* edit = f.edit();
    const QPoint at = centreOf(edit);
    // With a selection the Delete entry is enabled, so without a refusal it would empty the edit.
    edit->selectAll();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    sendTo(edit, &event);
    QVERIFY(openMenu(edit));
    MessageService::setInRemote(true);

    chooseFromMenu(edit, QStringLiteral("Delete"));

    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(m_messages, QStringList {QStringLiteral("...remote...")});

    // Under remote operation the same event opens no menu at all and is refused with a message of
    // its own, the second.
    sendTo(edit, &event);
    QVERIFY(!openMenu(edit));
    QCOMPARE(m_messages.size(), 2);
}

void tst_remoteInput::bareModifiersAreNeverRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("text edit") << int(tse::tsTextEdit);
    QTest::newRow("numeric field") << int(tse::tsNumEditFloat);
    QTest::newRow("choice") << int(tse::tsEnum);
    QTest::newRow("check box") << int(tse::tsCheckBox);
    QTest::newRow("radio pair") << int(tse::tsRadioPair);
    QTest::newRow("tool button") << int(tse::tsToolButton);
}

// No key is allowed: the modifiers pressed on their own say nothing, the key they modify does.
void tst_remoteInput::bareModifiersAreNeverRefused()
{
    QFETCH(int, kind);
    LivePanel f(kind);
    QVERIFY(f.showAndActivate(f.e));
    MessageService::setInRemote(true);
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr}) {
        QKeyEvent press(QEvent::KeyPress, modifier, Qt::NoModifier);
        sendTo(f.widget(), &press);
    }
    QCOMPARE(m_messages, QStringList());
    // QTest sends a Shift press ahead of the A, so the single message also shows that Shift stayed
    // silent.
    QTest::keyClick(f.widget(), Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(m_messages, QStringList {QStringLiteral("...remote...")});
}

void tst_remoteInput::entryTypedBeforeRemoteIsDropped_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("typed");
    for (const auto& [name, kind] : {std::pair {"text edit", int(tse::tsTextEdit)},
             {"floating-point field", int(tse::tsNumEditFloat)},
             {"integer field", int(tse::tsNumEditInt)}}) {
        QTest::addRow("%s, typed", name) << kind << true;
        QTest::addRow("%s, untouched", name) << kind << false;
    }
}

// Kept, the entry would become the value as soon as the field is left after remote operation.
void tst_remoteInput::entryTypedBeforeRemoteIsDropped()
{
    QFETCH(int, kind);
    QFETCH(bool, typed);
    LivePanel f(kind);
    QVERIFY(f.showAndActivate(f.e));
    if (typed) {
        // The cursor goes to the end with nothing selected, so that 7 is appended to "1"; a
        // remaining selection would be replaced by it.
        f.edit()->end(false);
        QTest::keyClick(f.edit(), Qt::Key_7);
        QCOMPARE(f.edit()->text(), QStringLiteral("17"));
    }
    f.log.clear();
    QList<std::pair<int, tse*>> told;
    f.panel.setRefusalHandler([&](tesselContainer::te_Refusal what, tessel*, tse* element) {
        told.append({int(what), element});
    });

    // No event is sent and the field is not left between this call and the checks, so the entry
    // has to be dropped inside the call itself.
    MessageService::setInRemote(true);

    QCOMPARE(f.edit()->text(), QStringLiteral("1"));
    QVERIFY(!f.edit()->isModified());
    QCOMPARE(f.snapshot().reports, QStringList());
    QCOMPARE(m_messages.size(), typed ? 1 : 0);
    using Told = QList<std::pair<int, tse*>>;
    QCOMPARE(told, (typed ? Told {{tesselContainer::rfEntryDropped, f.e}} : Told {}));
    MessageService::setInRemote(false);
    QCOMPARE(f.edit()->text(), QStringLiteral("1"));
    // The end of remote operation is told too, without a control or an element.
    QCOMPARE(told.size(), typed ? 2 : 1);
    // With an entry typed, told holds the drop and then the end of remote operation; an untouched
    // edit has nothing to drop, so told holds the end alone.
    QCOMPARE(told.last(), (std::pair<int, tse*> {tesselContainer::rfRemoteEnded, nullptr}));
}

void tst_remoteInput::refusalBoxClosesWhenRemoteEnds()
{
    // Takes out the recorder from init, so that a real box appears.
    setMessageBoxHandler({});
    MessageService::setInRemote(true);
    // Has to return while the box is still open, since nothing in this test closes it by hand.
    display_message_box("...remote...");
    const auto shownBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                return true;
        }
        return false;
    };
    QVERIFY(shownBox());
    // The box must be gone when this call returns, because no event loop runs before the check.
    MessageService::setInRemote(false);
    QVERIFY(!shownBox());
}

QTEST_MAIN(tst_remoteInput)
#include "tst_remoteinput.moc"
