// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tseradiobutton.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include "widgets/customradiobutton.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

namespace {

// All radio button elements paint through this one widget, so draw sets everything it shows anew
// for each element; a property left out there would show the value of the element painted before.
QPointer<customRadioButton> dummyRadio;
// The constructor and the destructor keep this in step. It is a plain int without a lock, so
// elements must be made and destroyed on one thread, as widgets must anyway.
int elementCount = 0;

customRadioButton* ensureDummyRadio()
{
    return ensureDummyWidget(dummyRadio);
}

} // namespace

tseRadioButton::tseRadioButton(tessel* owner) : tse(owner)
{
    ensureDummyRadio();
    setType(tsRadioButton);
    ++elementCount;
}

tseRadioButton::~tseRadioButton()
{
    // The QPointer turns null once the button is deleted, so a radio button element made later
    // starts again with a new one. Deleting a null pointer does nothing.
    if (--elementCount == 0)
        delete dummyRadio;
}

void tseRadioButton::updateText(const char* text)
{
    translateString(text, m_display);
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    if (QRadioButton* live = liveWidget(this, &tessel::activeRadioButton))
        live->setText(m_display);
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

void tseRadioButton::setButtonOnChecked(bool on)
{
    // Stored before the notice goes out, so an observer that asks buttonOnChecked finds the new
    // value.
    m_checked = on;
    TreeObserver::elementChanged(this, TreeObserver::Change::State);
    if (QRadioButton* live = liveWidget(this, &tessel::activeRadioButton))
        live->setChecked(on);
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

bool tseRadioButton::buttonOnChecked() const
{
    return m_checked;
}

void tseRadioButton::setButtonID(int id)
{
    // Only stored: the number is not part of the image, so there is neither a repaint nor a notice
    // to observers.
    m_buttonID = id;
}

int tseRadioButton::buttonID() const
{
    return m_buttonID;
}

void tseRadioButton::draw(QPainter* painter)
{
    const QRect r = geometry();
    // An element without area has nothing to show; the style would still draw an indicator.
    if (!painter || r.isEmpty())
        return;
    fillWithPanelWindow(painter, this);
    tessel* owner = parentTessel();
    customRadioButton* b = ensureDummyRadio();
    b->setContext(owner, this);
    b->setGeometry(r);
    b->setEnabled(owner && owner->isEnabled());
    b->setText(m_display);
    b->setChecked(m_checked);
    // The adapted palette goes along with the call instead of being set on the shared button,
    // whose own palette stays the starting point for the next element.
    const QPalette pal = imagePalette(this, b->palette());
    b->paintButton(painter, &pal);
}

QWidget* tseRadioButton::createWidget()
{
    tessel* owner = parentTessel();
    if (const ReusedWidget reused(this); reused) {
        auto* button = reused.as<customRadioButton>();
        button->setContext(owner, this);
        {
            // setChecked emits toggled when the state changes. Without the blocker, taking over a
            // kept button would look like a user's choice.
            const QSignalBlocker quiet(button);
            button->setText(m_display);
            button->setChecked(buttonOnChecked());
        }
        setUp(button, owner);
        return reused.shown(postCreateWidget(button));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    auto* button = new customRadioButton(m_display, frame, owner, this);
    // Set before setUp makes the connection, so the initial state cannot reach ctlEvtInt through
    // it.
    button->setChecked(buttonOnChecked());
    FocusState::setWidget(groupAttrs(), this, button);
    setUp(button, owner);
    return postCreateWidget(button);
}

// Needs a non-null owner. The connection is an ordinary one, and Qt would deliver each activation
// twice if it were made twice, so a kept button must come here without its former one.
void tseRadioButton::setUp(customRadioButton* button, tessel* owner)
{
    if (owner->autoConnect())
        QObject::connect(button, &customRadioButton::activated, owner, &tessel::ctlEvtInt);
    if (QWidget* panel = panelOf(this)) {
        QPalette pal = button->palette();
        // Without a colour group, setColor writes all three groups, so a disabled or inactive
        // button also erases with the panel's current window colour.
        pal.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
        button->setPalette(pal);
        // Painted over the element's image: the button erases what lies under it.
        button->setAutoFillBackground(true);
    }
    showAsImage(button, this);
}
