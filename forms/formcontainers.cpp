// SPDX-License-Identifier: BSD-3-Clause
#include "formcontainers.h"

#include "formpanel_p.h"
#include "formrows.h"

#include <tessel.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

namespace tesselforms {

Chunk::Chunk(FormPanelPrivate* panel, Section* section, int index)
    : QWidget(panel->canvas())
    , tesselContainer(section)
    , index(index)
    , m_panel(panel)
    , m_section(section)
{
    // Opaque, as the rows paint their areas anyway: Qt then moves a chunk by scrolling what is
    // already painted and repaints only the strip that comes into view.
    setAutoFillBackground(true);
    // The canvas takes the keyboard focus for navigation; a click must not take it from the
    // live widget.
    setFocusPolicy(Qt::NoFocus);
    // Rows move only in a layout, which reports it: painting and hit-testing may index them.
    setGeometryCached(true);
    hide();
}

Chunk::~Chunk() = default;

RowSlot* Chunk::addSlot(QByteArrayView caption, bool heading, bool focusCaption)
{
    const char* stored = caption.isEmpty() ? "" : m_panel->storeCaption(caption);
    if (!heading)
        ++m_fieldRows;
    ++m_rows;
    return &m_slots.emplace_back(this, stored, heading, focusCaption);
}

void Chunk::rowDeclared(RowSlot* slot)
{
    // Placed by the layout that the declaration asks for.
    if (m_live)
        makeRow(*slot);
}

void Chunk::makeRows()
{
    if (m_live)
        return;
    m_live = true;
    for (RowSlot& slot : m_slots)
        makeRow(slot);
    if (m_panel->layoutDirty())
        return;
    int y = 0;
    for (const RowSlot& slot : m_slots) {
        if (slot.hidden)
            continue;
        Row::place(slot, y);
        y += m_panel->metrics().rowHeight;
    }
    rowsMoved();
}

void Chunk::makeRow(RowSlot& slot)
{
    auto* row = new Row(&slot);
    slot.row = row;
    row->build();
    addTSU(row, true);
}

int Chunk::height() const
{
    return (m_rows - m_hiddenRows) * m_panel->metrics().rowHeight;
}

bool Chunk::activateAt(const QPoint& pos)
{
    if (activateTseAtPos(pos.x(), pos.y(), atMouse))
        return true;
    // A click on a caption or a unit activates the field it belongs to.
    auto* row = dynamic_cast<Row*>(tesselAtPoint(pos.x(), pos.y(), false));
    if (!row)
        return false;
    Field* target = nullptr;
    for (Field* f : row->fields()) {
        tse* e = f->primary();
        if (e && (!target || e->geometry().left() <= pos.x()))
            target = f;
        if (e && e->geometry().left() > pos.x())
            break;
    }
    tse* e = target ? target->primary() : nullptr;
    return e && activateTse(e, atMouse);
}

void Chunk::tsUpdate(tessel* ts, int reason)
{
    if (!ts)
        return;
    if (reason == urPaint) {
        if (ts->isVisible())
            drawTessel(ts);
        return;
    }
    const ts_geometry& g = ts->tsGeometry();
    update(QRect(g.x, g.y, g.width, g.height));
}

void Chunk::groupSelected()
{
    // No widget holds the keyboard focus now; the canvas filters the group's keys.
    if (!m_panel->canvas()->hasFocus())
        m_panel->canvas()->setFocus(Qt::OtherFocusReason);
}

void Chunk::activationChanged(tessel* ts, tse*, te_ActivationType type)
{
    if (type == atDeactivation) {
        if (auto* row = dynamic_cast<Row*>(ts))
            row->forgetMark();
        m_panel->deactivated();
    }
    // Only the canvas's focus mark along its edge may change; the rows repaint themselves.
    m_panel->canvas()->updateMark();
}

void Chunk::ensureVisible(int, int y, int, int ymargin)
{
    const int margin = qMax(ymargin, m_panel->metrics().rowHeight / 2) + 2;
    m_panel->reveal(top + y - margin, top + y + margin);
}

void Chunk::paintEvent(QPaintEvent* event)
{
    tesselContainer::paintEvent(event);
    m_panel->paintDefaultMarks(this, event->rect());
}

void Chunk::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_panel->ensureLayout();
    const QPoint pos = event->position().toPoint();
    if (activateAt(pos)) {
        auto* active = dynamic_cast<Row*>(tsGroupActive());
        if (active && active->parentContainer() == this)
            m_panel->reveal(top + active->tsGeometry().y,
                top + active->tsGeometry().y + active->tsGeometry().height);
    }
    event->accept();
}

void Chunk::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

Section::Section(FormPanelPrivate* panel, int column)
    : tesselContainer(panel->canvas()), column(column), m_panel(panel)
{ }

Section::~Section() = default;

Chunk* Section::openChunk()
{
    if (m_chunks.empty() || m_chunks.back()->isFull()) {
        auto* chunk = new Chunk(m_panel, this, m_panel->chunkCount());
        m_chunks.push_back(chunk);
        m_panel->addChunk(chunk);
        addTSU(chunk, true);
    }
    return m_chunks.back();
}

QWidget* Section::panelWidget()
{
    return m_panel->canvas();
}

Canvas::Canvas(FormPanelPrivate* panel, QWidget* parent)
    : QWidget(parent), tesselContainer(nullptr), m_panel(panel)
{
    setAutoFillBackground(true);
    // Tab gives the canvas the focus, so that navigation can start from it.
    setFocusPolicy(Qt::TabFocus);
    // Keys reach navigation through the canvas while a group is selected without a widget.
    setGroupFilter(this);
}

Canvas::~Canvas() = default;

void Canvas::groupSelected()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

bool Canvas::showsMark()
{
    return hasFocus() && !tsGroupActive();
}

void Canvas::updateMark()
{
    // The strip along the edge crosses every row in view: repaint it only when the mark comes
    // or goes.
    if (showsMark() == m_markShown)
        return;
    m_markShown = !m_markShown;
    const int w = m_panel->metrics().border;
    update(QRegion(rect()).subtracted(rect().adjusted(w, w, -w, -w)));
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!showsMark())
        return;
    // The canvas holds the focus with nothing active: Tab starts from here.
    QPainter painter(this);
    const int w = m_panel->metrics().border;
    painter.setPen(QPen(m_panel->colors().focus, w, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
}

void Canvas::focusInEvent(QFocusEvent*)
{
    updateMark();
}

void Canvas::focusOutEvent(QFocusEvent*)
{
    updateMark();
}

} // namespace tesselforms
