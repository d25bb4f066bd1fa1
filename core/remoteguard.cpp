// SPDX-License-Identifier: BSD-3-Clause
#include "core/remoteguard.h"

#include "core/focusstate.h"
#include "core/statics.h"

#include <messageservice.h>
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtCore/QPointer>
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

bool holds(const QWidget* live, const QWidget* from)
{
    // Across windows: a choice field's popup list is a window of its own.
    for (const QWidget* w = from; w; w = w->parentWidget()) {
        if (w == live)
            return true;
    }
    return false;
}

// The tree whose live widget from is or holds; without from, the tree with the keyboard focus.
ts_group_shared_attrs* treeOf(const QWidget* from)
{
    if (!from)
        return g_pFocusAttrs;
    for (ts_group_shared_attrs* a : FocusState::records()) {
        if (FocusState::isLive(a) && a->activeWidget && holds(a->activeWidget, from))
            return a;
    }
    return nullptr;
}

// What a refusal concerns, taken before the message box: the box is the host's, which may
// change the tree meanwhile.
struct Refused
{
    ts_group_shared_attrs* tree;
    QPointer<tessel> control;
    tse* element;

    void tell(tesselContainer::te_Refusal what) const
    {
        if (control && control->groupSharedAttrs() == tree && control->tseFind(element) >= 0)
            FocusState::tellRefusal(tree, what, control, element);
    }
};

void refuseFor(ts_group_shared_attrs* a, tessel* control, const tse* element)
{
    const Refused refused {a, control, const_cast<tse*>(element)};
    display_message_box(remoteMessage);
    refused.tell(tesselContainer::rfInput);
}

void refuse(const QWidget* from)
{
    ts_group_shared_attrs* a = treeOf(from);
    refuseFor(a, a ? a->activeTessel : nullptr, a ? a->activeTse : nullptr);
}

RemoteGuard::KeyVerdict judgeKey(QKeyEvent* event, const QWidget* from)
{
    if (event && isBareModifier(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    const bool menuKey = event && opensContextMenu(event);
    const bool told = menuKey && menuHalfTold == MenuHalf::Event;
    menuHalfTold = MenuHalf::None;
    if (MessageService::isAllowedKey(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    if (!told) {
        refuse(from);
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

KeyVerdict checkKey(QKeyEvent* event, const QWidget* from)
{
    if (MessageService::isInRemote())
        return judgeKey(event, from);
    menuHalfTold = MenuHalf::None;
    return KeyVerdict::Handle;
}

bool refuseAction(const QWidget* from)
{
    if (!MessageService::isInRemote())
        return false;
    refuse(from);
    return true;
}

bool refuseContextMenu(bool byKeyboard, const QWidget* from)
{
    const bool told = byKeyboard && menuHalfTold == MenuHalf::Key;
    menuHalfTold = MenuHalf::None;
    if (!MessageService::isInRemote())
        return false;
    if (!told) {
        refuse(from);
        if (byKeyboard)
            menuHalfTold = MenuHalf::Event;
    }
    return true;
}

KeyVerdict checkToolKey(QKeyEvent* event, const QWidget* from)
{
    if (!locallyOperableTool())
        return judgeKey(event, from);
    menuHalfTold = MenuHalf::None;
    return KeyVerdict::Handle;
}

bool refuseToolAction(const QWidget* from)
{
    if (locallyOperableTool())
        return false;
    refuse(from);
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
    if (tool ? locallyOperableTool() : !MessageService::isInRemote())
        return true;
    tessel* owner = element->parentTessel();
    refuseFor(owner->groupSharedAttrs(), owner, element);
    return false;
}

void entriesDropped(const QList<ts_group_shared_attrs*>& trees)
{
    QList<Refused> refused;
    for (ts_group_shared_attrs* a : trees) {
        if (FocusState::isLive(a))
            refused.append({a, a->activeTessel, a->activeTse});
    }
    display_message_box(remoteMessage);
    for (const Refused& r : std::as_const(refused))
        r.tell(tesselContainer::rfEntryDropped);
}

} // namespace RemoteGuard
