// SPDX-License-Identifier: BSD-3-Clause
#include "notifications.h"

// Relays text from the panel to whoever displays it: add() and setHint() store nothing and emit at
// once, so whatever is sent before a receiver connects is lost. The static describe() overloads
// supply the wording for the library's activation types and input modes.
Notifications::Notifications(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Notifications"));
}

Notifications::~Notifications() = default;

void Notifications::add(const QString& line)
{
    Q_EMIT added(line);
}

void Notifications::setHint(const QString& hint)
{
    Q_EMIT hintChanged(hint);
}

QString Notifications::describe(tesselContainer::te_ActivationType type)
{
    switch (type) {
    case tesselContainer::atHost:
        return QStringLiteral("0 host");
    case tesselContainer::atMouse:
        return QStringLiteral("1 mouse");
    case tesselContainer::atNavigation:
        return QStringLiteral("2 navigation");
    case tesselContainer::atResume:
        return QStringLiteral("3 resumption");
    case tesselContainer::atDeactivation:
        return QStringLiteral("4 deactivation");
    }
    // Reached only by a value outside the cases above: 7 gives the bare text "7".
    return QString::number(int(type));
}

QString Notifications::describe(tse::te_inputmode mode)
{
    switch (mode) {
    case tse::imIdle:
        return QStringLiteral("input mode 0, idle");
    case tse::imNormal:
        return QStringLiteral("input mode 1, editing");
    case tse::imSelectAll:
        return QStringLiteral("input mode 2, whole text selected");
    case tse::imDigit:
        return QStringLiteral("input mode 3, digit editing");
    }
    // An unlisted mode keeps its number, so 5 reads "input mode 5".
    return QStringLiteral("input mode %1").arg(int(mode));
}
