// SPDX-License-Identifier: BSD-3-Clause
// tessel: the composite control's elements, flags and views of the record (its share of the core
// object model; its image is painted in paint/painting.cpp).
#include <tessel.h>

#include <customnumedit.h>

#include "core/controlwatch.h"
#include "core/elementmaker.h"
#include "core/focusstate.h"
#include "core/tessel_p.h"
#include "core/tesselcontainer_p.h"
#include "core/treeobserver.h"

#include <QtCore/QtAlgorithms>

#include <algorithm>

namespace {

// A member of the control's focus-state record; null outside a container.
template<typename T>
T* recordMember(const tessel* t, T* ts_group_shared_attrs::*member)
{
    const ts_group_shared_attrs* a = t->groupSharedAttrs();
    // The record is shared by the tree, so this is the tree's active object, whichever control it
    // belongs to.
    return a ? a->*member : nullptr;
}

// The list is emptied before the first element goes, so that nothing reached from an element's
// destructor finds the ones being deleted.
void deleteElements(ElementList& elements)
{
    qDeleteAll(elements.takeAll());
}

// Constant-initialised, so that a maker registered before this file's own initialisation stays.
ElementMaker::Make elementMaker = nullptr;

} // namespace

void ElementMaker::registerMaker(Make make)
{
    elementMaker = make;
}

tse* ElementMaker::make(tessel* owner, int kind)
{
    return elementMaker ? elementMaker(owner, kind) : nullptr;
}

qsizetype ElementList::indexOf(const tse* e) const
{
    tse* const* found = std::find(begin(), end(), e);
    return found == end() ? -1 : found - begin();
}

void ElementList::append(tse* e)
{
    // The heap array's capacity is the next power of two of the size, at least twice Inline.
    if (m_size == Inline || (onHeap() && (m_size & (m_size - 1)) == 0)) {
        auto* grown = new tse*[m_size * 2];
        std::copy(begin(), end(), grown);
        release();
        m_heap = grown;
    }
    const bool heap = m_size >= Inline;
    (heap ? m_heap : m_inline)[m_size++] = e;
}

QVarLengthArray<tse*, 4> ElementList::takeAll()
{
    QVarLengthArray<tse*, 4> taken(begin(), end());
    release();
    m_size = 0;
    m_current = None;
    return taken;
}

void ElementList::release()
{
    if (onHeap())
        delete[] m_heap;
}

// Constant initialisation makes the pool ready before any constructor of a static object can
// create a control.
Q_CONSTINIT BlockPool<tessel::Private> tessel::Private::pool;

tessel::tessel(bool autoConnect) : d(std::make_unique<Private>())
{
    d->autoConnect = autoConnect;
    setParentContainer(nullptr);
}

tessel::~tessel()
{
    // No hooks from here on: the host's part of the object is already gone.
    ControlWatch::destroyed(this);
    FocusState::forgetControl(groupSharedAttrs(), this);
    tesselContainer::Private::forgetUnion(this, true, d->visible);
    deleteElements(d->elements);
}

tse* tessel::tseCreate(tse::tsetype type, ushort& number)
{
    // Numbers are 16-bit; the last one stays free so that a search past the end finds nothing.
    const qsizetype n = d->elements.size();
    if (n >= 0xFFFF)
        return nullptr;
    tse* e = ElementMaker::make(this, type);
    if (!e)
        return nullptr;
    d->elements.append(e);
    number = ushort(n);
    return e;
}

tse* tessel::tseSelect(ushort number)
{
    d->elements.setCurrent(number);
    return d->elements.current();
}

int tessel::tseFind(tse* e)
{
    const qsizetype i = d->elements.indexOf(e);
    if (i >= 0)
        d->elements.setCurrent(quint16(i));
    return int(i);
}

int tessel::tseCount() const
{
    return int(d->elements.size());
}

tse* tessel::tseCurrent() const
{
    return d->elements.current();
}

void tessel::tseDeleteAll()
{
    deleteElements(d->elements);
}

void tessel::setEnabled(bool on)
{
    if (d->enabled == on)
        return;
    d->enabled = on;
    if (!on) {
        const ControlWatch self(this);
        FocusState::endUnusable(this);
        if (!self)
            return;
    }
    TreeObserver::controlChanged(this);
    if (tesselContainer* c = parentContainer())
        c->tsUpdate(this, tesselContainer::urEnabled);
}

void tessel::setVisible(bool on)
{
    if (d->visible == on)
        return;
    d->visible = on;
    if (!on) {
        const ControlWatch self(this);
        FocusState::endUnusable(this);
        if (!self)
            return;
    }
    TreeObserver::controlChanged(this);
    if (tesselContainer* c = parentContainer())
        c->tsUpdate(this, tesselContainer::urVisibility);
}

bool tessel::isEnabled() const
{
    return d->enabled;
}

bool tessel::isVisible() const
{
    return d->visible;
}

void tessel::setAutoConnect(bool on)
{
    d->autoConnect = on;
}

bool tessel::autoConnect() const
{
    return d->autoConnect;
}

// Does nothing outside a container; the element data is painted when the control gets into one.
void tessel::redraw()
{
    if (tesselContainer* c = parentContainer())
        c->tsUpdate(this, tesselContainer::urContent);
}

bool tessel::isActive() const
{
    const ts_group_shared_attrs* a = groupSharedAttrs();
    // Asks for a live widget in the shared record and does not compare activeTessel with this. A
    // group selected as a whole has no widget and gives false.
    return a && a->activeWidget;
}

tse* tessel::activeTSE() const
{
    return recordMember(this, &ts_group_shared_attrs::activeTse);
}

QFrame* tessel::activeFrame() const
{
    return recordMember(this, &ts_group_shared_attrs::activeFrame);
}

QWidget* tessel::activeWidget() const
{
    return recordMember(this, &ts_group_shared_attrs::activeWidget);
}

QToolButton* tessel::activeToolButton() const
{
    return recordMember(this, &ts_group_shared_attrs::activeToolButton);
}

QRadioButton* tessel::activeRadioButton() const
{
    return recordMember(this, &ts_group_shared_attrs::activeRadioButton);
}

QCheckBox* tessel::activeCheckBox() const
{
    return recordMember(this, &ts_group_shared_attrs::activeCheckBox);
}

customRadioPair* tessel::activeBoolRadio() const
{
    return recordMember(this, &ts_group_shared_attrs::activeBoolRadio);
}

QComboBox* tessel::activeCombo() const
{
    return recordMember(this, &ts_group_shared_attrs::activeCombo);
}

QLineEdit* tessel::activeEdit() const
{
    const ts_group_shared_attrs* a = groupSharedAttrs();
    if (!a)
        return nullptr;
    // A numeric edit is recorded only in activeNumEdit, so both members are needed to find the
    // line edit in use.
    return a->activeEdit ? a->activeEdit : a->activeNumEdit;
}

customNumEdit* tessel::activeNumEdit() const
{
    return recordMember(this, &ts_group_shared_attrs::activeNumEdit);
}

// Takes away frame and widget without telling the container. Control, element and state stay in
// the record, so the activation is not ended by this alone.
void tessel::deleteWidget()
{
    ts_group_shared_attrs* a = groupSharedAttrs();
    if (a && a->activeWidget)
        FocusState::dropWidget(a);
}

void* tessel::queryInterface(int i)
{
    // The pointer loses its type here, so the caller must cast it back to exactly tessel*: a cast
    // from void* to a base class would not adjust the address.
    return i == 1 ? this : nullptr;
}

QObject* tessel::qObject()
{
    return this;
}

void tessel::ctlEvtReturnPressed() { }

void tessel::ctlEvtTextChanged(const QString&) { }

void tessel::ctlButtonClicked() { }

ushort tessel::id()
{
    return 0xFFFF;
}
