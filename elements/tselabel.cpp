// SPDX-License-Identifier: BSD-3-Clause
#include "elements/tselabel.h"

#include "core/focusstate.h"
#include "core/treeobserver.h"
#include "elements/elementsupport.h"

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

QPointer<QLabel> dummyLabel;

QLabel* ensureDummyLabel()
{
    return ensureDummyWidget(dummyLabel);
}

} // namespace

tseLabel::tseLabel(tessel* owner) : tse(owner)
{
    ensureDummyLabel();
    setType(tsLabel);
}

tseLabel::~tseLabel() = default;

void tseLabel::updateText(const char* text)
{
    m_text = text;
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    if (tessel* owner = parentTessel())
        owner->redraw();
}

void tseLabel::draw(QPainter* painter)
{
    QLabel* label = ensureDummyLabel();
    if (!painter || !m_text)
        return;
    // The text is laid out as the label would lay it out: its alignment, font and palette.
    // Nothing is written into the shared label, so painting stays cheap.
    // The panel's font and colours, so that the image looks like the live label.
    const QRect r(0, 0, geometry().width(), geometry().height());
    const QWidget* panel = panelOf(this);
    painter->save();
    painter->setFont(panel ? panel->font() : label->font());
    label->style()->drawItemText(painter, r, int(label->alignment()),
        imagePalette(this, label->palette()), label->isEnabled(), QString::fromLatin1(m_text),
        QPalette::WindowText);
    painter->restore();
}

QWidget* tseLabel::createWidget()
{
    if (const ReusedWidget reused(this); reused) {
        auto* label = reused.as<QLabel>();
        label->setText(QString::fromLatin1(m_text));
        showAsImage(label, this);
        return reused.shown(postCreateWidget(label));
    }
    QFrame* frame = createFrame();
    if (!frame)
        return nullptr;
    ts_group_shared_attrs* a = groupAttrs();
    auto* label = new QLabel(frame);
    FocusState::setWidget(a, this, label);
    // The image draws the text as it is: markup in it is not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(m_text));
    showAsImage(label, this);
    return postCreateWidget(label);
}

tseStaticText::tseStaticText(tessel* owner) : tse(owner)
{
    setType(tsStaticText);
}

tseStaticText::~tseStaticText()
{
    if (!isInline())
        m_display.~QString();
}

void tseStaticText::updateText(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // Bytes below 0x80 translate to themselves; a null text becomes "" through the translation.
    const bool plain = text && length <= size_t(Inline)
        && std::all_of(text, text + length, [](char c) { return uchar(c) < 0x80; });
    if (plain) {
        if (!isInline())
            m_display.~QString();
        std::copy(text, text + length, m_inline);
        m_length = uchar(length);
    } else {
        if (isInline()) {
            new (&m_display) QString();
            m_length = Outside;
        }
        translateString(text, m_display);
    }
    TreeObserver::elementChanged(this, TreeObserver::Change::Name);
    if (tessel* owner = parentTessel())
        owner->redraw();
}

QString tseStaticText::displayText() const
{
    if (!isInline())
        return m_display;
    return m_length == 0 ? QString() : QString(reinterpret_cast<const QChar*>(m_inline), m_length);
}

void tseStaticText::draw(QPainter* painter)
{
    QWidget* panel = panelOf(this);
    if (!painter || !panel)
        return;
    const QRect r(0, 0, geometry().width(), geometry().height());
    painter->fillRect(r, panel->palette().color(QPalette::Window));
    const QColor color = labelColor();
    if (color.isValid())
        painter->setPen(color);
    else if (!parentTessel()->isEnabled())
        painter->setPen(panel->palette().color(QPalette::Disabled, QPalette::Text));
    // A view of the characters kept inside the element: painting copies nothing.
    const QString shown = isInline()
        ? QString::fromRawData(reinterpret_cast<const QChar*>(m_inline), m_length)
        : m_display;
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
}

QWidget* tseStaticText::createWidget()
{
    return nullptr;
}
