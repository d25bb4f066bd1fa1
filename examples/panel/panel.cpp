// SPDX-License-Identifier: BSD-3-Clause
#include "panel.h"

#include "look.h"
#include "notifications.h"
#include "parametermodel.h"
#include "rows.h"

#include <tessel.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

#include <algorithm>
#include <utility>

namespace {

// Space between a section's rows and the frame drawn around them.
constexpr int FramePadding = 6;

// Space between two sections of a column.
int sectionGap()
{
    return RowLayout::metrics().height * 2 / 3;
}

// The width of the panel's own focus mark, a frame along its edge.
int focusWidth()
{
    return RowLayout::metrics().border;
}

QRect areaOf(tessel* ts)
{
    const ts_geometry& g = ts->tsGeometry();
    return QRect(g.x, g.y, g.width, g.height);
}

QString nameOf(tessel* ts)
{
    auto* row = qobject_cast<Row*>(ts);
    return row ? row->name() : QStringLiteral("-");
}

QString roleIn(tessel* ts, tse* e)
{
    auto* row = qobject_cast<Row*>(ts);
    return row ? row->roleOf(e) : QStringLiteral("-");
}

} // namespace

PanelContainer::PanelContainer(PanelContainer* parent, Panel* panel, int column)
    : tesselContainer(parent), m_panel(panel), m_column(column)
{ }

PanelContainer::~PanelContainer() = default;

void PanelContainer::addRow(Row* row)
{
    if (!row)
        return;
    const int y = m_panel->takeSpace(m_column, row->contentArea().height());
    row->place(m_panel->columnX(m_column), y, &m_panel->m_scrollOffset);
    m_area = m_area.united(row->contentArea());
    row->setEnabled(true);
    row->setVisible(true);
    addTSU(row, true);
    m_panel->registerRow(row);
}

PanelContainer* PanelContainer::containerAt(const QPoint& pos)
{
    if (tesselAtPoint(pos.x(), pos.y(), false))
        return this;
    for (PanelSection* section : std::as_const(m_sections)) {
        if (PanelContainer* c = section->containerAt(pos))
            return c;
    }
    return nullptr;
}

void PanelContainer::paintRows(QPaintEvent* event)
{
    tesselContainer::paintEvent(event);
    for (PanelSection* section : std::as_const(m_sections))
        section->paintRows(event);
}

void PanelContainer::tsUpdate(tessel* ts, int reason)
{
    if (!ts)
        return;
    if (reason == 0) {
        // Asked from within the panel's paint event: paint the row now.
        if (ts->isVisible())
            drawTessel(ts);
        return;
    }
    m_panel->update(areaOf(ts));
}

void PanelContainer::groupSelected()
{
    m_panel->context().notes.add(
        QStringLiteral("%1: groupSelected()").arg(nameOf(tsGroupActive())));
    // No widget holds the keyboard focus now. The panel is the group filter: with the focus
    // on it, Return, Tab and the arrows reach navigation again.
    if (!m_panel->hasFocus())
        m_panel->setFocus(Qt::OtherFocusReason);
}

QWidget* PanelContainer::panelWidget()
{
    return m_panel;
}

bool PanelContainer::tabWrapAround(bool)
{
    return true;
}

bool PanelContainer::tabToParent()
{
    return true;
}

bool PanelContainer::tabIntoContainers()
{
    return true;
}

void PanelContainer::activationChanged(tessel* ts, tse* element, te_ActivationType type)
{
    m_panel->updateFocusMark();
    m_panel->context().notes.add(
        QStringLiteral("%1: activationChanged(%2, %3)")
            .arg(nameOf(ts), roleIn(ts, element), Notifications::describe(type)));
}

void PanelContainer::ensureVisible(int x, int y, int xmargin, int ymargin)
{
    m_panel->reveal(x, y, xmargin, ymargin);
}

PanelSection::PanelSection(PanelContainer* parent, Panel* panel, int column)
    : PanelContainer(parent, panel, column)
{ }

PanelSection::~PanelSection() = default;

QRect PanelSection::frame() const
{
    return m_area.adjusted(-FramePadding, -FramePadding / 2, FramePadding, FramePadding);
}

Panel::Panel(RowContext& context, int columns, int margin, QWidget* parent)
    : QWidget(parent)
    , PanelContainer(nullptr, this, 0)
    , m_context(context)
    , m_columns(qMax(1, columns))
    , m_margin(qMax(0, margin))
    , m_columnBottoms(m_columns, m_margin)
{
    setObjectName(QStringLiteral("Panel"));
    setAutoFillBackground(true);
    // Tab and the window give the panel the focus, so that navigation can start from it. A
    // click must not take it: the live widget under the mouse would lose its focus.
    setFocusPolicy(Qt::TabFocus);
    // Keys reach navigation through the panel while no widget is live (a group selected).
    setGroupFilter(this);
    connect(&context.model, &ParameterModel::changed, this, &Panel::showValue);
    context.notes.setHint(idleHint());
}

Panel::~Panel() = default;

PanelSection* Panel::addSection(const QByteArray& title, int column)
{
    column = qBound(0, column, m_columns - 1);
    if (m_columnBottoms[column] != m_margin)
        takeSpace(column, sectionGap());
    auto* section = new PanelSection(this, this, column);
    m_sections.append(section);
    addTSU(section, true);
    auto* heading = new HeadingRow(m_context, title);
    section->addRow(heading);
    m_headings.append(heading);
    return section;
}

Row* Panel::rowOf(int parameter) const
{
    return m_rowsByParameter.value(parameter);
}

QSize Panel::contentSize() const
{
    const int bottom = *std::max_element(m_columnBottoms.cbegin(), m_columnBottoms.cend());
    return QSize(
        2 * m_margin + m_columns * RowLayout::metrics().width + (m_columns - 1) * ColumnGap,
        bottom + m_margin);
}

int Panel::maximumScrollOffset() const
{
    return qMax(0, contentSize().height() - height());
}

void Panel::setScrollOffset(int offset)
{
    offset = qBound(0, offset, maximumScrollOffset());
    if (offset == m_scrollOffset)
        return;
    const int dy = m_scrollOffset - offset;
    m_scrollOffset = offset;
    // Rows placed by the offset keep their top-to-bottom order, by which painting and
    // hit-testing find them: a scroll has nothing to report to the containers.
    // Moves the painted rows and the live frame alike; only the uncovered strip is painted.
    scroll(0, dy);
    Q_EMIT scrollOffsetChanged(offset);
}

bool Panel::cycleInputMode()
{
    tse* e = tseGroupInteractive();
    if (!e || (e->type() != tse::tsNumEditFloat && e->type() != tse::tsNumEditInt))
        return false;
    tessel* owner = e->parentTessel();
    if (!owner || owner->activeTSE() != e || !owner->activeNumEdit())
        return false;
    const auto next = tse::te_inputmode(e->inputMode() % 3 + 1);
    auto* row = qobject_cast<Row*>(owner);
    if (!row) {
        e->setInputMode(next);
        return true;
    }
    row->setMode(e, next);
    m_context.notes.setHint(row->hint(e));
    return true;
}

QSize Panel::sizeHint() const
{
    return contentSize();
}

QSize Panel::minimumSizeHint() const
{
    return QSize(contentSize().width(), qMin(contentSize().height(), 160));
}

void Panel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Look::colors().mode[tse::imIdle]);
        for (const PanelSection* section : std::as_const(m_sections)) {
            const QRect frame = section->frame().translated(0, -m_scrollOffset);
            if (frame.adjusted(-1, -1, 1, 1).intersects(event->rect()))
                painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
    }
    paintRows(event);
    QPainter painter(this);
    if (showsFocusMark()) {
        // The panel holds the keyboard focus and nothing in it is active: Tab starts from here.
        const int w = focusWidth();
        painter.setPen(QPen(Look::colors().focus, w, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }
    for (Row* row : std::as_const(m_overlayRows)) {
        const QRect area = areaOf(row);
        if (!area.intersects(event->rect()))
            continue;
        painter.save();
        painter.translate(area.topLeft());
        row->paintOverlay(painter);
        painter.restore();
    }
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A row cut off at the panel's edge scrolls into view with its live widget.
    PanelContainer* c = containerAt(pos);
    bool activated = c && c->activateTseAtPos(pos.x(), pos.y(), atMouse);
    if (c && !activated) {
        // A click on a caption activates the caption's field.
        auto* row = qobject_cast<Row*>(c->tesselAtPoint(pos.x(), pos.y(), false));
        tse* caption = row ? row->elementAt(pos) : nullptr;
        if (row && row->isCaption(caption) && row->field())
            activated = c->activateTse(row->field(), atMouse);
    }
    if (activated) {
        tessel* active = tsGroupActive();
        if (active && !rect().contains(areaOf(active)))
            reveal(pos.x(), pos.y(), 0, 0);
    }
    event->accept();
}

void Panel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setScrollOffset(m_scrollOffset);
    Q_EMIT contentChanged();
}

void Panel::focusInEvent(QFocusEvent* event)
{
    event->accept();
    updateFocusMark();
}

void Panel::focusOutEvent(QFocusEvent* event)
{
    event->accept();
    updateFocusMark();
}

bool Panel::showsFocusMark() const
{
    return hasFocus() && !tsGroupActive();
}

void Panel::updateFocusMark()
{
    // Only the edge: the rows repaint themselves as needed.
    const int w = focusWidth();
    update(QRegion(rect()).subtracted(QRegion(rect().adjusted(w, w, -w, -w))));
}

int Panel::takeSpace(int column, int height)
{
    int& bottom = m_columnBottoms[qBound(0, column, m_columns - 1)];
    const int top = bottom;
    bottom += height;
    updateGeometry();
    Q_EMIT contentChanged();
    return top;
}

int Panel::columnX(int column) const
{
    return m_margin + column * (RowLayout::metrics().width + ColumnGap);
}

void Panel::registerRow(Row* row)
{
    if (row->parameter() >= 0)
        m_rowsByParameter.insert(row->parameter(), row);
    if (row->hasOverlay())
        m_overlayRows.append(row);
}

void Panel::reveal(int x, int y, int xmargin, int ymargin)
{
    // The row navigation reached, whole: the point the library names is computed from the
    // row's area, which for a row far out of view is only its parked position.
    auto* row = qobject_cast<Row*>(tsGroupActive());
    QRect wanted = row ? row->contentArea()
                       : QRect(x - xmargin, y - ymargin + m_scrollOffset, 2 * xmargin, 2 * ymargin);
    wanted.adjust(0, -FramePadding - 2, 0, FramePadding + 2);
    // The first rows of a section come into view with the section's heading.
    if (auto* section = row ? dynamic_cast<PanelSection*>(row->parentContainer()) : nullptr) {
        const int top = section->frame().top() - 2;
        if (wanted.top() - top <= 2 * RowLayout::metrics().height)
            wanted.setTop(qMin(wanted.top(), top));
    }
    int offset = m_scrollOffset;
    if (wanted.top() < offset)
        offset = wanted.top();
    else if (wanted.bottom() >= offset + height())
        offset = wanted.bottom() - height() + 1;
    setScrollOffset(offset);
    // The live frame was placed before the scrolling, from the same parked position.
    tse* e = row ? row->activeTSE() : nullptr;
    if (QFrame* frame = e && e->parentTessel() == row ? row->activeFrame() : nullptr) {
        const ts_geometry& g = row->tsGeometry();
        const int m = row->borderWidth();
        frame->move(g.x + e->geometry().x() - m, g.y + e->geometry().y() - m);
    }
}

void Panel::showValue(int parameter)
{
    Row* row = rowOf(parameter);
    if (!row)
        return;
    const ParameterModel::Parameter& p = m_context.model.at(parameter);
    QString value;
    switch (p.type) {
    case ParameterModel::Type::Real:
    case ParameterModel::Type::Integer:
    case ParameterModel::Type::Text:
        tse::translateString(p.text.trimmed().constData(), value);
        break;
    case ParameterModel::Type::Choice:
        tse::translateString(p.entries.value(p.index).constData(), value);
        break;
    case ParameterModel::Type::Switch:
        value = p.index ? QStringLiteral("on") : QStringLiteral("off");
        break;
    }
    m_context.notes.add(QStringLiteral("model: %1 = %2").arg(row->name(), value));
    row->showValue();
}

QString Panel::idleHint()
{
    return tr("Click a field or press Tab. F2 switches the input mode of a numeric field, "
              "Alt+R remote operation.");
}
