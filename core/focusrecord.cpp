/*
 * Takes down the active widget of a focus-state record, ends the activation of a control or
 * element that goes, moves the keyboard focus away and tells whether a key steps a digit. The
 * functions that the header offers accept a null record and then do nothing, or answer false.
 * dropWidget clears only the widget side; endActivation adds the names and the state.
 */
#include "core/focusrecord.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

namespace FocusRecord {

void dropWidget(ts_group_shared_attrs* a)
{
    if (!a)
        return;
    // Deferred, because the widget may be the one whose event handler is running.
    if (a->activeFrame)
        a->activeFrame->deleteLater();
    a->activeFrame = nullptr;
    a->activeWidget = nullptr;
    a->activeLabel = nullptr;
    a->activeEdit = nullptr;
    a->activeCombo = nullptr;
    a->activeToolButton = nullptr;
    a->activeRadioButton = nullptr;
    a->activeCheckBox = nullptr;
    a->activeBoolRadio = nullptr;
    a->activeNumEdit = nullptr;
}

namespace {

// The record must not be null here: both callers test it first.
void endActivation(ts_group_shared_attrs* a)
{
    dropWidget(a);
    a->activeTessel = nullptr;
    a->activeTse = nullptr;
    a->activationState = 0;
}

} // namespace

void forgetControl(ts_group_shared_attrs* a, const tessel* t)
{
    if (a && t && a->activeTessel == t)
        endActivation(a);
}

void forgetElement(ts_group_shared_attrs* a, const tse* e)
{
    if (a && e && a->activeTse == e)
        endActivation(a);
}

void handOverFocus(ts_group_shared_attrs* a)
{
    QWidget* w = a ? a->activeWidget : nullptr;
    if (!w || !w->hasFocus())
        return;
    auto* filter = qobject_cast<QWidget*>(a->groupFilter);
    if (filter && filter->isVisible())
        filter->setFocus(Qt::OtherFocusReason);
    else
        w->clearFocus();
}

bool stepsDigit(const ts_group_shared_attrs* a)
{
    // A cursor behind the last character is on no digit: with four characters, positions 0 to 3
    // step and 4 does not.
    return a && a->activationState != 0 && a->activeTse && a->activeTse->inputMode() == tse::imDigit
        && a->activeNumEdit && a->activeNumEdit->cursorPosition() < a->activeNumEdit->text().size();
}

} // namespace FocusRecord
