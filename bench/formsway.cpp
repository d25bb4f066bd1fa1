// SPDX-License-Identifier: BSD-3-Clause
#include "formsway.h"

#include "rowcontent.h"

#include <tessel/formpanel.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QScrollBar>

#include <charconv>

using namespace RowContent;
using tesselforms::FormPanel;

namespace {

// The key of a row's field: its letter and the row's number.
QString fieldKey(char field, int row)
{
    char buffer[16];
    buffer[0] = field;
    const char* end = std::to_chars(buffer + 1, buffer + sizeof buffer, row).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QString numberKey(int row)
{
    return fieldKey('n', row);
}

} // namespace

FormsCanvas::FormsCanvas(ScrolledArea* area) : m_area(area), m_panel(new FormPanel(this))
{
    setAutoFillBackground(true);
    // Navigation scrolls the panel itself: the window's scroll bar follows.
    connect(m_panel, &FormPanel::scrollOffsetChanged, this,
        [this](int offset) { m_area->verticalScrollBar()->setValue(offset); });
}

void FormsCanvas::contentScrolled(int)
{
    m_panel->setScrollOffset(m_area->offset());
}

void FormsCanvas::resizeEvent(QResizeEvent* event)
{
    m_panel->resize(event->size());
}

bool FormsWay::build(int rows)
{
    m_layout = PanelLayout(rows);
    auto* canvas = new FormsCanvas(area());
    canvas->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    FormPanel* panel = canvas->panel();
    // The benchmark's cells: label, number, choice and check box side by side.
    tesselforms::Metrics m;
    m.rowHeight = PanelLayout::RowHeight;
    m.border = PanelLayout::Border;
    m.indent = 0;
    m.margin = 0;
    m.gap = 0;
    m.captionWidth = PanelLayout::cellInRow(PanelLayout::Number).left();
    m.numberWidth = PanelLayout::cellInRow(PanelLayout::Number).width();
    m.choiceWidth = PanelLayout::cellInRow(PanelLayout::Choice).width();
    m.checkWidth = PanelLayout::cellInRow(PanelLayout::Check).width();
    panel->setMetrics(m);
    // Every way shows its panel in a window whose scroll bars are off. The panel's own bar goes
    // too, so that both ways repaint the same when they scroll: the bar is repainted whole on
    // every scroll step, which would add about 0.6 ms to each one.
    if (auto* bar = panel->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        bar->hide();
    if (m_declaration == Declaration::Strings)
        buildFromStrings(panel, rows);
    else if (buildFromViews(panel, rows) && m_declaration == Declaration::ViewsAllRowsMade)
        scrollThrough(panel);
    attach(canvas);
    canvas->contentScrolled(0);
    return m_error.isEmpty();
}

bool FormsWay::buildFromStrings(FormPanel* panel, int rows)
{
    const QStringList& choices = choiceTexts();
    const QString check = QString::fromLatin1(checkText());
    for (int r = 0; r < rows; ++r) {
        const QString key = numberKey(r);
        tesselforms::FieldDeclaration choice;
        choice.key = fieldKey('c', r);
        choice.kind = tesselforms::Kind::Choice;
        choice.choices = choices;
        choice.value = initialChoice(r);
        choice.sameLine = true;
        if (!panel->addNumber(key, labelText(r), initialValue(r), -1e9, 1e9, 3)
            || !panel->addField(choice)) {
            m_error = panel->errorString();
            return false;
        }
        tesselforms::FieldDeclaration box;
        box.key = fieldKey('k', r);
        box.kind = tesselforms::Kind::Check;
        box.text = check;
        box.value = initialCheck(r);
        box.sameLine = true;
        if (!panel->addField(box)) {
            m_error = panel->errorString();
            return false;
        }
    }
    return true;
}

bool FormsWay::buildFromViews(FormPanel* panel, int rows)
{
    // The number, the choice and the check box of every row.
    panel->reserve(3 * rows);
    tesselforms::FieldDeclaration number;
    number.kind = tesselforms::Kind::Number;
    number.minimum = -1e9;
    number.maximum = 1e9;
    number.decimals = 3;
    tesselforms::FieldDeclaration choice;
    choice.kind = tesselforms::Kind::Choice;
    choice.choices = choiceTexts();
    choice.sameLine = true;
    tesselforms::FieldDeclaration box;
    box.kind = tesselforms::Kind::Check;
    box.text = QString::fromLatin1(checkText());
    box.sameLine = true;
    char label[32];
    char key[16];
    const auto keyOf = [&key](char field, int row) {
        key[0] = field;
        return QLatin1StringView(key, std::to_chars(key + 1, key + sizeof key, row).ptr);
    };
    for (int r = 0; r < rows; ++r) {
        formatLabel(label, sizeof label, r);
        number.value = initialValue(r);
        choice.value = initialChoice(r);
        box.value = initialCheck(r);
        if (!panel->addField(keyOf('n', r), QLatin1StringView(label), number)
            || !panel->addField(keyOf('c', r), QLatin1StringView(), choice)
            || !panel->addField(keyOf('k', r), QLatin1StringView(), box)) {
            m_error = panel->errorString();
            return false;
        }
    }
    return true;
}

void FormsWay::scrollThrough(FormPanel* panel)
{
    // The panel is not shown yet: its resize, which sizes its view, would wait for the show.
    panel->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    QResizeEvent resize(panel->size(), QSize());
    QCoreApplication::sendEvent(panel, &resize);
    const int step = PanelLayout::ViewportHeight;
    const int end = panel->contentSize().height();
    for (int offset = 0; offset < end; offset += step)
        panel->setScrollOffset(offset);
    panel->setScrollOffset(0);
}

void FormsWay::setValue(int row, double value)
{
    canvasAs<FormsCanvas>()->panel()->setValue(numberKey(row), value);
}

QWidget* FormsWay::valueWidget(int row) const
{
    FormPanel* panel = canvasAs<FormsCanvas>()->panel();
    const QRect r = panel->fieldRect(numberKey(row));
    QWidget* w = r.isEmpty() ? nullptr : panel->childAt(r.center());
    // The chunk, a child of the widget that the panel's viewport scrolls, unless the field is
    // live.
    QWidget* viewport = panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    while (w && w->parentWidget() && w->parentWidget()->parentWidget() != viewport)
        w = w->parentWidget();
    return w ? w : panel;
}

QWidget* FormsWay::canvas() const
{
    FormPanel* panel = canvasAs<FormsCanvas>()->panel();
    QWidget* viewport = panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return viewport ? viewport : panel;
}
