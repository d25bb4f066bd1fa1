// SPDX-License-Identifier: BSD-3-Clause
// tse: the activation frame around an element's live widget (the element's share of
// activation).
#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include "core/focusstate.h"

#include <QtWidgets/QFrame>

QFrame* tse::createFrame()
{
    tessel* owner = parentTessel();
    ts_group_shared_attrs* a = groupAttrs();
    if (!owner || !a || owner->activeWidget())
        return nullptr;
    QWidget* panel = owner->parentContainer()->panelWidget();
    // Without a panel widget the frame would become a window of its own.
    if (!panel)
        return nullptr;
    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("tse-QFrame"));
    FocusState::setFrame(a, frame);
    frame->setLineWidth(owner->borderWidth());
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
    frame->setPalette(pal);
    // Opaque from the moment it shows: the panel never paints the cell under it.
    frame->setAutoFillBackground(true);
    return frame;
}

QWidget* tse::postCreateWidget(QWidget* widget)
{
    tessel* owner = parentTessel();
    ts_group_shared_attrs* a = groupAttrs();
    if (!owner || !a || !a->activeFrame || !a->activeWidget)
        return a ? a->activeWidget : nullptr;
    const int m = owner->borderWidth();
    const QRect& r = geometry();
    const ts_geometry& g = owner->tsGeometry();
    QRect cell(r.left(), r.top(), r.width() + 2 * m, r.height() + 2 * m);
    cell.translate(g.x - m, g.y - m);
    a->activeFrame->setGeometry(cell);
    a->activeWidget->setGeometry(a->activeFrame->contentsRect());
    // Opaque like the frame, on the same colour. A widget that shows the frame through is
    // painted twice in the pass after each change: with the frame, which is opaque, and again
    // from the window, as a widget that needs what lies under it.
    a->activeWidget->setAutoFillBackground(true);
    a->activeFrame->show();
    setInputMode(imNormal);
    // Before the focus moves, so that the widget's first focus-in already reaches the filter.
    if (widget)
        widget->installEventFilter(&a->forwarder);
    if (a->activeWidget)
        a->activeWidget->setFocus();
    return a->activeWidget;
}
