// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tseradiopair.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include <customradiopair.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

// Opens the style option of a radio button to the painting code.
class PaintingRadio : public QRadioButton
{
public:
    // draw switches this one button on for one half and off for the other. A checked
    // auto-exclusive button can refuse setChecked(false), which would leave both halves marked.
    PaintingRadio() : QRadioButton(nullptr) { setAutoExclusive(false); }

    // Draws with the button's text, state and size, but with the caller's palette and the
    // painter's font metrics. The painter's origin decides where the button appears; the widget's
    // own position plays no part.
    void paintButton(QPainter* painter, const QPalette& palette)
    {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The caption is measured in the font the painter carries, which need not be the hidden
        // button's font.
        opt.fontMetrics = painter->fontMetrics();
        // A QPalette carries its current colour group with it, so assigning the new palette would
        // also replace the group that initStyleOption chose. It is saved and put back: a disabled
        // button keeps the Disabled group even if the given palette stands on Active.
        const QPalette::ColorGroup group = opt.palette.currentColorGroup();
        opt.palette = palette;
        opt.palette.setCurrentColorGroup(group);
        style()->drawControl(QStyle::CE_RadioButton, &opt, painter, this);
    }

private:
    Q_DISABLE_COPY(PaintingRadio)
};

QPointer<PaintingRadio> dummyRadio;

PaintingRadio* ensureDummyRadio()
{
    return ensureDummyWidget(dummyRadio);
}

} // namespace

tseRadioPair::tseRadioPair(tessel* owner) : tse(owner)
{
    ensureDummyRadio();
    setType(tsRadioPair);
}

tseRadioPair::~tseRadioPair() = default;

void tseRadioPair::updateText(const char* text1, const char* text2)
{
    // Index 0 is the caption for false and index 1 the one for true; draw, createWidget and
    // displayText rely on this order.
    translateString(text1, m_texts[0]);
    translateString(text2, m_texts[1]);
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    if (customRadioPair* live = liveWidget(this, &tessel::activeBoolRadio))
        live->setText(m_texts[0], m_texts[1]);
    else if (tessel* owner = parentTessel())
        owner->redraw();
}

void tseRadioPair::setButtonOnChecked(bool on)
{
    // The value is stored first, so the observer and the repaint below both see the new one.
    m_value = on;
    TreeObserver::elementChanged(this, TreeObserver::Change::State);
    if (customRadioPair* live = liveWidget(this, &tessel::activeBoolRadio))
        live->setChecked(on);
    if (tessel* owner = parentTessel())
        owner->redraw();
}

bool tseRadioPair::buttonOnChecked() const
{
    return m_value;
}

void tseRadioPair::draw(QPainter* painter)
{
    tessel* owner = parentTessel();
    QRect r = geometry();
    if (!painter || !owner || r.isEmpty())
        return;
    // Done while r still has the full width. After the halving, an odd width such as 101 gives two
    // halves of 50, and the last column shows only this background.
    fillWithPanelWindow(painter, this);
    r.setWidth(r.width() / 2);
    // Halves without area have nothing to show; the style would still draw indicators.
    if (r.isEmpty())
        return;
    PaintingRadio* b = ensureDummyRadio();
    // Both halves have the same size, so one geometry serves both passes of the loop; only
    // caption, check mark and painter offset change.
    b->setGeometry(r);
    b->setEnabled(owner->isEnabled());
    const QPalette pal = imagePalette(this, b->palette());
    for (int i = 0; i < 2; ++i) {
        b->setText(m_texts[i]);
        // Exactly one half is checked: with m_value false it is the left one (i = 0), with true
        // the right one (i = 1).
        b->setChecked(i == 0 ? !m_value : m_value);
        // One pixel in from each half's corner, where the live pair's buttons sit in a frame
        // of width 1.
        painter->save();
        // An element 200 wide has halves of 100, so the buttons start at x = 1 and x = 101, both
        // at y = 1. save and restore keep the second offset from adding to the first.
        painter->translate(i * r.width() + 1, 1);
        b->paintButton(painter, pal);
        painter->restore();
    }
}

QWidget* tseRadioPair::createWidget()
{
    tessel* owner = parentTessel();
    if (const ReusedWidget reused(this); reused) {
        auto* pair = reused.as<customRadioPair>();
        pair->retarget(owner);
        pair->setText(m_texts[0], m_texts[1]);
        {
            const QSignalBlocker quiet(pair);
            // Blocking the pair silences only the pair's own signals. Its two buttons are objects
            // of their own and would still emit toggled when the value changes, so each needs its
            // own blocker.
            const QSignalBlocker first(pair->button(0));
            const QSignalBlocker second(pair->button(1));
            pair->setChecked(buttonOnChecked());
        }
        setUp(pair, owner);
        return reused.shown(postCreateWidget(pair));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    // The value goes in through the constructor, before setUp connects anything, so the initial
    // state is not reported as a change.
    auto* pair = new customRadioPair(m_texts[0], m_texts[1], frame, owner, buttonOnChecked());
    FocusState::setWidget(groupAttrs(), this, pair);
    setUp(pair, owner);
    return postCreateWidget(pair);
}

// Runs for new and kept pairs alike and needs a non-null owner. Each call adds a connection, so a
// kept pair must come without its former one or the host would get every change twice.
void tseRadioPair::setUp(customRadioPair* pair, tessel* owner)
{
    // The pair's buttons are black of their own; in the panel they look like the image.
    for (int i = 0; i < 2; ++i)
        showAsImage(pair->button(i), this);
    showAsImage(pair, this);
    if (owner->autoConnect())
        QObject::connect(pair, &customRadioPair::activated, owner, &tessel::ctlEvtInt);
}
