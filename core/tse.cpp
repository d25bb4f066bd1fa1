// SPDX-License-Identifier: BSD-3-Clause
// tse: the element base (its share of the core object model; the activation frame is made in
// paint/frame.cpp).
#include <tse.h>

#include <tessel.h>
#include <tesselcontainer.h>

#include "core/focusstate.h"
#include "core/tessel_p.h"
#include "core/treeobserver.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

// Hidden: the exported class would otherwise lend its visibility to the record's statics.
class Q_DECL_HIDDEN tse::Private
{
public:
    explicit Private(tessel* o) : owner(o) { }

    // A panel holds thousands of records: they come from a pool, and they are ordered for size.
    static void* operator new(std::size_t) { return pool.take(); }
    static void operator delete(void* p) { pool.give(p); }

    tessel* owner;
    QRect geometry;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qint8 type = 0;
    qint8 inputMode = imIdle;
    bool group = false;
    // Few elements ever get a label colour: those that do keep it in labelColors().
    bool hasLabelColor = false;

private:
    static BlockPool<Private> pool;
};

Q_CONSTINIT BlockPool<tse::Private> tse::Private::pool;

namespace {

// GUI thread only, like the elements.
using LabelColors = QHash<const tse*, QColor>;
Q_GLOBAL_STATIC(LabelColors, labelColors)

// The frame mostly moves between two colours: the activation's, then the one the host sets in
// its hooks, and back on the next activation. Its palette before the last recolour is kept, and
// the next recolour to that colour sets it again instead of building a new one, as long as the
// frame still has the palette it was given then (nothing else changed it since).
struct LastRecolour
{
    QPointer<QFrame> frame;
    QPalette before;
    QPalette given;
};

LastRecolour& lastRecolour()
{
    static LastRecolour last;
    return last;
}

bool showsForeground(const QPalette& pal, const QColor& opaque)
{
    const auto shows = [&](QPalette::ColorGroup group) {
        return pal.isBrushSet(group, QPalette::WindowText)
            && pal.color(group, QPalette::WindowText) == opaque;
    };
    return shows(QPalette::Active) && shows(QPalette::Inactive) && shows(QPalette::Disabled);
}

void setFrameForeground(QFrame* frame, const QColor& color)
{
    const QColor opaque(color.rgb());
    // Focus and mode changes ask for the colour the frame mostly has already; a new palette
    // would be copied and sent to the frame and its live widget for nothing.
    if (showsForeground(frame->palette(), opaque))
        return;
    LastRecolour& last = lastRecolour();
    const QPalette before = frame->palette();
    if (last.frame == frame && before.isCopyOf(last.given)
        && showsForeground(last.before, opaque)) {
        frame->setPalette(last.before);
    } else {
        QPalette pal = before;
        pal.setColor(QPalette::WindowText, opaque);
        frame->setPalette(pal);
    }
    last = {frame, before, frame->palette()};
}

} // namespace

tse::tse(tessel* owner) : d(std::make_unique<Private>(owner)) { }

tse::~tse()
{
    FocusState::forgetElement(groupAttrs(), this);
    TreeObserver::elementDestroyed(this);
    // An element destroyed after the table (a host's static control) finds it gone.
    if (d->hasLabelColor && labelColors.exists())
        labelColors->remove(this);
}

void tse::setInputMode(te_inputmode mode)
{
    // The host supplies colours for the four modes only.
    if (mode < imIdle || mode > imDigit)
        return;
    tessel* owner = d->owner;
    if (QFrame* frame = owner ? owner->activeFrame() : nullptr)
        setFrameForeground(frame, owner->inputModeColor(mode));
    d->inputMode = qint8(mode);
    TreeObserver::elementChanged(this, TreeObserver::Change::Description);
}

tse::te_inputmode tse::inputMode() const
{
    return te_inputmode(d->inputMode);
}

void tse::setGroup(bool on)
{
    d->group = on;
}

bool tse::group() const
{
    return d->group;
}

void tse::set3dLook(bool) { }

void tse::updateText(const char*, const char*) { }

void tse::updateText(const char*) { }

void tse::updateInt(int) { }

void tse::setLabelAlignment(int) { }

void tse::setLabelColor(const QColor& color)
{
    if (labelColors.isDestroyed())
        return;
    labelColors->insert(this, color);
    d->hasLabelColor = true;
    if (d->owner)
        d->owner->redraw();
}

void tse::setTextAlignment(int) { }

void tse::setButtonOnChecked(bool) { }

bool tse::buttonOnChecked() const
{
    return false;
}

void tse::setButtonID(int) { }

int tse::buttonID() const
{
    return 0;
}

tse::tsetype tse::type() const
{
    return tsetype(d->type);
}

void tse::setFocus(bool on)
{
    tessel* owner = d->owner;
    QFrame* frame = owner ? owner->activeFrame() : nullptr;
    if (!frame)
        return;
    if (on) {
        setFrameForeground(frame, owner->inputModeColor(inputMode()));
        return;
    }
    tesselContainer* c = owner->parentContainer();
    if (QWidget* panel = c ? c->panelWidget() : nullptr)
        setFrameForeground(frame, panel->palette().color(QPalette::Window));
}

tessel* tse::parentTessel() const
{
    return d->owner;
}

const QRect& tse::geometry() const
{
    return d->geometry;
}

void tse::setGeometry(short x, short y, ushort width, ushort height)
{
    const int border = d->owner ? d->owner->borderWidth() : 0;
    const int inset = d->type == tsStaticText ? 0 : border;
    const int w = width > 65000 ? 0 : width;
    const int h = height > 65000 ? 0 : height;
    d->geometry = QRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

void tse::setGeometry(QRect& r)
{
    setGeometry(short(r.x()), short(r.y()), ushort(r.width()), ushort(r.height()));
}

int tse::alignment() const
{
    return d->alignment;
}

QColor tse::labelColor() const
{
    return d->hasLabelColor && labelColors.exists() ? labelColors->value(this) : QColor();
}

void tse::setType(tsetype type)
{
    d->type = qint8(type);
}

void tse::storeAlignment(int alignment)
{
    d->alignment = alignment;
}

ts_group_shared_attrs* tse::groupAttrs() const
{
    return d->owner ? d->owner->groupSharedAttrs() : nullptr;
}
