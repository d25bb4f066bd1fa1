// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: what the element kinds share.
#ifndef TESSEL_ELEMENTSUPPORT_H
#define TESSEL_ELEMENTSUPPORT_H

#include "core/dummywidgets.h"
#include "core/focusstate.h"

#include <tessel.h>

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QString>

#include <cstddef>

class QPainter;
class QPalette;
class QRect;
class QWidget;

// The kind's hidden painting widget: a new one, named objectName when given and adopted by
// DummyWidgets, when the last one is gone.
template<typename W>
W* ensureDummyWidget(QPointer<W>& dummy, const QString& objectName = QString())
{
    if (!dummy) {
        dummy = new W;
        if (!objectName.isEmpty())
            dummy->setObjectName(objectName);
        DummyWidgets::adopt(dummy);
    }
    return dummy;
}

// The element kinds take their objects from pools by size, not one allocation each: a panel
// holds thousands of them. Objects larger than the pools' blocks come from the heap.
struct PooledElement
{
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

// The widget kept for e's kind when e's tree reuses its widgets (FocusState::takeKept), while
// the kind's createWidget shows e's value in it. The kind resets what it sets on a new widget,
// with the widget's signals blocked: what the reset changes is no change the host should hear.
class ReusedWidget
{
public:
    explicit ReusedWidget(const tse* e);
    Q_DISABLE_COPY(ReusedWidget)

    explicit operator bool() const { return m_widget; }
    template<typename W>
    W* as() const
    {
        return static_cast<W*>(m_widget);
    }
    // What createWidget returns after postCreateWidget showed the widget (FocusState::reused).
    QWidget* shown(QWidget* shown) const;

private:
    const tse* m_element;
    QWidget* m_widget;
    QPointer<tessel> m_owner;
    bool m_focused = false;
};

// The panel widget the element is painted on; null outside a container.
QWidget* panelOf(const tse* e);

// The owner when e is its active element, else null.
tessel* activeOwner(const tse* e);

// The owner's live widget that widget returns (e.g. &tessel::activeEdit) when e is the active
// element, else null.
template<typename W>
W* liveWidget(const tse* e, W* (tessel::*widget)() const)
{
    tessel* owner = activeOwner(e);
    return owner ? (owner->*widget)() : nullptr;
}

// The owner when e is its active element. Otherwise null, and the owner, if any, is repainted.
tessel* ownerIfActiveElseRedraw(const tse* e);

// Fills the element's area with the panel's Window colour; nothing outside a container.
void fillWithPanelWindow(QPainter* painter, const tse* e);

// The focus step that the edit kinds share: when on is true and the element is in input mode 2,
// the owner's live edit is marked unmodified and its whole text selected.
void selectEditOnFocus(const tse* element, bool on);

// Gives the live widget of e the panel's foreground colour, background role and font, the ones
// its image is painted in. The frame around the widget has the input-mode colour as its foreground,
// and a child takes every colour role its parent sets.
void showAsImage(QWidget* widget, const tse* e);

// The hidden painting widget's palette (own) with the panel's foreground colour, which the
// caption of a kind's image is painted in, as the live widget's is (showAsImage).
QPalette imagePalette(const tse* e, const QPalette& own);

// Fills r with the field background (Base, or Window when disabled) and draws a sunken line-edit
// panel over it in the style and palette of source.
void drawSunkenField(QPainter* painter, QWidget* source, const QRect& r, bool enabled);

#endif
