#include "widgets/remoteguard.h"

#include <messageservice.h>

namespace {

const char remoteMessage[] = "...remote...";

RemoteGuard::KeyVerdict judgeKey(QKeyEvent* event)
{
    if (MessageService::isAllowedKey(event))
        return RemoteGuard::KeyVerdict::PassToBase;
    display_message_box(remoteMessage);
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
    return MessageService::isInRemote() ? judgeKey(event) : KeyVerdict::Handle;
}

bool refuseAction()
{
    if (!MessageService::isInRemote())
        return false;
    display_message_box(remoteMessage);
    return true;
}

KeyVerdict checkToolKey(QKeyEvent* event)
{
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
