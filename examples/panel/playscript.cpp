// SPDX-License-Identifier: BSD-3-Clause
#include "playscript.h"

#include "mainwindow.h"
#include "notifications.h"
#include "panel.h"
#include "rows.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace {

// Tab presses allowed to reach a field before the script gives up on it.
constexpr int MaximumTabs = 12;

} // namespace

// Steps are only stored here; runNext calls them one at a time. Keys go to whatever has the focus
// at that moment, so each step relies on the state the previous one left.
PlayScript::PlayScript(MainWindow& window, int pause, QObject* parent)
    : QObject(parent), m_window(window), m_pause(qMax(0, pause))
{
    setObjectName(QStringLiteral("PlayScript"));
    const QString value = QStringLiteral("value");
    m_steps = {
        [this, value] {
            say(tr("click the frequency field"));
            click("frequency", value);
            return true;
        },
        [this] {
            say(tr("F2: digit mode"));
            // No F2 key event is sent: triggering the window's action has the effect directly.
            m_window.inputModeAction()->trigger();
            return true;
        },
        [this] {
            say(tr("Up: step the digit under the cursor"));
            press(Qt::Key_Up);
            return true;
        },
        [this] {
            say(tr("Return: confirm"));
            press(Qt::Key_Return, QStringLiteral("\r"));
            return true;
        },
        [this] {
            say(tr("Tab: next field"));
            press(Qt::Key_Tab, QStringLiteral("\t"));
            return true;
        },
        [this, value] {
            // A miss is counted before its Tab is sent, so 12 misses press Tab 12 times and the
            // 13th gives up. Giving up also returns true, and the script goes on with the next
            // step.
            if (isActive("reference", value) || ++m_repeats > MaximumTabs)
                return true;
            say(tr("Tab: on to the reference"));
            press(Qt::Key_Tab, QStringLiteral("\t"));
            // False leaves m_next where it is, so this step runs again after the pause and checks
            // where the focus went.
            return false;
        },
        [this] {
            say(tr("Return: open the list"));
            press(Qt::Key_Return, QStringLiteral("\r"));
            return true;
        },
        [this] {
            say(tr("Down: the next entry"));
            // If the previous step opened a popup, press finds it first and the key goes to the
            // list.
            press(Qt::Key_Down);
            return true;
        },
    };
}

PlayScript::~PlayScript() = default;

void PlayScript::start(int steps)
{
    m_next = 0;
    // With 8 steps, -1 plays 8, 3 plays 3 and 20 is cut to 8.
    m_last = steps < 0 ? int(m_steps.size()) : qMin(steps, int(m_steps.size()));
    m_repeats = 0;
    QTimer::singleShot(m_pause, this, &PlayScript::runNext);
}

void PlayScript::runNext()
{
    // Tested before a step is run, so start(0) just reports the end. Returning without a new timer
    // is what stops the script.
    if (m_next >= m_last) {
        say(tr("done"));
        Q_EMIT finished();
        return;
    }
    if (m_steps.at(m_next)())
        ++m_next;
    // The timer is set only after the step has returned, so steps never overlap. With this as
    // context object, a pending call is dropped when the script is destroyed.
    QTimer::singleShot(m_pause, this, &PlayScript::runNext);
}

Row* PlayScript::row(const char* key) const
{
    Panel* panel = m_window.panel();
    // An unknown key gives the id -1; callers must be ready for a null row.
    return panel->rowOf(panel->context().model.find(key));
}

bool PlayScript::isActive(const char* key, const QString& role) const
{
    Row* r = row(key);
    // The element is tested for null first; otherwise a missing role would equal the null of a row
    // with nothing active.
    return r && r->element(role) && r->activeTSE() == r->element(role) && r->activeWidget();
}

void PlayScript::click(const char* key, const QString& role)
{
    Row* r = row(key);
    tse* e = r ? r->element(role) : nullptr;
    if (!e)
        return;
    const ts_geometry& g = r->tsGeometry();
    // The element's geometry is relative to its row, so the row's origin is added: a row at x 16
    // with an element centred at 100 is clicked at 116.
    const QPointF pos(g.x + e->geometry().center().x(), g.y + e->geometry().center().y());
    Panel* panel = m_window.panel();
    const QPointF global(panel->mapToGlobal(pos));
    QMouseEvent press(
        QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    // sendEvent has handled the press completely by now. The release names the left button as its
    // cause but lists no button as still held.
    QMouseEvent release(
        QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
}

void PlayScript::press(int key, const QString& text)
{
    // An open popup list takes the keys first, as it does for the window system's keys.
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget())
        target = target->focusWidget();
    if (!target)
        target = QApplication::focusWidget();
    // Without any focus widget the panel gets the key, so target is never null below.
    if (!target)
        target = m_window.panel();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    // The press may have replaced the focused widget; the release goes where the focus is now.
    QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.panel();
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(now, &up);
}

void PlayScript::say(const QString& what)
{
    m_window.panel()->context().notes.add(tr("script: %1").arg(what));
}
