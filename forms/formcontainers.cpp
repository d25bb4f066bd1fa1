// SPDX-License-Identifier: BSD-3-Clause
#include "formcontainers.h"

#include "formpanel_p.h"
#include "formrows.h"

#include <tessel.h>

#include <QtGui/QAccessible>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

#include <algorithm>
#include <utility>

namespace tesselforms {

namespace {

// A widget made hidden or given a new parent keeps a move and a resize event for its next
// showing, and rendering the window (QWidget::render, grab) sends the kept events of every widget
// below it, hidden or not: at 1,000,000 rows, 10,000 events for the chunks out of view. Placing
// a chunk, which comes before showing it, keeps them anew.
void dropKeptEvents(QWidget* chunk)
{
    chunk->setAttribute(Qt::WA_PendingMoveEvent, false);
    chunk->setAttribute(Qt::WA_PendingResizeEvent, false);
}

} // namespace

Chunk::Chunk(FormPanelPrivate* panel, Section* section, int index)
    : QWidget(panel->canvas()->parking())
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
    dropKeptEvents(this);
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
    // Made for navigation or a host's request while out of view.
    if (!m_panel->canvas()->holds(this))
        m_panel->canvas()->madeAway(this);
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

void Chunk::unmakeRows()
{
    if (!m_live)
        return;
    m_live = false;
    for (RowSlot& slot : m_slots) {
        Row* row = std::exchange(slot.row, nullptr);
        if (!row)
            continue;
        for (Field* f : slot.fields())
            f->detach();
        row->forgetInert();
        delete row;
    }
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
    } else {
        m_panel->clickRefused(this->pos() + pos);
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

namespace {

// The widget that holds the chunks in view. Opaque, so that Qt scrolls it by copying what it
// shows.
class Sheet : public QWidget
{
public:
    explicit Sheet(Canvas* canvas) : QWidget(canvas), m_canvas(canvas)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override { m_canvas->paintMark(this); }

private:
    Canvas* const m_canvas;
};

} // namespace

Canvas::Canvas(FormPanelPrivate* panel, QWidget* parent)
    : QWidget(parent)
    , tesselContainer(nullptr)
    , m_panel(panel)
    , m_sheet(new Sheet(this))
    , m_parking(new QWidget(this))
{
    m_parking->hide();
    setAutoFillBackground(true);
    // Tab gives the canvas the focus, so that navigation can start from it.
    setFocusPolicy(Qt::TabFocus);
    // Keys reach navigation through the canvas while a group is selected without a widget.
    setGroupFilter(this);
    // Tab never waits for Return: it confirms a typed entry as Return does and moves on, in
    // every input mode but digit mode, where it steps the digit.
    setTabConfirmsEntry(true);
}

Canvas::~Canvas() = default;

std::vector<Chunk*> Canvas::chunksToPlace(
    const std::vector<Section*>& sections, int top, int bottom, Chunk* active) const
{
    std::vector<Chunk*> out;
    for (QObject* child : m_sheet->children()) {
        if (auto* chunk = dynamic_cast<Chunk*>(child))
            out.push_back(chunk);
    }
    if (active)
        out.push_back(active);
    // A section's chunks follow each other down its column.
    for (const Section* section : sections) {
        const std::vector<Chunk*>& list = section->chunks();
        auto it = std::partition_point(list.begin(), list.end(),
            [top](const Chunk* c) { return c->top + c->height() <= top; });
        for (; it != list.end() && (*it)->top < bottom; ++it)
            out.push_back(*it);
    }
    std::sort(
        out.begin(), out.end(), [](const Chunk* a, const Chunk* b) { return a->index < b->index; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Canvas::park(Chunk* chunk)
{
    // Hidden first: a widget moved under a hidden parent is not visible, but not hidden either.
    if (!chunk->isHidden())
        chunk->hide();
    if (holds(chunk)) {
        chunk->setParent(m_parking);
        dropKeptEvents(chunk);
        if (chunk->hasRows())
            madeAway(chunk);
    }
}

void Canvas::madeAway(Chunk* chunk)
{
    // While assistive technology is active, every row stays made.
    if (QAccessible::isActive())
        return;
    if (std::find(m_away.begin(), m_away.end(), chunk) == m_away.end())
        m_away.push_back(chunk);
}

void Canvas::unpark(Chunk* chunk)
{
    if (!holds(chunk)) {
        chunk->setParent(m_sheet);
        m_away.erase(std::remove(m_away.begin(), m_away.end(), chunk), m_away.end());
    }
}

bool Canvas::keepsRows(const Chunk* chunk, const Chunk* active) const
{
    const std::vector<Chunk*>& all = m_panel->allChunks();
    const auto nextWithRows = [&all](int from, int step) -> const Chunk* {
        for (int i = from; i >= 0 && i < int(all.size()); i += step) {
            if (all[size_t(i)]->hasFieldRows())
                return all[size_t(i)];
        }
        return nullptr;
    };
    if (chunk == active || chunk == nextWithRows(0, 1)
        || chunk == nextWithRows(int(all.size()) - 1, -1))
        return true;
    return active
        && (chunk == nextWithRows(active->index + 1, 1)
            || chunk == nextWithRows(active->index - 1, -1));
}

void Canvas::unmakeAway(const Chunk* active)
{
    // Enough for scrolling back a little without making rows again.
    constexpr std::size_t kept = 2;
    if (QAccessible::isActive())
        return;
    std::size_t excess = m_away.size() > kept ? m_away.size() - kept : 0;
    std::vector<Chunk*> left;
    for (Chunk* chunk : m_away) {
        if (excess > 0 && !keepsRows(chunk, active)) {
            chunk->unmakeRows();
            --excess;
        } else {
            left.push_back(chunk);
        }
    }
    m_away.swap(left);
}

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
    update(markRegion());
    m_sheet->update(markRegion());
}

QRegion Canvas::markRegion() const
{
    const int w = m_panel->metrics().border;
    return QRegion(rect()).subtracted(rect().adjusted(w, w, -w, -w));
}

bool Canvas::holds(const Chunk* chunk) const
{
    return chunk->parentWidget() == m_sheet;
}

void Canvas::setContentWidth(int width)
{
    m_contentWidth = width;
    const QRect area(0, 0, qMin(this->width(), width), height());
    if (m_sheet->geometry() != area)
        m_sheet->setGeometry(area);
}

void Canvas::resizeEvent(QResizeEvent*)
{
    setContentWidth(m_contentWidth);
}

void Canvas::scrollBy(int dy)
{
    // A hidden canvas paints nothing and moves no child: placing the chunks does it all.
    if (dy == 0 || !isVisible())
        return;
    // A chunk alone in view is moved by placing it, which paints what comes into view and what
    // was due anyway. Where two chunks meet, moving each leaves the strip between them to be
    // painted again; scrolling the sheet does not, though it paints what was due in a chunk
    // twice, where it was and where it went.
    const QRect view = m_sheet->rect();
    int inView = 0;
    for (QObject* child : m_sheet->children()) {
        const auto* chunk = static_cast<const QWidget*>(child);
        if (!chunk->isHidden() && chunk->geometry().intersects(view))
            ++inView;
    }
    if (inView < 2)
        return;
    m_sheet->scroll(0, dy);
    // The dashes along the edge were moved with everything else.
    if (m_markShown)
        m_sheet->update(markRegion());
}

void Canvas::paintEvent(QPaintEvent*)
{
    paintMark(this);
}

void Canvas::paintMark(QWidget* on)
{
    if (!showsMark())
        return;
    // The canvas holds the focus with nothing active: Tab starts from here.
    QPainter painter(on);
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
