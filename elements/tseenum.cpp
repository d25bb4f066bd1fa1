// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tseenum.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include "core/tessel_p.h"
#include "widgets/customcombobox.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionFrame>

namespace {

QPointer<QComboBox> dummyCombo;

QComboBox* ensureDummyCombo()
{
    return ensureDummyWidget(dummyCombo, QStringLiteral("dummyCombo"));
}

// An entry as the list and the image show it: translated, on one line.
QString entryText(const char* text)
{
    QString out;
    tse::translateString(text, out);
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The prepared texts of the entries selected last. Panels show the same few entries in many
// rows; a display text taken from here shares its characters with the others instead of holding
// its own. The entries are deep copies: a host's entry may wrap bytes it later frees. Beside
// each, the host's own entry last found equal to it, so that the rows of one list find their
// entry without comparing bytes.
struct RecentEntries
{
    static constexpr int Capacity = 8;
    QByteArray entries[Capacity];
    QByteArray sources[Capacity];
    QString texts[Capacity];
    int count = 0;
    int next = 0;
};

Q_GLOBAL_STATIC(RecentEntries, recentEntries)

// True when both hold the same block of bytes. A block that is shared is copied before either
// writes to it, so it still holds the bytes it held when the other was taken. Bytes that are only
// wrapped (QByteArray::fromRawData) are in no block (no capacity) and may change or go.
bool shareBytes(const QByteArray& a, const QByteArray& b)
{
    return a.capacity() > 0 && a.isSharedWith(b);
}

QString sharedEntryText(const QByteArray& entry)
{
    RecentEntries* recent = recentEntries();
    if (!recent)
        return entryText(entry.constData());
    for (int i = 0; i < recent->count; ++i) {
        if (shareBytes(recent->sources[i], entry))
            return recent->texts[i];
    }
    for (int i = 0; i < recent->count; ++i) {
        if (recent->entries[i] == entry) {
            recent->sources[i] = entry;
            return recent->texts[i];
        }
    }
    const int slot = recent->next;
    recent->entries[slot] = QByteArray(entry.constData(), entry.size());
    recent->sources[slot] = entry;
    recent->texts[slot] = entryText(entry.constData());
    recent->next = (slot + 1) % RecentEntries::Capacity;
    recent->count = qMax(recent->count, slot + 1);
    return recent->texts[slot];
}

void fillCombo(QComboBox* combo, const QByteArrayList* list)
{
    combo->clear();
    if (!list)
        return;
    for (const QByteArray& entry : *list)
        combo->addItem(entryText(entry.constData()));
}

// A list shown one entry per element is a run of grouped radio buttons or tool buttons.
bool isRunMember(const tse* e)
{
    return e && e->group() && (e->type() == tse::tsRadioButton || e->type() == tse::tsToolButton);
}

// Elements come only from the factory, which makes every kind-2 element a tseEnum; asking the
// kind is much cheaper than a dynamic cast, and rows set their choices while they are built.
tseEnum* asChoice(tse* e)
{
    return e->type() == tse::tsEnum ? static_cast<tseEnum*>(e) : nullptr;
}

} // namespace

tseEnum::tseEnum(tessel* owner, bool fieldLook) : tse(owner), m_fieldLook(fieldLook)
{
    ensureDummyCombo();
    setType(tsEnum);
}

tseEnum::~tseEnum() = default;

void tseEnum::draw(QPainter* painter)
{
    // An empty cell has nothing to show, and styles cannot paint a combo box into it.
    if (!painter || geometry().isEmpty())
        return;
    QComboBox* combo = ensureDummyCombo();
    tessel* owner = parentTessel();
    const bool enabled = owner && owner->isEnabled();
    const QRect r(0, 0, geometry().width(), geometry().height());
    // Styles may look at the widget itself, so it carries the element's size and state.
    combo->resize(r.size());
    combo->setEnabled(enabled);

    QRect textRect;
    if (!m_fieldLook) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // The disabled look comes from the colour group, which initFrom took from the dummy.
        option.state = QStyle::State_None;
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        option.editable = false;
        option.frame = true;
        QStyle* style = combo->style();
        style->drawComplexControl(QStyle::CC_ComboBox, &option, painter, combo);
        textRect = style->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    } else {
        QWidget* panel = panelOf(this);
        QWidget* source = panel ? panel : combo;
        drawSunkenField(painter, source, r, enabled);
        textRect = r.adjusted(2, 2, -2, -2);
        if (!enabled)
            painter->setPen(source->palette().color(QPalette::Disabled, QPalette::Text));
    }
    textRect.adjust(1, 0, -1, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_display);
}

QWidget* tseEnum::createWidget()
{
    tessel* owner = parentTessel();
    if (const ReusedWidget reused(this); reused) {
        auto* combo = reused.as<customComboBox>();
        combo->retarget(owner);
        showEntries(combo, owner);
        return reused.shown(postCreateWidget(combo));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    const QPointer<tessel> alive(owner);
    customComboBox* combo = customComboBox::make(frame, owner, !FocusState::reuses(a));
    // Making the box, or giving the one made ahead its parent, can take the keyboard focus from
    // the previous widget: the focus hooks may delete this control, and this element with it.
    // The frame then goes with the activation.
    if (!alive || !FocusState::controlHolds(alive, this))
        return nullptr;
    FocusState::setWidget(a, this, combo);
    showEntries(combo, owner);
    return postCreateWidget(combo);
}

void tseEnum::showEntries(QComboBox* combo, tessel* owner) const
{
    if (owner->autoConnect())
        QObject::connect(combo, &QComboBox::activated, owner, &tessel::ctlEvtInt);
    // A kept box tells nobody of the entries it shows anew.
    const QSignalBlocker quiet(combo);
    fillCombo(combo, owner->enumStrList());
    // -1 leaves the box without a current item, as the image shows no entry yet; an index
    // beyond the list leaves the first entry current, as a new box has it.
    if (m_selected < combo->count())
        combo->setCurrentIndex(m_selected);
    else if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void tseEnum::applyEnumParams(QByteArrayList* list)
{
    if (QComboBox* combo = liveWidget(this, &tessel::activeCombo))
        fillCombo(combo, list);
}

void tseEnum::applyEnumSelect(ushort index)
{
    m_selected = index;
    tessel* owner = parentTessel();
    const QByteArrayList* list = owner ? owner->enumStrList() : nullptr;
    m_display
        = list && index < list->size() ? sharedEntryText(list->at(index)) : entryText(nullptr);
    TreeObserver::elementChanged(this, TreeObserver::Change::Value);
    owner = ownerIfActiveElseRedraw(this);
    if (!owner)
        return;
    // The box keeps its item for an index beyond its list.
    QComboBox* combo = owner->activeCombo();
    if (combo && index < combo->count())
        combo->setCurrentIndex(index);
}

QByteArrayList* tessel::enumStrList() const
{
    return d->enumStrList;
}

void tessel::updateEnumParams(ushort number, QByteArrayList* list)
{
    d->enumFirst = number;
    d->enumStrList = list;
    tse* e = tseSelect(number);
    if (!e)
        return;
    if (auto* choice = asChoice(e)) {
        choice->applyEnumParams(list);
        return;
    }
    const int count = list ? int(list->size()) : 0;
    for (int i = 0; i < count; ++i) {
        tse* member = tseSelect(ushort(number + i));
        if (!isRunMember(member))
            return;
        member->updateText(list->at(i).constData());
        member->setButtonID(i);
    }
    redraw();
}

void tessel::updateEnumSelect(ushort index)
{
    QByteArrayList* list = d->enumStrList;
    if (!list || d->enumFirst == ElementList::None)
        return;
    const ushort first = d->enumFirst;
    tse* e = tseSelect(first);
    if (!e)
        return;
    if (auto* choice = asChoice(e)) {
        choice->applyEnumSelect(index);
        return;
    }
    for (int i = 0; i < list->size(); ++i) {
        tse* member = tseSelect(ushort(first + i));
        if (!isRunMember(member))
            return;
        member->setButtonOnChecked(i == index);
        member->updateText(list->at(i).constData());
    }
    redraw();
}
