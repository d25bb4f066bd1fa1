// SPDX-License-Identifier: BSD-3-Clause
#include "benchway.h"

#include "formsway.h"
#include "itemviewway.h"
#include "styleway.h"
#include "tesselflatway.h"
#include "tesselway.h"
#include "widgetsway.h"

#include <QtGui/QImage>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

// Turns a way's name into an object that can build and drive that kind of panel, and supplies the
// parts that ways have in common. Names and descriptions come from one table, while the objects
// come from the chain of comparisons here, so a new way needs an entry in both. PanelWay keeps one
// large widget in a scroll area: a build attaches the widget, after which scrolling, painting and
// value changes can use it, and destroy() drops both so that another build can follow.
std::unique_ptr<BenchWay> BenchWay::create(const QString& name)
{
    std::unique_ptr<BenchWay> way;
    if (name == QLatin1String("tessel"))
        way = std::make_unique<TesselWay>();
    else if (name == QLatin1String("tesselflat"))
        way = std::make_unique<TesselFlatWay>();
    else if (name == QLatin1String("widgets"))
        way = std::make_unique<WidgetsWay>();
    else if (name == QLatin1String("itemview"))
        way = std::make_unique<ItemViewWay>();
    else if (name == QLatin1String("virtualview"))
        way = std::make_unique<VirtualViewWay>();
    else if (name == QLatin1String("style"))
        way = std::make_unique<StyleWay>();
    else if (name == QLatin1String("forms"))
        way = std::make_unique<FormsWay>();
    else if (name == QLatin1String("formsview"))
        way = std::make_unique<FormsWay>(FormsWay::Declaration::Views);
    else if (name == QLatin1String("formsall"))
        way = std::make_unique<FormsWay>(FormsWay::Declaration::ViewsAllRowsMade);
    // Several names share the class FormsWay, so the name is stored to tell those objects apart.
    // An unknown name leaves the pointer null.
    if (way)
        way->m_name = name;
    return way;
}

namespace {

struct WayInfo
{
    const char* name;
    const char* description;
};

// In the order of the report's columns.
const WayInfo wayInfos[] = {
    {"tessel", "viewport widget, root container of sections of N composite controls"},
    {"tesselflat", "one container of N composite controls placed by the scroll offset, no index"},
    {"widgets", "QLabel, QLineEdit, QComboBox, QCheckBox per row on one widget"},
    {"itemview", "QTableView over QStandardItemModel (an item per cell), delegate editors"},
    {"virtualview", "QTableView over a QAbstractTableModel keeping the values, delegate editors"},
    {"style", "bare QStyle calls on one widget (lower bound); one QLineEdit on activation"},
    {"forms", "tessel::forms panel, each field declared with QString key and caption"},
    {"formsview", "the same, declared from Latin-1 views with room reserved first"},
    {"formsall", "formsview scrolled from end to end and back while it is built"},
};

} // namespace

QStringList BenchWay::names()
{
    QStringList out;
    for (const WayInfo& info : wayInfos)
        out.append(QString::fromLatin1(info.name));
    return out;
}

// Searches the table by exact name; an unknown name gives a null string.
QString BenchWay::description(const QString& name)
{
    for (const WayInfo& info : wayInfos) {
        if (name == QLatin1String(info.name))
            return QString::fromLatin1(info.description);
    }
    return QString();
}

BenchWay::~BenchWay() = default;

// The limit is a virtual method, so a way is made just to ask it and deleted on return; no panel
// is built. An unknown name gives 0.
int BenchWay::maxRowsOf(const QString& name)
{
    const std::unique_ptr<BenchWay> way = create(name);
    return way ? way->maxRows() : 0;
}

// Needs a window, so build() comes first. The scroll bars clamp what they are given: in a scroll
// area, a panel 2000 high in a viewport of 1080 scrolls to 920 at most, even when 1500 is asked
// for. scrollPosition() tells where the view ended up.
void BenchWay::scrollTo(const QPoint& panelPoint)
{
    QAbstractScrollArea* area = window();
    area->horizontalScrollBar()->setValue(panelPoint.x());
    area->verticalScrollBar()->setValue(panelPoint.y());
}

QPoint BenchWay::scrollPosition() const
{
    const QAbstractScrollArea* area = window();
    return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

// The scroll area owns the panel and deletes it too. After destroy() the pointer is null and this
// does nothing. forget() is not called, as the derived part of the object is already gone here.
PanelWay::~PanelWay()
{
    delete m_area;
}

void PanelWay::destroy()
{
    // Comes first so that a derived way can let go of its pointers into the panel while they are
    // still valid.
    forget();
    delete m_area;
    // With the pointer cleared, the next call of area() makes a new window and the destructor does
    // not delete this one twice.
    m_area = nullptr;
    m_panel = nullptr;
}

QAbstractScrollArea* PanelWay::window() const
{
    return m_area;
}

QWidget* PanelWay::canvas() const
{
    return m_panel;
}

QWidget* PanelWay::valueWidget(int) const
{
    return m_panel;
}

// The tile's size is the step of both loops, so the image must not be empty. Each part is drawn at
// the image's top-left corner, over the one before. A part that reaches past the edge counts as a
// whole tile: a panel of 1920 x 24000 with tiles of 1920 x 1080 gives 23.
int PanelWay::renderWhole(QImage& tile)
{
    int tiles = 0;
    const QSize size = m_panel->size();
    for (int y = 0; y < size.height(); y += tile.height()) {
        for (int x = 0; x < size.width(); x += tile.width()) {
            m_panel->render(&tile, QPoint(), QRegion(x, y, tile.width(), tile.height()));
            ++tiles;
        }
    }
    return tiles;
}

QScrollArea* PanelWay::area()
{
    if (!m_area) {
        m_area = new QScrollArea;
        m_area->setFrameShape(QFrame::NoFrame);
        // The fields take the focus themselves: a focusable scroll area would take it from them
        // on every click into the panel.
        m_area->setFocusPolicy(Qt::NoFocus);
        // Hidden bars take no room from the viewport, yet they still hold the scroll position that
        // scrollTo() sets.
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    }
    return m_area;
}

// The scroll area takes ownership, and would delete a panel set earlier.
void PanelWay::attach(QWidget* panel)
{
    m_panel = panel;
    area()->setWidget(panel);
}

// The default handler would ignore the release and pass it on to the parent widget.
void PanelCanvas::mouseReleaseEvent(QMouseEvent*) { }

// The default handlers for focus changes schedule an update of the whole widget, which would add
// to the repaints being measured.
void PanelCanvas::focusInEvent(QFocusEvent*) { }

void PanelCanvas::focusOutEvent(QFocusEvent*) { }
