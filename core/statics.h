// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the library-wide statics besides g_pDialog.
#ifndef TESSEL_STATICS_H
#define TESSEL_STATICS_H

#include <tesselcontainer.h>

#include <QtCore/QList>
#include <QtCore/QObject>

class QWidget;

// Swallows application palette changes so the hidden painting widgets keep their palette.
class ts_palette_filter : public QObject
{
    Q_OBJECT
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The record whose control or element holds the keyboard focus, across all panel trees.
extern ts_group_shared_attrs* g_pFocusAttrs;
// The hidden painting widgets of all element kinds.
extern QList<QWidget*> g_dummyWidgets;
extern ts_palette_filter* g_paletteFilter;

#endif
