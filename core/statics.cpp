// SPDX-License-Identifier: BSD-3-Clause
#include "core/statics.h"

#include <tesselcontainer.h>

#include <QtWidgets/QWidget>

// Defines the library-wide focus, dialog and painting-widget statics, and puts one shared palette
// filter on the listed widgets.
ts_group_shared_attrs* g_pFocusAttrs = nullptr;
QList<QWidget*> g_dummyWidgets;
QDialog* g_pDialog = nullptr;

namespace {
ts_palette_filter paletteFilter;
}

ts_palette_filter* g_paletteFilter = &paletteFilter;

void setGlobalParentWidget(QWidget*)
{
    // Only widgets listed by now get the filter; a repeated call doubles none, since Qt just moves
    // an installed filter.
    for (QWidget* w : qAsConst(g_dummyWidgets))
        w->installEventFilter(g_paletteFilter);
}
