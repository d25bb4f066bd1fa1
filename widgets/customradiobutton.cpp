#include "widgets/customradiobutton.h"
#include "core/statics.h"

#include "core/focusrecord.h"

#include "widgets/remoteguard.h"

#include <tessel.h>
#include <tesselcontainer.h>
#include <tse.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

customRadioButton::customRadioButton(
    const QString& text, QWidget* parent, tessel* owner, tse* element)
    : QRadioButton(text, parent), m_owner(owner), m_element(element)
{
    setObjectName(QStringLiteral("customRadioButton"));
    // Exclusivity comes from the owner's group update; an auto-exclusive button would refuse
    // to be unchecked by it.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, &customRadioButton::slotButtonPressed);
}

customRadioButton::customRadioButton() : QRadioButton(nullptr)
{
    setObjectName(QStringLiteral("customRadioButton"));
    setAutoExclusive(false);
}

customRadioButton::~customRadioButton() = default;

void customRadioButton::setContext(tessel* owner, tse* element)
{
    m_owner = owner;
    m_element = element;
}

void customRadioButton::paintButton(QPainter* painter)
{
    if (!painter)
        return;
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.fontMetrics = painter->fontMetrics();
    style()->drawControl(QStyle::CE_RadioButton, &opt, painter, this);
}

void customRadioButton::slotButtonPressed()
{
    if (m_busy)
        return;
    if (RemoteGuard::refuseAction()) {
        // The toolkit has already toggled the button.
        setChecked(!isChecked());
        return;
    }
    m_busy = true;
    const int id = m_element ? m_element->buttonID() : 0;
    selectGroupMember(this, m_owner, m_element);
    Q_EMIT activated(id);
    m_busy = false;
}

void customRadioButton::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event), [&] { QAbstractButton::keyPressEvent(event); }))
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        leaveGroupMember(m_owner);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isChecked()) {
            leaveGroupMember(m_owner);
            return;
        }
        animateClick();
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

bool selectGroupMember(QAbstractButton* button, tessel* owner, tse* element)
{
    if (!element || !element->group())
        return false;
    if (owner)
        owner->updateEnumSelect(ushort(element->buttonID()));
    button->setChecked(true);
    return true;
}

bool leaveGroupMember(tessel* owner)
{
    ts_group_shared_attrs* a = owner ? owner->groupSharedAttrs() : nullptr;
    if (!a || a->activationState != 3)
        return false;
    tesselContainer* c = owner->parentContainer();
    FocusRecord::handOverFocus(a);
    // Deferred deletion: the caller is usually the key handler of the widget that goes.
    owner->deleteWidget();
    a->activationState = 1;
    g_pFocusAttrs = a;
    if (c) {
        c->tsUpdate(a->activeTessel, 10);
        c->groupSelected();
    }
    return true;
}
