// SPDX-License-Identifier: BSD-3-Clause
#include "core/dummywidgets.h"
#include "core/statics.h"

#include <tesselcontainer.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

bool cleanupRegistered = false;

void deleteDummyWidgets()
{
    cleanupRegistered = false;
    const QList<QWidget*> widgets = g_dummyWidgets;
    qDeleteAll(widgets);
}

} // namespace

namespace DummyWidgets {

void adopt(QWidget* widget)
{
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    g_dummyWidgets.append(widget);
    QObject::connect(widget, &QObject::destroyed, [widget] { g_dummyWidgets.removeAll(widget); });
    // Routines run when the application object is destroyed, while widgets can still be deleted.
    if (!cleanupRegistered) {
        qAddPostRoutine(deleteDummyWidgets);
        cleanupRegistered = true;
    }
}

} // namespace DummyWidgets
