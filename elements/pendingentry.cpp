// SPDX-License-Identifier: BSD-3-Clause
// An entry typed before remote operation began never reaches the instrument: it would become the
// value as soon as the field is left after remote operation ends.
#include "core/focusstate.h"
#include "core/remoteguard.h"
#include "elements/tsenumedit.h"
#include "elements/tsetextedit.h"

#include <customnumedit.h>
#include <messageservice.h>
#include <tesselcontainer.h>

namespace {

// The text the element was last given by the host, for the edit kinds.
bool elementText(const tse* e, const char** text)
{
    if (const auto* num = dynamic_cast<const tseNumEdit*>(e)) {
        *text = num->rawText();
        return true;
    }
    if (const auto* edit = dynamic_cast<const tseTextEdit*>(e)) {
        *text = edit->rawText();
        return true;
    }
    return false;
}

} // namespace

void tesselRemoteStateChanged()
{
    if (!MessageService::isInRemote()) {
        // What a refusal said holds no longer.
        for (ts_group_shared_attrs* a : FocusState::records())
            FocusState::tellRefusal(a, tesselContainer::rfRemoteEnded);
        return;
    }
    QList<ts_group_shared_attrs*> dropped;
    for (ts_group_shared_attrs* a : FocusState::records()) {
        // The record may go while an earlier tree's text is shown (translation is the host's).
        if (!FocusState::isLive(a))
            continue;
        auto* edit = qobject_cast<QLineEdit*>(a->activeWidget);
        const char* text = nullptr;
        if (!edit || !edit->isModified() || !elementText(a->activeTse, &text))
            continue;
        a->activeTse->updateText(text);
        if (FocusState::isLive(a) && a->activeWidget == edit)
            edit->setModified(false);
        dropped.append(a);
    }
    if (!dropped.isEmpty())
        RemoteGuard::entriesDropped(dropped);
}
