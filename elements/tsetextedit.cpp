#include "elements/tsetextedit.h"

#include <customnumedit.h>
#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace {

QWidget* panelOf(const tse* e)
{
    tessel* owner = e->parentTessel();
    tesselContainer* c = owner ? owner->parentContainer() : nullptr;
    return c ? c->panelWidget() : nullptr;
}

QLineEdit* liveEdit(const tse* e)
{
    tessel* owner = e->parentTessel();
    return owner && owner->activeTSE() == e ? owner->activeEdit() : nullptr;
}

} // namespace

void selectEditOnFocus(const tse* element, bool on)
{
    tessel* owner = element ? element->parentTessel() : nullptr;
    QLineEdit* edit = owner ? owner->activeEdit() : nullptr;
    if (!on || !edit || element->inputMode() != tse::imSelectAll)
        return;
    edit->setModified(false);
    edit->selectAll();
}

tseTextEdit::tseTextEdit(tessel* owner) : tse(owner)
{
    setType(tsTextEdit);
}

tseTextEdit::~tseTextEdit() = default;

void tseTextEdit::setInputMode(te_inputmode mode)
{
    tse::setInputMode(mode);
    QLineEdit* edit = liveEdit(this);
    if (!edit)
        return;
    if (mode == imSelectAll)
        edit->selectAll();
    else if (mode == imDigit)
        edit->deselect();
}

void tseTextEdit::updateText(const char* text)
{
    m_text = text;
    tessel* owner = parentTessel();
    if (!owner)
        return;
    if (owner->activeTSE() != this) {
        owner->redraw();
        return;
    }
    if (QLineEdit* edit = owner->activeEdit()) {
        QString display;
        translateString(m_text, display);
        edit->setText(display);
    }
}

void tseTextEdit::setTextAlignment(int alignment)
{
    storeAlignment(alignment);
}

void tseTextEdit::setFocus(bool on)
{
    tse::setFocus(on);
    selectEditOnFocus(this, on);
}

void tseTextEdit::draw(QPainter* painter)
{
    QWidget* panel = panelOf(this);
    if (!painter || !panel)
        return;
    const bool enabled = parentTessel()->isEnabled();
    const QRect r(0, 0, geometry().width(), geometry().height());
    const QBrush background = panel->palette().brush(enabled ? QPalette::Base : QPalette::Window);
    painter->fillRect(r, background);

    QStyleOptionFrame option;
    option.initFrom(panel);
    option.rect = r;
    option.state = QStyle::State_Sunken;
    if (enabled) {
        option.state |= QStyle::State_Enabled;
    } else {
        // Styles that fill the panel do so with Base: a disabled field keeps the Window fill.
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        option.palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    }
    option.lineWidth = panel->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, panel);
    option.midLineWidth = 0;
    panel->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter, panel);

    if (!enabled)
        painter->setPen(panel->palette().color(QPalette::Disabled, QPalette::Text));
    QString display;
    translateString(m_text, display);
    painter->drawText(r.adjusted(4, 4, -4, -4), alignment(), display);
}

QWidget* tseTextEdit::createWidget()
{
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    auto* edit = new customLineEdit(frame, parentTessel());
    edit->setAlignment(Qt::Alignment(alignment()));
    a->activeWidget = edit;
    edit->setText(QString::fromLatin1(m_text));
    a->activeEdit = edit;
    return postCreateWidget(edit);
}
