// SPDX-License-Identifier: BSD-3-Clause
// The demo's panel tree: the panel widget, which is the root container, and the sections
// nested in it. All of them paint on the panel widget and share its focus-state record.
//
// The panel widget is the visible part of the content: it scrolls the content itself instead
// of sitting in a QScrollArea, because panel coordinates are 16-bit and a QScrollArea would
// need a panel widget as tall as the whole content (a panel of 10,000 rows is far taller than
// 32,767 pixels). Rows are placed in content coordinates and report their area relative to
// the scroll offset. A section's rows stand top to bottom and never move but by scrolling, which
// keeps that order: the containers keep no copy of the areas and need no report of a scroll.
#ifndef TESSEL_DEMO_PANEL_H
#define TESSEL_DEMO_PANEL_H

#include <tesselcontainer.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class Panel;
class PanelSection;
class Row;
struct RowContext;

// What the panel and its sections share: they hold rows, paint them when the panel widget is
// painted, find them under the mouse and implement the container hooks.
class PanelContainer : public tesselContainer
{
public:
    ~PanelContainer() override;

    // Places the row below the container's last row and takes ownership of it.
    void addRow(Row* row);

    // This container or a section below it whose enabled, visible row lies under the point.
    PanelContainer* containerAt(const QPoint& pos);
    // Paints the rows of this container and of the sections below it that meet the event's
    // rectangle.
    void paintRows(QPaintEvent* event);

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

protected:
    PanelContainer(PanelContainer* parent, Panel* panel, int column);

    Panel* const m_panel;
    const int m_column;
    QList<PanelSection*> m_sections;
    // The area of this container's own rows, in content coordinates.
    QRect m_area;

private:
    Q_DISABLE_COPY(PanelContainer)
};

// A titled group of rows in one column of the panel, framed.
class PanelSection : public PanelContainer
{
public:
    PanelSection(PanelContainer* parent, Panel* panel, int column);
    ~PanelSection() override;

    // The frame around the section's rows, in content coordinates.
    QRect frame() const;

private:
    Q_DISABLE_COPY(PanelSection)
};

class Panel : public QWidget, public PanelContainer
{
    Q_OBJECT
public:
    // The margin surrounds the content on every side.
    Panel(RowContext& context, int columns, int margin = Margin, QWidget* parent = nullptr);
    ~Panel() override;

    // A section with the title as its heading row, below the previous section of the column.
    PanelSection* addSection(const QByteArray& title, int column);

    RowContext& context() const { return m_context; }
    // The sections' heading rows, in the order the sections were added.
    const QList<Row*>& headings() const { return m_headings; }
    // The row showing the parameter, or null.
    Row* rowOf(int parameter) const;

    QSize contentSize() const;
    int scrollOffset() const { return m_scrollOffset; }
    int maximumScrollOffset() const;
    void setScrollOffset(int offset);

    // Moves the active numeric field on to the next input mode: 1, 2, 3, then 1 again. False
    // when no numeric field is active.
    bool cycleInputMode();
    // The status line while nothing is active.
    static QString idleHint();

    // The whole content fits, up to the height given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int Margin = 16;
    static constexpr int ColumnGap = 24;

Q_SIGNALS:
    void scrollOffsetChanged(int offset);
    void contentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Focus moves between the panel and the live widget at every activation; rows repaint
    // themselves as needed, so the panel must not repaint as a whole.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The mark along the panel's edge while it holds the focus with nothing active.
    bool showsFocusMark() const;
    void updateFocusMark();

private:
    Q_DISABLE_COPY(Panel)
    friend class PanelContainer;

    // The top of the next row in the column, moved down by the height given.
    int takeSpace(int column, int height);
    int columnX(int column) const;
    void registerRow(Row* row);
    void reveal(int x, int y, int xmargin, int ymargin);
    void showValue(int parameter);

    RowContext& m_context;
    const int m_columns;
    const int m_margin;
    QList<int> m_columnBottoms;
    int m_scrollOffset = 0;
    QHash<int, Row*> m_rowsByParameter;
    QList<Row*> m_overlayRows;
    QList<Row*> m_headings;
};

#endif
