// SPDX-License-Identifier: BSD-3-Clause
#include "tesselway.h"

#include "rowcontent.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

using namespace RowContent;

// Builds and scrolls a long panel of four-element rows through two levels of containers.
// TesselWay::build fills sections with rows and hands them to the root panel, whose placeSections
// moves them between a hidden parking widget and the viewport as the content scrolls. A value
// travels from TesselWay through panel and section to its row by index arithmetic, so sections
// must be added in order and be full except for the last. Row areas are relative to their section,
// a section's top is in content coordinates, and the panel works in viewport coordinates.
TesselRow::TesselRow(const PanelLayout& layout, int row)
{
    // Taking off the height of the sections above makes the top relative to the row's own section,
    // so it does not grow with the panel and fits the 16-bit fields. With sections 2000 high, a
    // row at content y 2040 lies in section 1 and gets y 40.
    const QRect area
        = layout.rowRect(row).translated(0, -layout.sectionOf(row) * layout.sectionHeight());
    m_geometry = ts_geometry {
        short(area.x()), short(area.y()), ushort(area.width()), ushort(area.height())};
    formatLabel(m_label, sizeof m_label, row);
    formatNumber(m_number, sizeof m_number, initialValue(row));

    if (tse* label = addElement(tse::tsLabel, PanelLayout::Label))
        label->updateText(m_label);
    if (tse* number = addElement(tse::tsNumEditFloat, PanelLayout::Number))
        number->updateText(m_number);
    if (addElement(tse::tsEnum, PanelLayout::Choice)) {
        updateEnumParams(PanelLayout::Choice, choiceList());
        updateEnumSelect(ushort(initialChoice(row)));
    }
    if (tse* check = addElement(tse::tsCheckBox, PanelLayout::Check)) {
        check->updateText(checkText());
        check->setButtonOnChecked(initialCheck(row));
    }
    setEnabled(true);
    setVisible(true);
}

TesselRow::~TesselRow() = default;

bool TesselRow::isComplete() const
{
    // A refused kind leaves a row with fewer elements.
    return tseCount() == PanelLayout::FieldCount;
}

tse* TesselRow::addElement(tse::tsetype kind, int field)
{
    ushort number = 0;
    tse* e = tseCreate(kind, number);
    // The returned number must equal the field index, because setValue and the enum calls address
    // elements by field. On a mismatch the caller gets null and sets neither text nor geometry.
    if (!e || number != field)
        return nullptr;
    QRect cell = PanelLayout::cellInRow(field);
    e->setGeometry(cell);
    return e;
}

void TesselRow::setValue(double value)
{
    // Rewrites in place the buffer the element points to. If the number element was refused, only
    // the buffer changes.
    formatNumber(m_number, sizeof m_number, value);
    if (tse* number = tseSelect(PanelLayout::Number))
        number->updateText(m_number);
}

void TesselRow::tseActivated(tse* element, tesselContainer::te_ActivationType)
{
    // A number is activated with its text selected, so that typing replaces it and Tab moves on.
    if (element && element->type() == tse::tsNumEditFloat)
        element->setInputMode(tse::imSelectAll);
}

const ts_geometry& TesselRow::tsGeometry()
{
    return m_geometry;
}

ushort TesselRow::borderWidth()
{
    return PanelLayout::Border;
}

const QColor& TesselRow::inputModeColor(tse::te_inputmode mode)
{
    static const QColor colors[4]
        = {QColor(Qt::gray), QColor(Qt::blue), QColor(Qt::darkCyan), QColor(Qt::darkGreen)};
    // The mask keeps the index within the four colors for any mode value. The array is static
    // because a reference into it is returned.
    return colors[int(mode) & 3];
}

void TesselRow::ctlEvtEscapePressed(QLineEdit*) { }

void TesselRow::formatValue(QString& text, double value)
{
    text = numberText(value);
}

void TesselRow::drawFocus(QPainter* painter, int focusStyle)
{
    if (focusStyle < 0)
        return;
    painter->setPen(inputModeColor(tse::imNormal));
    // The outline covers one pixel more than the size given, hence the minus 1: for a row 100
    // wide, drawRect gets 99 and covers columns 0 to 99.
    painter->drawRect(0, 0, m_geometry.width - 1, m_geometry.height - 1);
}

// Values chosen in the editors are not written back: the benchmark changes values only through
// setValue.
void TesselRow::ctlEvtInt(int) { }

// A section starts hidden under the parking widget and stays there until placeSections finds it in
// view.
TesselSection::TesselSection(TesselPanel* root, int top)
    : tesselContainer(root), m_root(root), m_top(top)
{
    setParent(root->parking());
    setAutoFillBackground(true);
    hide();
}

TesselSection::~TesselSection() = default;

void TesselSection::tsUpdate(tessel* ts, int reason)
{
    const ts_geometry& g = ts->tsGeometry();
    const QRect area(g.x, g.y, g.width, g.height);
    // Reason 0 draws at once, and during a paint event only if the row meets the exposed region.
    // Other reasons just schedule a repaint of the row's area.
    if (reason == 0) {
        if (ts->isVisible() && (!m_paintEvent || m_paintEvent->region().intersects(area)))
            drawTessel(ts);
        return;
    }
    update(area);
}

void TesselSection::groupSelected() { }

QWidget* TesselSection::panelWidget()
{
    return this;
}

bool TesselSection::tabWrapAround(bool)
{
    // Together with tabToParent this passes tabbing on to the root instead of circling within one
    // section; the root is the one that wraps around.
    return false;
}

bool TesselSection::tabToParent()
{
    return true;
}

bool TesselSection::tabIntoContainers()
{
    return false;
}

void TesselSection::activationChanged(tessel*, tse*, te_ActivationType) { }

void TesselSection::ensureVisible(int, int y, int, int ymargin)
{
    // The y given is relative to the section, so adding the section's top turns it into a content
    // coordinate.
    m_root->area()->ensureContentVisible(m_top + y, ymargin);
}

TesselRow* TesselSection::row(int index)
{
    tesselUnion* u = tsuSelect(index);
    // The void pointer must become a tessel pointer before the downcast to TesselRow. An index
    // without a control gives null.
    return u ? static_cast<TesselRow*>(static_cast<tessel*>(u->queryInterface(1))) : nullptr;
}

void TesselSection::paintEvent(QPaintEvent* event)
{
    m_paintEvent = event;
    tesselContainer::paintEvent(event);
    // The event lives only as long as this handler, so the pointer must not outlast it.
    m_paintEvent = nullptr;
}

void TesselSection::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    activateTseAtPos(pos.x(), pos.y(), atMouse);
}

TesselPanel::TesselPanel(ScrolledArea* area, const PanelLayout&)
    : tesselContainer(nullptr), m_area(area), m_parking(new QWidget(this))
{
    setAutoFillBackground(true);
    // A panel of many fields of few kinds: one editor of each kind serves every activation.
    setWidgetReuse(true);
    m_parking->hide();
}

TesselPanel::~TesselPanel() = default;

void TesselPanel::tsUpdate(tessel*, int) { }

void TesselPanel::groupSelected() { }

QWidget* TesselPanel::panelWidget()
{
    return this;
}

bool TesselPanel::tabWrapAround(bool)
{
    return true;
}

bool TesselPanel::tabToParent()
{
    return false;
}

bool TesselPanel::tabIntoContainers()
{
    return true;
}

void TesselPanel::activationChanged(tessel*, tse*, te_ActivationType) { }

void TesselPanel::ensureVisible(int, int y, int, int ymargin)
{
    // Here y is relative to the viewport, so the scroll offset is added to get the content
    // coordinate.
    m_area->ensureContentVisible(m_area->offset() + y, ymargin);
}

void TesselPanel::contentScrolled(int)
{
    // The distance is ignored: positions are worked out afresh from the current offset, so errors
    // cannot add up.
    placeSections();
}

void TesselPanel::addSection(TesselSection* section)
{
    m_sections.append(section);
    addTSU(section, true);
}

TesselRow* TesselPanel::row(int index)
{
    // With 100 rows to a section, index 250 would be row 50 of section 2.
    const int s = index / PanelLayout::SectionRows;
    return s < m_sections.size() ? m_sections.at(s)->row(index % PanelLayout::SectionRows)
                                 : nullptr;
}

void TesselPanel::placeSections()
{
    const int offset = m_area->offset();
    const int pitch = PanelLayout::SectionRows * PanelLayout::RowHeight;
    const int first = offset / pitch;
    // The last visible pixel decides, so a section starting just below the viewport is left out.
    // With a pitch of 2000, a height of 600 and an offset of 1500, first is 0 and last is 2099 /
    // 2000 = 1. Without sections last is -1 and neither loop runs.
    const int last = qMin(int(m_sections.size()) - 1, (offset + height() - 1) / pitch);
    // Sections out of view wait under a hidden widget: Qt's hit-testing and painting look at
    // every child of the panel and every sibling of the section they paint.
    for (int i = m_firstShown; i <= m_lastShown; ++i) {
        if (i < first || i > last) {
            m_sections.at(i)->hide();
            m_sections.at(i)->setParent(m_parking);
        }
    }
    for (int i = first; i <= last; ++i) {
        TesselSection* s = m_sections.at(i);
        if (s->parentWidget() != this)
            s->setParent(this);
        const QRect want(0, s->top() - offset, width(), s->height());
        if (s->geometry() != want)
            s->setGeometry(want);
        // Changing the parent hides a widget, so a section coming from parking must be shown
        // again, after it has its place.
        s->show();
    }
    m_firstShown = first;
    m_lastShown = last;
}

bool TesselWay::build(int rows)
{
    m_layout = PanelLayout(rows);
    auto* panel = new TesselPanel(area(), m_layout);
    panel->resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    for (int first = 0; first < rows && m_error.isEmpty(); first += PanelLayout::SectionRows) {
        auto* section = new TesselSection(panel, m_layout.rowRect(first).top());
        // The last section takes the remainder: 250 rows at 100 a section give 100, 100 and 50.
        const int count = qMin(PanelLayout::SectionRows, rows - first);
        section->resize(PanelLayout::ViewportWidth, count * PanelLayout::RowHeight);
        for (int r = first; r < first + count; ++r) {
            auto* row = new TesselRow(m_layout, r);
            section->addTSU(row, true);
            if (!row->isComplete()) {
                // The error ends the outer loop too, but this section is still added and the panel
                // attached before build returns false.
                m_error
                    = QStringLiteral("the library refused one of the element kinds 8, 0, 2, 13");
                break;
            }
        }
        section->setGeometryCached(true);
        panel->addSection(section);
    }
    attach(panel);
    panel->placeSections();
    return m_error.isEmpty();
}

void TesselWay::setValue(int row, double value)
{
    if (TesselRow* control = canvasAs<TesselPanel>()->row(row))
        control->setValue(value);
}

QWidget* TesselWay::valueWidget(int row) const
{
    // Rows are not widgets, so the section that paints the row stands for it.
    return canvasAs<TesselPanel>()->section(row / PanelLayout::SectionRows);
}

QWidget* TesselWay::canvas() const
{
    return canvasAs<TesselPanel>()->section(0);
}
