// SPDX-License-Identifier: BSD-3-Clause
#include "core/remoteguard.h"

#include <messageservice.h>
#include <tessel.h>
#include <tse.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

const char remoteMessage[] = "...remote...";

// The keyboard opens the context menu by a key (Menu, Shift+F10) that the platform follows or
// precedes with a context-menu event of its own (X11 sends the event first). One refusal is told
// for the pair: this remembers which half told it, until the other half or the next key.
enum class MenuHalf { None, Key, Event };
MenuHalf menuHalfTold = MenuHalf::None;

bool opensContextMenu(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

// A modifier pressed on its own changes nothing; it is the first half of a shortcut or of
// Shift+Tab, which navigates.
bool isBareModifier(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

RemoteGuard::KeyVerdict judgeKey(QKeyEvent* event)
{
    if (event && isBareModifier(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    const bool menuKey = event && opensContextMenu(event);
    const bool told = menuKey && menuHalfTold == MenuHalf::Event;
    menuHalfTold = MenuHalf::None;
    if (MessageService::isAllowedKey(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    if (!told) {
        display_message_box(remoteMessage);
        if (menuKey)
            menuHalfTold = MenuHalf::Key;
    }
    return RemoteGuard::KeyVerdict::Refused;
}

bool locallyOperableTool()
{
    return !MessageService::isInRemote() || MessageService::isRemoteUpdate();
}

} // namespace

namespace RemoteGuard {

KeyVerdict checkKey(QKeyEvent* event)
{
    if (MessageService::isInRemote())
        return judgeKey(event);
    menuHalfTold = MenuHalf::None;
    return KeyVerdict::Handle;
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
    const bool told = byKeyboard && menuHalfTold == MenuHalf::Key;
    menuHalfTold = MenuHalf::None;
    if (!MessageService::isInRemote())
        return false;
    if (!told) {
        display_message_box(remoteMessage);
        if (byKeyboard)
            menuHalfTold = MenuHalf::Event;
    }
    return true;
}

KeyVerdict checkToolKey(QKeyEvent* event)
{
    if (!locallyOperableTool())
        return judgeKey(event);
    menuHalfTold = MenuHalf::None;
    return KeyVerdict::Handle;
}

bool refuseToolAction()
{
    if (locallyOperableTool())
        return false;
    display_message_box(remoteMessage);
    return true;
}

bool takesInput(const QWidget* widget, const tse* element)
{
    const tessel* owner = element ? element->parentTessel() : nullptr;
    return widget && widget->isEnabled() && widget->isVisible() && owner && owner->isEnabled()
        && owner->isVisible();
}

bool acceptWrite(const QWidget* widget, const tse* element)
{
    if (!takesInput(widget, element))
        return false;
    const int kind = element->type();
    const bool tool = kind == tse::tsToolButton || kind == tse::tsStateButton;
    return !(tool ? refuseToolAction() : refuseAction());
}

} // namespace RemoteGuard
