// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tsetoolbutton.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"
#include "widgets/customtoolbutton.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

namespace {

// Separate instances, so that the tool buttons' text flags and auto-raise never reach the
// state buttons' images.
QPointer<customToolButton> dummyToolButton;
QPointer<customToolButton> dummyStateButton;

// The instance takes the element's rectangle, owner and enabled state.
void prepare(customToolButton* b, tse* e)
{
    // Without an owner the button is painted disabled.
    tessel* owner = e->parentTessel();
    b->setContext(owner, e);
    b->setGeometry(e->geometry());
    b->setEnabled(owner && owner->isEnabled());
}

// What a new and a kept live button of both kinds take: no repeat, the element's group and
// state, and the owner's connection. The state a kept button is given is no click.
void setUpButton(customToolButton* b, const tse* e, tessel* owner)
{
    b->setAutoRepeat(false);
    // Comes before setChecked, which Qt ignores on a button that is not checkable. An element
    // without a group therefore gets an unchecked live button, even if its buttonOnChecked is
    // true.
    b->setCheckable(e->group());
    {
        const QSignalBlocker quiet(b);
        // A kept button may still be pressed from its former use.
        b->setDown(false);
        b->setChecked(e->buttonOnChecked());
    }
    // Needs a non-null owner. Connecting the same button twice would deliver each activation
    // twice, so a kept one must arrive without its former connection.
    if (owner->autoConnect())
        QObject::connect(b, &customToolButton::activated, owner, &tessel::ctlEvtInt);
}

} // namespace

tseToolButton::tseToolButton(tessel* owner) : tse(owner)
{
    ensureDummyWidget(dummyToolButton);
    setType(tsToolButton);
}

tseToolButton::~tseToolButton() = default;

void tseToolButton::set3dLook(bool on)
{
    // Only stored: the next image and the next widget made take the look, while a live button
    // keeps the one it has.
    m_3dLook = on;
}

void tseToolButton::updateText(const char*, const char*)
{
    // Both texts given are ignored and the caption becomes "Show". It goes through the overload
    // with one text, so it is translated, announced to observers and shown like any other caption.
    updateText("Show");
}

void tseToolButton::updateText(const char* text)
{
    m_text = text;
    // m_display is what the image and the live button show, and createWidget compares it with the
    // arrow signs; the raw text remains for the state button's image.
    translateString(text, m_display);
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    if (QToolButton* b = liveButton())
        b->setText(m_display);
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

void tseToolButton::setTextAlignment(int alignment)
{
    storeAlignment(alignment);
}

void tseToolButton::setButtonOnChecked(bool on)
{
    // Stored first, because the observer's notice and the later repaint or widget read it through
    // buttonOnChecked.
    m_checked = on;
    TreeObserver::elementChanged(this, TreeObserver::Change::State);
    if (QToolButton* b = liveButton())
        b->setChecked(on);
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

bool tseToolButton::buttonOnChecked() const
{
    return m_checked;
}

void tseToolButton::setButtonID(int id)
{
    m_buttonID = id;
}

int tseToolButton::buttonID() const
{
    return m_buttonID;
}

void tseToolButton::draw(QPainter* painter)
{
    // An element without area has nothing to show; an unclipped caption would still appear.
    if (!painter || geometry().isEmpty())
        return;
    customToolButton* b = ensureDummyWidget(dummyToolButton);
    prepare(b, this);
    // The hidden button is shared by all tool buttons, so flags, caption and auto-raise are set on
    // every paint, or the look of the element painted before would stay.
    b->setTextFlags(alignment());
    // An auto-raise button at rest draws no panel of its own, so the flat look needs the panel's
    // colour laid down first.
    if (!m_3dLook)
        fillWithPanelWindow(painter, this);
    b->setText(m_display);
    // The image of a tool button is always up, whatever m_checked holds; tseStateButton::draw is
    // where the state shows as pressed.
    b->setDown(false);
    b->setAutoRaise(!m_3dLook);
    b->paintButton(painter);
}

QWidget* tseToolButton::createWidget()
{
    tessel* owner = parentTessel();
    // The translated caption decides, and only an exact match counts: ">" gives a right arrow and
    // "<" a left one, while ">>" stays ordinary text.
    const Qt::ArrowType arrow = m_display == QLatin1String(">") ? Qt::RightArrow
        : m_display == QLatin1String("<")                       ? Qt::LeftArrow
                                                                : Qt::NoArrow;
    if (const ReusedWidget reused(this); reused) {
        auto* b = reused.as<customToolButton>();
        b->setContext(owner, this);
        // Arrow and text are both set each time, since the kept button may bring either from its
        // former element. A caption "Run" clears the arrow and sets the text; ">" sets the arrow
        // and clears the text.
        b->setArrowType(arrow);
        b->setText(arrow == Qt::NoArrow ? m_display : QString());
        setUp(b, owner);
        return reused.shown(postCreateWidget(b));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    customToolButton* b;
    if (arrow != Qt::NoArrow) {
        b = new customToolButton(arrow, frame, owner, this);
    } else {
        b = new customToolButton(frame, owner, this);
        b->setText(m_display);
    }
    FocusState::setWidget(groupAttrs(), this, b);
    setUp(b, owner);
    return postCreateWidget(b);
}

// Adds what only tool buttons have, text flags and auto-raise, to the common part. State buttons
// call setUpButton directly and so keep clear of both.
void tseToolButton::setUp(customToolButton* b, tessel* owner)
{
    b->setTextFlags(alignment());
    b->setAutoRaise(!m_3dLook);
    setUpButton(b, this, owner);
}

// Null when this element has no live button; the setters then repaint the panel instead.
QToolButton* tseToolButton::liveButton() const
{
    return liveWidget(this, &tessel::activeToolButton);
}

tseStateButton::tseStateButton(tessel* owner) : tseToolButton(owner)
{
    // The base constructor has already made the tool buttons' hidden widget and set the type to
    // tsToolButton; the type set below replaces that one, so it must come after.
    ensureDummyWidget(dummyStateButton);
    setType(tsStateButton);
}

tseStateButton::~tseStateButton() = default;

// The number is not kept. The call only asks for a repaint, of the live button if there is one and
// of the panel otherwise.
void tseStateButton::updateInt(int)
{
    if (QToolButton* b = liveButton())
        b->update();
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

void tseStateButton::draw(QPainter* painter)
{
    if (!painter || geometry().isEmpty())
        return;
    customToolButton* b = ensureDummyWidget(dummyStateButton);
    prepare(b, this);
    // Takes the raw text, not the translated m_display that a tool button paints.
    b->setText(QString::fromLatin1(rawText()));
    // The checked state is painted as a pressed button. It is set on every paint because all state
    // buttons share this widget.
    b->setDown(buttonOnChecked());
    b->paintButton(painter);
}

QWidget* tseStateButton::createWidget()
{
    tessel* owner = parentTessel();
    if (const ReusedWidget reused(this); reused) {
        auto* b = reused.as<customToolButton>();
        b->setContext(owner, this);
        // Clears the caption a former element may have left; a new button is given none either.
        b->setText(QString());
        setUpButton(b, this, owner);
        return reused.shown(postCreateWidget(b));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    auto* b = new customToolButton(frame, owner, this);
    FocusState::setWidget(groupAttrs(), this, b);
    setUpButton(b, this, owner);
    return postCreateWidget(b);
}
