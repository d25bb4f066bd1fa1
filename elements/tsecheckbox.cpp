// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tsecheckbox.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include "widgets/customcheckbox.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

// Paints a check box element through one shared hidden QCheckBox and, on activation, puts a live
// customCheckBox in its place. Text and checked state are kept in the element: the setters store
// them, tell the tree observer, then bring the live box up to date if this element is the active
// one. Painting and widget creation both read the stored values, so the image and a newly shown
// box agree.
QPointer<QCheckBox> dummyCheckBox;

QCheckBox* ensureDummyCheckBox()
{
    return ensureDummyWidget(dummyCheckBox, QStringLiteral("dummyCheckBox"));
}

} // namespace

tseCheckBox::tseCheckBox(tessel* owner) : tse(owner)
{
    ensureDummyCheckBox();
    setType(tsCheckBox);
}

tseCheckBox::~tseCheckBox() = default;

void tseCheckBox::updateText(const char* text)
{
    // The characters must stay valid until the next call, since draw and createWidget read them
    // again later.
    m_text = text;
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    tessel* owner = ownerIfActiveElseRedraw(this);
    if (!owner)
        return;
    if (QCheckBox* box = owner->activeCheckBox())
        box->setText(QString::fromLatin1(m_text));
}

void tseCheckBox::setButtonOnChecked(bool on)
{
    m_checked = on;
    TreeObserver::elementChanged(this, TreeObserver::Change::State);
    // setChecked emits no click, so the host hears nothing of its own change.
    if (QCheckBox* box = liveWidget(this, &tessel::activeCheckBox))
        box->setChecked(on);
    if (tessel* owner = parentTessel())
        owner->redraw();
}

bool tseCheckBox::buttonOnChecked() const
{
    return m_checked;
}

void tseCheckBox::draw(QPainter* painter)
{
    if (!painter)
        return;
    QCheckBox* box = ensureDummyCheckBox();
    tessel* owner = parentTessel();
    QWidget* panel = panelOf(this);
    const QWidget* source = panel ? panel : box;
    const QPalette pal = source->palette();
    QStyle* style = source->style();
    // An element without an owner is painted as disabled.
    const bool enabled = owner && owner->isEnabled();
    const QRect r(0, 0, geometry().width(), geometry().height());
    const QString text = QString::fromLatin1(m_text);

    // Styles may look at the widget itself, so it carries the element's size, text and state.
    box->resize(r.size());
    box->setText(text);
    box->setEnabled(enabled);
    painter->fillRect(r, pal.color(QPalette::Window));

    QStyleOptionButton option;
    // Takes its rectangle from the box, which is why the resize comes first. The palette and state
    // it also copies are replaced by the panel's colours and the element's own state.
    option.initFrom(box);
    option.palette = pal;
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    option.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
    option.text = text;
    option.iconSize = box->iconSize();

    QStyleOptionButton indicator = option;
    indicator.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // Left edge, centred vertically: with a height of 30 and an indicator 14 high, the top is at
    // 8.
    indicator.rect.moveTopLeft(QPoint(0, (r.height() - indicator.rect.height()) / 2));
    // The text is drawn below, in the panel's foreground colour also when disabled.
    indicator.text.clear();
    style->drawControl(QStyle::CE_CheckBox, &indicator, painter, box);

    // Measured with the untouched option, which still spans the whole element and holds the text,
    // unlike the indicator's copy.
    const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    painter->setPen(pal.color(QPalette::WindowText));
    painter->drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QWidget* tseCheckBox::createWidget()
{
    tessel* owner = parentTessel();
    if (const ReusedWidget reused(this); reused) {
        auto* box = reused.as<customCheckBox>();
        box->retarget(owner);
        {
            // Blocks only the reset; the signals work again before setUp and postCreateWidget run.
            const QSignalBlocker quiet(box);
            box->setText(QString::fromLatin1(m_text));
            box->setChecked(m_checked);
        }
        setUp(box, owner);
        return reused.shown(postCreateWidget(box));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    // The frame is the Qt parent, so the box is deleted along with it.
    auto* box = new customCheckBox(QString::fromLatin1(m_text), frame, owner);
    box->setChecked(m_checked);
    FocusState::setWidget(groupAttrs(), this, box);
    setUp(box, owner);
    return postCreateWidget(box);
}

// The owner must not be null, as it is used unchecked.
void tseCheckBox::setUp(customCheckBox* box, tessel* owner)
{
    showAsImage(box, this);
    if (owner->autoConnect())
        QObject::connect(box, &customCheckBox::activated, owner, &tessel::ctlEvtInt);
}
