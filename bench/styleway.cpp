// SPDX-License-Identifier: BSD-3-Clause
#include "styleway.h"

#include "rowcontent.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

using namespace RowContent;

// Each row's texts are formatted here once, so that painting only reads them. setValue() replaces
// the number's text.
StylePanel::StylePanel(ScrolledArea* area, const PanelLayout& layout)
    : m_area(area), m_layout(layout)
{
    resize(PanelLayout::ViewportWidth, PanelLayout::ViewportHeight);
    m_rows.reserve(std::size_t(layout.rows()));
    for (int r = 0; r < layout.rows(); ++r)
        m_rows.push_back(Row {
            labelText(r), numberText(initialValue(r)), quint8(initialChoice(r)), initialCheck(r)});
}

StylePanel::~StylePanel() = default;

void StylePanel::setValue(int row, double value)
{
    m_rows[std::size_t(row)].number = numberText(value);
    // The layout works in content coordinates and update() in the widget's, hence the shift by the
    // offset. A row scrolled out of view gives a rectangle outside the widget, and nothing is
    // painted.
    update(m_layout.fieldRect(row, PanelLayout::Number).translated(0, -m_area->offset()));
}

void StylePanel::contentScrolled(int dy)
{
    // Moves the painted image and the editor; only the strip that comes into view is painted.
    scroll(0, dy);
}

void StylePanel::paintEvent(QPaintEvent* event)
{
    // Only the rows that meet the paint rectangle are looked at, and the painter is clipped to
    // it, as an optimised painter would be.
    const int offset = m_area->offset();
    // The same rectangle in content coordinates: with an offset of 100, a strip starting at 20 in
    // the widget starts at 120 in the content.
    const QRect clip = event->rect().translated(0, offset);
    const int firstLine = qMax(0, clip.top() / PanelLayout::RowHeight);
    // bottom() is the last line inside the rectangle, so one that ends exactly at a row's edge
    // does not draw the next row.
    const int lastLine = qMin(m_layout.lines() - 1, clip.bottom() / PanelLayout::RowHeight);
    QPainter painter(this);
    // Set before the translation, because the event's rectangle is in widget coordinates. After
    // it, the rows can be drawn at their content positions.
    painter.setClipRect(event->rect());
    painter.translate(0, -offset);
    for (int line = firstLine; line <= lastLine; ++line)
        paintRow(painter, m_layout.rowAt(0, line), clip);
}

void StylePanel::paintRow(QPainter& painter, int row, const QRect& clip)
{
    const Row& data = m_rows[std::size_t(row)];
    QStyle* s = style();
    const QPalette& pal = palette();
    for (int field = 0; field < PanelLayout::FieldCount; ++field) {
        const QRect cell = m_layout.cellRect(row, field);
        if (!cell.intersects(clip))
            continue;
        painter.fillRect(cell, pal.color(QPalette::Window));
        const QRect r = m_layout.fieldRect(row, field);
        switch (field) {
        case PanelLayout::Label:
            s->drawItemText(&painter, r, Qt::AlignLeft | Qt::AlignVCenter, pal, true, data.label);
            break;
        case PanelLayout::Number: {
            QStyleOptionFrame option;
            option.initFrom(this);
            // initFrom() fills in the panel's own rectangle, so the field's must be set after it,
            // here and in the cases below.
            option.rect = r;
            option.lineWidth = s->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
            option.state |= QStyle::State_Sunken;
            s->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
            painter.setPen(pal.color(QPalette::Text));
            painter.drawText(
                r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, data.number);
            break;
        }
        case PanelLayout::Choice: {
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.rect = r;
            option.currentText = choiceTexts().at(data.choice);
            s->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
            // The complex control draws the frame and the arrow but not the current text, which
            // needs this second call.
            s->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
            break;
        }
        default: {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = r;
            option.text = QString::fromLatin1(checkText());
            option.state |= data.checked ? QStyle::State_On : QStyle::State_Off;
            s->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
            break;
        }
        }
    }
}

// Adding the offset turns the click into the content coordinates that fieldAt() is asked in. Other
// buttons and points outside a field leave the editor as it is.
void StylePanel::mousePressEvent(QMouseEvent* event)
{
    int row = 0;
    int field = 0;
    if (event->button() == Qt::LeftButton
        && m_layout.fieldAt(
            event->position().toPoint() + QPoint(0, m_area->offset()), &row, &field))
        activate(row, field);
}

bool StylePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // Fields are numbered through the whole panel, row by row. If a row had 4 fields, Tab from
        // field 3 of row 5 would give 24, which is field 0 of row 6; after the last field of the
        // last row the modulo leads back to row 0.
        const int next = m_activeRow * PanelLayout::FieldCount + m_activeField + 1;
        activate(next / PanelLayout::FieldCount % m_layout.rows(), next % PanelLayout::FieldCount);
        // Handled here, so the line edit does not see the Tab and Qt does not move the focus by
        // its own tab order.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces the current editor by a new line edit over the given field, filled with the text that
// the field shows. Both clicks and Tab end up here.
void StylePanel::activate(int row, int field)
{
    if (m_editor)
        m_editor->deleteLater();
    const Row& data = m_rows[std::size_t(row)];
    QString text;
    switch (field) {
    case PanelLayout::Label:
        text = data.label;
        break;
    case PanelLayout::Number:
        text = data.number;
        break;
    case PanelLayout::Choice:
        text = choiceTexts().at(data.choice);
        break;
    default:
        text = QString::fromLatin1(checkText());
        break;
    }
    m_activeRow = row;
    m_activeField = field;
    m_editor = new QLineEdit(text, this);
    const QRect r = m_layout.fieldRect(row, field);
    // Scrolling comes before the geometry is set, since it changes the offset used there. The
    // margin is a full field height around the centre: a field 20 high centred at 410 brings 390
    // to 430 into view.
    m_area->ensureContentVisible(r.center().y(), r.height());
    m_editor->setGeometry(r.translated(0, -m_area->offset()));
    m_editor->installEventFilter(this);
    // A child made after its parent was shown stays hidden until it is shown itself.
    m_editor->show();
    m_editor->setFocus();
}

bool StyleWay::build(int rows)
{
    // The layout comes first: both the panel's rows and the scroll range set in attach() are taken
    // from it.
    m_layout = PanelLayout(rows);
    attach(new StylePanel(area(), m_layout));
    return true;
}

void StyleWay::setValue(int row, double value)
{
    // The cast holds because build() attaches only a StylePanel; build() must have run before.
    canvasAs<StylePanel>()->setValue(row, value);
}
