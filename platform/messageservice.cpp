// SPDX-License-Identifier: BSD-3-Clause
#include "messageservice.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

// The library's notification, resolved when the library is loaded: the stand-in does not link
// against it.
extern "C" __attribute__((weak, visibility("default"))) void tesselRemoteStateChanged();

namespace {

struct State
{
    bool inRemote = false;
    bool remoteUpdate = false;
    std::function<bool(QKeyEvent*)> allowedKey;
    std::function<void(const char*)> messageBox;
};

State& state()
{
    // Built on the first call, so static initialisers elsewhere can use it too.
    static State s;
    return s;
}

// One box at a time: a refused key repeated quickly updates the box instead of stacking.
QPointer<QMessageBox>& defaultBox()
{
    static QPointer<QMessageBox> box;
    return box;
}

void showDefaultBox(const char* text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QPointer<QMessageBox>& box = defaultBox();
    if (!box) {
        // Deleted when the application goes away, never after it.
        qAddPostRoutine([] { delete defaultBox().data(); });
        box = new QMessageBox(
            QMessageBox::Information, QStringLiteral("tessel"), QString(), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
    }
    box->setText(QString::fromLatin1(text ? text : ""));
    box->show();
}

} // namespace

bool MessageService::isInRemote()
{
    return state().inRemote;
}

bool MessageService::isRemoteUpdate()
{
    return state().remoteUpdate;
}

bool MessageService::isAllowedKey(QKeyEvent* event)
{
    // Calling an empty std::function would throw.
    return event && state().allowedKey && state().allowedKey(event);
}

void MessageService::setInRemote(bool on)
{
    if (state().inRemote == on)
        return;
    state().inRemote = on;
    // What the refusal said holds no longer.
    if (!on && defaultBox())
        defaultBox()->close();
    if (tesselRemoteStateChanged)
        tesselRemoteStateChanged();
}

void MessageService::setRemoteUpdate(bool on)
{
    state().remoteUpdate = on;
}

void MessageService::setAllowedKeyPredicate(std::function<bool(QKeyEvent*)> predicate)
{
    state().allowedKey = std::move(predicate);
}

void display_message_box(const char* text)
{
    if (state().messageBox)
        state().messageBox(text);
    else
        showDefaultBox(text);
}

void setMessageBoxHandler(std::function<void(const char*)> handler)
{
    state().messageBox = std::move(handler);
}
