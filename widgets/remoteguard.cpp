/*
 * Decides whether user input may proceed during remote operation and shows the message when it may
 * not. Key checks return a verdict, action checks return true for refused. The key checks leave
 * menuKeyRefused behind for the context menu check, so one keystroke gives one message.
 */
#include "widgets/remoteguard.h"

#include <messageservice.h>

#include <QtGui/QKeyEvent>

namespace {

const char remoteMessage[] = "...remote...";

// Set while the last key pressed was a refused key that also opens the context menu: the
// platform's keyboard context menu follows it.
bool menuKeyRefused = false;

bool opensContextMenu(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

RemoteGuard::KeyVerdict judgeKey(QKeyEvent* event)
{
    if (MessageService::isAllowedKey(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    display_message_box(remoteMessage);
    menuKeyRefused = event && opensContextMenu(event);
    return RemoteGuard::KeyVerdict::Refused;
}

bool locallyOperableTool()
{
    // Remote update keeps tools usable during remote operation; plain checkKey and refuseAction
    // ignore it.
    return !MessageService::isInRemote() || MessageService::isRemoteUpdate();
}

} // namespace

namespace RemoteGuard {

KeyVerdict checkKey(QKeyEvent* event)
{
    // Reset on every key, so an earlier refusal cannot silence a later menu request.
    menuKeyRefused = false;
    return MessageService::isInRemote() ? judgeKey(event) : KeyVerdict::Handle;
}

bool refuseAction()
{
    if (!MessageService::isInRemote())
        return false;
    display_message_box(remoteMessage);
    return true;
}

bool refuseContextMenu(bool byKeyboard)
{
    // Read before the reset: after a refused Shift+F10 the keyboard menu is refused silently,
    // while a mouse request still shows the message.
    const bool told = byKeyboard && menuKeyRefused;
    menuKeyRefused = false;
    if (!MessageService::isInRemote())
        return false;
    if (!told)
        display_message_box(remoteMessage);
    return true;
}

KeyVerdict checkToolKey(QKeyEvent* event)
{
    menuKeyRefused = false;
    return locallyOperableTool() ? KeyVerdict::Handle : judgeKey(event);
}

bool refuseToolAction()
{
    if (locallyOperableTool())
        return false;
    display_message_box(remoteMessage);
    return true;
}

} // namespace RemoteGuard
