// SPDX-License-Identifier: BSD-3-Clause
// Stand-in for the host application's message service: it tells the library whether the
// instrument is remote-controlled and shows the library's refusal message. A host that brings
// its own service links the library against that one instead.
#ifndef TESSEL_MESSAGESERVICE_H
#define TESSEL_MESSAGESERVICE_H

#include <functional>

class QKeyEvent;

#if defined(tessel_messageservice_EXPORTS)
#define TESSEL_MESSAGESERVICE_EXPORT __attribute__((visibility("default")))
#else
#define TESSEL_MESSAGESERVICE_EXPORT
#endif

class TESSEL_MESSAGESERVICE_EXPORT MessageService
{
public:
    // True while the instrument is under remote control. Off by default.
    static bool isInRemote();
    // True while tool buttons stay operable during remote control. Off by default.
    static bool isRemoteUpdate();
    // True when the key may still be processed during remote control. No key by default.
    static bool isAllowedKey(QKeyEvent* event);

    static void setInRemote(bool on);
    static void setRemoteUpdate(bool on);
    // An empty function restores the default (no key is allowed).
    static void setAllowedKeyPredicate(std::function<bool(QKeyEvent*)> predicate);
};

// Shows the text to the operator; returns before the caller goes on.
TESSEL_MESSAGESERVICE_EXPORT void display_message_box(const char* text);
// Replaces the message box; an empty function restores the default non-modal box.
TESSEL_MESSAGESERVICE_EXPORT void setMessageBoxHandler(std::function<void(const char*)> handler);

#endif
