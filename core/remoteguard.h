// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the remote-operation rule that every input path applies before it acts: the
// widgets' key and click handlers, the tree's navigation keys and the accessible interfaces.
#ifndef TESSEL_REMOTEGUARD_H
#define TESSEL_REMOTEGUARD_H

#include <QtCore/QList>

class QKeyEvent;
class QWidget;
class tse;
struct ts_group_shared_attrs;

namespace RemoteGuard {

enum class KeyVerdict {
    Handle, // local operation: the widget's own key handling runs
    PassToBase, // remote, but the service allows the key: only the toolkit base handler sees it
    Refused // remote and not allowed: the message was shown, the key is dropped
};

// Each refusal shows the message and tells the refusal handler of the tree whose live widget
// from is, or holds (a popup list); without from, the tree that holds the keyboard focus.

// Key guard for every input widget except tool buttons.
KeyVerdict checkKey(QKeyEvent* event, const QWidget* from);
// Click and mouse-press guard: true when the action is refused (the message was shown).
bool refuseAction(const QWidget* from);
// Context-menu guard: true when the menu is refused. A menu the keyboard opens and its key (Menu,
// Shift+F10), in either order, show the message once.
bool refuseContextMenu(bool byKeyboard, const QWidget* from);

// Tool buttons stay operable during remote control while remote update is on.
KeyVerdict checkToolKey(QKeyEvent* event, const QWidget* from);
bool refuseToolAction(const QWidget* from);

// Input that reaches a live widget other than by its keys and clicks (text written or a button
// pressed through the accessible interfaces). Refused while the widget or the element's control
// is disabled or hidden, quietly, as the toolkit refuses keys there; under remote operation with
// the message once, by the rule of the element's keys and clicks. True when it may go on.
bool acceptWrite(const QWidget* widget, const tse* element);
// The same without the remote rule, for a path that applies it itself (a button's click).
bool takesInput(const QWidget* widget, const tse* element);

// Shows the message once for the typed entries dropped in the active elements of several trees,
// and tells each tree's refusal handler.
void entriesDropped(const QList<ts_group_shared_attrs*>& trees);

// Applies a key verdict in a key-press handler: true when the widget's own key handling may run.
// A key allowed during remote control goes to toBase (the toolkit's handler) instead.
template<typename ToBase>
bool ownKeyHandling(KeyVerdict verdict, ToBase&& toBase)
{
    if (verdict == KeyVerdict::PassToBase)
        toBase();
    return verdict == KeyVerdict::Handle;
}

} // namespace RemoteGuard

#endif
