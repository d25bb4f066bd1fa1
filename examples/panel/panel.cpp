#include "panel.h"

#include "rows.h"

#include <tessel.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>

#include <utility>

namespace {

constexpr int Margin = 16;
constexpr int SectionGap = 28;
// Space between a group's rows and the frame drawn around them.
constexpr int FramePadding = 6;

QRect areaOf(tessel* ts)
{
    const ts_geometry& g = ts->tsGeometry();
    return QRect(g.x, g.y, g.width, g.height);
}

QString describe(tesselContainer::te_ActivationType type)
{
    switch (type) {
    case tesselContainer::atMouse:
        return QStringLiteral("clicked");
    case tesselContainer::atNavigation:
        return QStringLiteral("reached with the keyboard");
    case tesselContainer::atResume:
        return QStringLiteral("resumed");
    default:
        return QStringLiteral("activated");
    }
}

} // namespace

PanelContainer::PanelContainer(PanelContainer* parent, Panel* panel)
    : tesselContainer(parent), m_panel(panel)
{ }

PanelContainer::~PanelContainer() = default;

void PanelContainer::addRow(Row* row)
{
    if (!row)
        return;
    row->moveTo(Margin, m_panel->takeSpace(row->area().height()));
    m_rows = m_rows.united(row->area());
    row->setEnabled(true);
    row->setVisible(true);
    addTSU(row, true);
}

PanelSection* PanelContainer::addSection()
{
    m_panel->takeSpace(SectionGap);
    auto* section = new PanelSection(this, m_panel);
    m_sections.append(section);
    addTSU(section, true);
    return section;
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

QList<QRect> PanelContainer::frames() const
{
    QList<QRect> out;
    if (m_rows.isValid())
        out.append(m_rows.adjusted(-FramePadding, -FramePadding, FramePadding, FramePadding));
    for (const PanelSection* section : m_sections)
        out += section->frames();
    return out;
}

void PanelContainer::tsUpdate(tessel* ts, int reason)
{
    if (!ts)
        return;
    if (reason == 0) {
        // Asked from within the panel's paint event.
        if (ts->isVisible())
            drawTessel(ts);
        return;
    }
    m_panel->update(areaOf(ts));
}

void PanelContainer::groupSelected()
{
    m_panel->reportGroup(tsGroupActive());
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

void PanelContainer::activationChanged(tessel* ts, tse*, te_ActivationType type)
{
    m_panel->report(ts, type);
}

void PanelContainer::ensureVisible(int x, int y, int xmargin, int ymargin)
{
    m_panel->scrollTo(x, y, xmargin, ymargin);
}

PanelSection::PanelSection(PanelContainer* parent, Panel* panel) : PanelContainer(parent, panel) { }

PanelSection::~PanelSection() = default;

Panel::Panel(QWidget* parent) : QWidget(parent), PanelContainer(nullptr, this), m_nextY(Margin)
{
    setObjectName(QStringLiteral("Panel"));
    setAutoFillBackground(true);
    // Tab and the window give the panel the focus, so navigation can start from it. A click
    // must not take it: the live widget under the mouse would lose its focus.
    setFocusPolicy(Qt::TabFocus);
    // Keys reach navigation through the panel while no widget is live.
    setGroupFilter(this);
}

Panel::~Panel() = default;

QSize Panel::sizeHint() const
{
    return QSize(Margin + RowWidth + Margin, m_nextY + Margin);
}

QSize Panel::minimumSizeHint() const
{
    return sizeHint();
}

void Panel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Mid));
        for (const QRect& frame : frames())
            painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    paintRows(event);
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (PanelContainer* c = containerAt(pos))
        c->activateTseAtPos(pos.x(), pos.y(), atMouse);
    event->accept();
}

void Panel::focusInEvent(QFocusEvent* event)
{
    event->accept();
}

void Panel::focusOutEvent(QFocusEvent* event)
{
    event->accept();
}

int Panel::takeSpace(int height)
{
    const int top = m_nextY;
    m_nextY += height;
    updateGeometry();
    return top;
}

void Panel::scrollTo(int x, int y, int xmargin, int ymargin)
{
    // The viewport is the panel's parent, the scroll area the viewport's.
    QWidget* viewport = parentWidget();
    if (auto* area = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr))
        area->ensureVisible(x, y, xmargin, ymargin);
}

void Panel::report(tessel* ts, te_ActivationType type)
{
    auto* row = qobject_cast<Row*>(ts);
    if (type == atDeactivation || !row) {
        Q_EMIT statusChanged(tr("Click a parameter name, or press Tab."));
        return;
    }
    Q_EMIT statusChanged(tr("%1: %2").arg(row->name(), describe(type)));
}

void Panel::reportGroup(tessel* ts)
{
    if (auto* row = qobject_cast<Row*>(ts))
        Q_EMIT statusChanged(tr("%1: group selected, Return enters it").arg(row->name()));
}
