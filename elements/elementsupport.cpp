// SPDX-License-Identifier: BSD-3-Clause
#include "elements/elementsupport.h"

#include "core/tessel_p.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <new>
#include <tuple>

namespace {

// The kinds hold pointers and integers: their alignment is a pointer's (the factory checks it).
template<std::size_t N>
struct alignas(void*) Bytes
{
    unsigned char bytes[N];
};

// One pool per size step; an object takes the smallest block it fits in.
template<std::size_t... N>
class SizePools
{
public:
    // Tries the steps in order and stops at the first that fits: 60 bytes skip 16 to 56 and take a
    // 64-byte block, while 130 bytes fit no step and come from the global operator new.
    void* take(std::size_t size)
    {
        void* p = nullptr;
        ((p = !p && size <= N ? std::get<BlockPool<Bytes<N>>>(m_pools).take() : p), ...);
        return p ? p : ::operator new(size);
    }

    // The size must be the one given to take: it alone tells which pool, or the global heap, the
    // block belongs to.
    void give(void* p, std::size_t size)
    {
        // Once set, it short-circuits the remaining steps, so that a block enters one pool only,
        // although every larger step would fit too.
        bool given = false;
        ((given = given || (size <= N && (std::get<BlockPool<Bytes<N>>>(m_pools).give(p), true))),
            ...);
        if (!given)
            ::operator delete(p);
    }

private:
    std::tuple<BlockPool<Bytes<N>>...> m_pools;
};

// The sizes must ascend, since the first step that fits is used.
SizePools<16, 24, 32, 40, 48, 56, 64, 80, 96, 128> elementPools;

// Copies group by group, because setting the role without a group would give the disabled text the
// same colour as the active one.
void takeForeground(QPalette& pal, const QPalette& source)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, source.color(group, QPalette::WindowText));
}

} // namespace

namespace {

ts_group_shared_attrs* recordOf(const tse* e)
{
    tessel* owner = e ? e->parentTessel() : nullptr;
    return owner ? owner->groupSharedAttrs() : nullptr;
}

} // namespace

ReusedWidget::ReusedWidget(const tse* e)
    : m_element(e), m_widget(FocusState::takeKept(recordOf(e), e))
{
    if (!m_widget)
        return;
    m_owner = e->parentTessel();
    // Read here, before the caller sets the widget up again, and passed on by shown().
    m_focused = m_widget->hasFocus();
}

QWidget* ReusedWidget::shown(QWidget* shown) const
{
    return FocusState::reused(m_owner, m_element, m_widget, m_focused, shown);
}

QWidget* panelOf(const tse* e)
{
    tessel* owner = e ? e->parentTessel() : nullptr;
    tesselContainer* c = owner ? owner->parentContainer() : nullptr;
    return c ? c->panelWidget() : nullptr;
}

tessel* activeOwner(const tse* e)
{
    tessel* owner = e ? e->parentTessel() : nullptr;
    return owner && owner->activeTSE() == e ? owner : nullptr;
}

// Null means there is nothing left for the caller to update: either e has no owner, or the redraw
// just requested will paint its new state.
tessel* ownerIfActiveElseRedraw(const tse* e)
{
    tessel* owner = e ? e->parentTessel() : nullptr;
    if (!owner)
        return nullptr;
    if (owner->activeTSE() == e)
        return owner;
    owner->redraw();
    return nullptr;
}

// Fills from the origin with the element's size only, so the painter must already be translated to
// the element's corner.
void fillWithPanelWindow(QPainter* painter, const tse* e)
{
    if (QWidget* panel = panelOf(e))
        painter->fillRect(
            QRect(QPoint(0, 0), e->geometry().size()), panel->palette().color(QPalette::Window));
}

void showAsImage(QWidget* widget, const tse* e)
{
    QWidget* panel = panelOf(e);
    if (!widget || !panel)
        return;
    QPalette pal = widget->palette();
    takeForeground(pal, panel->palette());
    widget->setPalette(pal);
    // Buttons fill their background with the Button colour: the image shows the Window colour.
    widget->setBackgroundRole(QPalette::Window);
    widget->setFont(panel->font());
}

// Gives the text colours showAsImage would set, for painting without a widget; without a panel,
// own comes back unchanged.
QPalette imagePalette(const tse* e, const QPalette& own)
{
    QPalette pal = own;
    if (QWidget* panel = panelOf(e))
        takeForeground(pal, panel->palette());
    return pal;
}

void selectEditOnFocus(const tse* element, bool on)
{
    tessel* owner = element ? element->parentTessel() : nullptr;
    QLineEdit* edit = owner ? owner->activeEdit() : nullptr;
    if (!on || !edit || element->inputMode() != tse::imSelectAll)
        return;
    // selectAll leaves the modified flag alone, so it is cleared here and then tells only of edits
    // made from now on.
    edit->setModified(false);
    edit->selectAll();
}

void drawSunkenField(QPainter* painter, QWidget* source, const QRect& r, bool enabled)
{
    const QBrush background = source->palette().brush(enabled ? QPalette::Base : QPalette::Window);
    painter->fillRect(r, background);

    QStyleOptionFrame option;
    option.initFrom(source);
    option.rect = r;
    // Replaces the state initFrom copied, so that the source's own focus, hover or disabled state
    // doesn't show in the field.
    option.state = QStyle::State_Sunken;
    if (enabled) {
        option.state |= QStyle::State_Enabled;
    } else {
        // Styles that fill the panel do so with Base: a disabled field keeps the Window fill.
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        option.palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    }
    QStyle* style = source->style();
    // Asked after the state and palette are set, as the style receives the option too.
    option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, source);
    option.midLineWidth = 0;
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter, source);
}

void* PooledElement::operator new(std::size_t size)
{
    return elementPools.take(size);
}

// Deleting through a base pointer passes the object's full size only if that base has a virtual
// destructor; otherwise the block would go to the wrong pool.
void PooledElement::operator delete(void* p, std::size_t size)
{
    elementPools.give(p, size);
}
