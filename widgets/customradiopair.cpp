// SPDX-License-Identifier: BSD-3-Clause
#include <customradiopair.h>

#include "core/remoteguard.h"

#include <tessel.h>

#include <QtGui/QKeyEvent>

// Shows a boolean as two radio buttons: the first is checked for false, the second for true.
// m_value is the state and the buttons only display it. Clicks, animateClick and accepted keys all
// end in setActive, which stores a changed value, tells the owner and then has showValue set both
// buttons from m_value.
customRadioPair::customRadioPair(
    const QString& text1, const QString& text2, QWidget* parent, tessel* owner, bool value)
    : QWidget(parent)
    , m_value(value)
    , m_owner(owner)
    , m_button1(text1, this)
    , m_button2(text2, this)
{
    setObjectName(QStringLiteral("customRadioPair"));
    m_button1.setObjectName(QStringLiteral("Button1"));
    m_button2.setObjectName(QStringLiteral("Button2"));
    connect(&m_button1, &QAbstractButton::clicked, this, &customRadioPair::slotButton1Pressed);
    connect(&m_button2, &QAbstractButton::clicked, this, &customRadioPair::slotButton2Pressed);
    for (QRadioButton* b : {&m_button1, &m_button2}) {
        // The pair keeps the buttons exclusive itself, also against the toolkit unchecking a
        // clicked button.
        b->setAutoExclusive(false);
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        // Painted over the element's image: the buttons erase what lies under them.
        if (parent) {
            pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
            b->setAutoFillBackground(true);
        }
        b->setPalette(pal);
        // The pair takes the focus instead, so that its own keyPressEvent sees the keys.
        b->setFocusPolicy(Qt::NoFocus);
    }
    showValue();
    setFocusPolicy(Qt::StrongFocus);
}

customRadioPair::~customRadioPair() = default;

void customRadioPair::setChecked(bool on)
{
    // Unlike setActive, this does not tell the owner: the value comes from outside.
    m_value = on;
    showValue();
}

void customRadioPair::setText(const QString& text1, const QString& text2)
{
    m_button1.setText(text1);
    m_button2.setText(text2);
}

QRadioButton* customRadioPair::button(int which)
{
    return which == 0 ? &m_button1 : &m_button2;
}

void customRadioPair::animateClick()
{
    setActive(!m_value);
}

QObject* customRadioPair::qObject()
{
    return this;
}

void customRadioPair::slotButton1Pressed()
{
    // A refused click passes the current value: with m_value true, a click on the first button
    // calls setActive(true), which reports nothing and checks the second button again.
    setActive(RemoteGuard::refuseAction(this) ? m_value : false);
}

void customRadioPair::slotButton2Pressed()
{
    setActive(RemoteGuard::refuseAction(this) ? m_value : true);
}

void customRadioPair::setActive(bool on)
{
    if (on != m_value) {
        // Stored before the owner is told, so that a setChecked made during the call is kept and
        // is what showValue then displays.
        m_value = on;
        const QPointer<customRadioPair> self(this);
        if (m_owner)
            m_owner->ctlEvtInt(on ? 1 : 0);
        if (!self)
            return;
    }
    // Also undoes the toolkit's own toggling of a clicked button when the value stays.
    showValue();
}

void customRadioPair::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QWidget::keyPressEvent(event); }))
        return;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setActive(!m_value);
        break;
    default:
        break;
    }
    // The toolkit's handler ignores the key, so it goes on to the parent even after it flipped the
    // value.
    QWidget::keyPressEvent(event);
}

void customRadioPair::resizeEvent(QResizeEvent* event)
{
    // Inside an element frame this puts the buttons where the element's image paints them.
    const QRect g = geometry();
    // An odd width leaves the middle column free: at x 0 and width 101, half is 50, the buttons
    // cover 0 to 50 exclusive and 51 to 100. At width 100 they meet at 50.
    const int half = g.width() / 2;
    m_button1.setGeometry(g.x(), g.y(), half, g.height());
    m_button2.setGeometry(g.center().x() + 1, g.y(), half, g.height());
    QWidget::resizeEvent(event);
}

void customRadioPair::retarget(tessel* owner)
{
    m_owner = owner;
    // From an empty size, the next real size is a change even if it equals the old one, and
    // resizeEvent places the buttons again.
    resize(0, 0);
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    for (QRadioButton* b : {&m_button1, &m_button2}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        b->setPalette(pal);
    }
}

void customRadioPair::showValue()
{
    // setChecked does not emit clicked, so this cannot lead back into setActive.
    m_button1.setChecked(!m_value);
    m_button2.setChecked(m_value);
}
