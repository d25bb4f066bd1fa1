// SPDX-License-Identifier: BSD-3-Clause
// The panel tree of a form panel. The canvas is the visible part of the panel and the root
// container; each section is a nested container; a section's rows live in chunks of at most
// ChunkRows rows, each a nested container with a widget of its own. A chunk's rows have 16-bit
// coordinates within the chunk, and the canvas places the chunks by the scroll offset, so that
// the content may be far taller than 16-bit coordinates reach. A chunk keeps its rows as slots
// and makes their composite controls when it first comes into view or next to the active row,
// or at once for assistive technology.
#ifndef TESSEL_FORMS_FORMCONTAINERS_H
#define TESSEL_FORMS_FORMCONTAINERS_H

#include <tesselcontainer.h>

#include <QtWidgets/QWidget>

#include <deque>
#include <vector>

namespace tesselforms {

class FormPanelPrivate;
class Row;
struct RowSlot;
class Section;

class Chunk : public QWidget, public tesselContainer
{
public:
    static constexpr int ChunkRows = 200;

    Chunk(FormPanelPrivate* panel, Section* section, int index);
    ~Chunk() override;

    // A new line, whose fields the caller appends before it calls rowDeclared.
    RowSlot* addSlot(QByteArrayView caption, bool heading, bool focusCaption);
    // The slot's fields are declared: a live chunk makes its row at once.
    void rowDeclared(RowSlot* slot);
    std::deque<RowSlot>& rowSlots() { return m_slots; }
    bool isFull() const { return m_rows >= ChunkRows; }
    Section* section() const { return m_section; }
    FormPanelPrivate* panel() const { return m_panel; }
    // The chunk's place in the panel's list of chunks, which is the order of navigation.
    const int index;
    // Makes the rows of all slots, placed if the panel's layout is current.
    void makeRows();
    // Deletes the rows of all slots; the fields keep their values for the next makeRows().
    void unmakeRows();
    bool hasRows() const { return m_live; }
    // Whether navigation may stop in the chunk: it holds more than a heading.
    bool hasFieldRows() const { return m_fieldRows > 0; }
    // A slot's fields were all hidden or one was shown again: the chunk's height follows.
    void rowHidden(bool hidden) { m_hiddenRows += hidden ? 1 : -1; }

    // Where the chunk starts, in content coordinates.
    int top = 0;
    int width = 0;
    int height() const;
    // Rows report new areas after a layout.
    void rowsMoved() { tsGeometryChanged(); }
    bool activateAt(const QPoint& pos);

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override { return this; }
    bool tabWrapAround(bool) override { return false; }
    bool tabToParent() override { return true; }
    bool tabIntoContainers() override { return false; }
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The live widget shows the focus; the rows repaint themselves.
    void focusInEvent(QFocusEvent*) override { }
    void focusOutEvent(QFocusEvent*) override { }

private:
    Q_DISABLE_COPY(Chunk)
    void makeRow(RowSlot& slot);

    FormPanelPrivate* const m_panel;
    Section* const m_section;
    // Addresses stay as slots are added: fields and rows point at theirs.
    std::deque<RowSlot> m_slots;
    // The slots' count, which a deque works out more slowly than a declaration's checks.
    int m_rows = 0;
    int m_fieldRows = 0;
    int m_hiddenRows = 0;
    bool m_live = false;
};

class Section : public tesselContainer
{
public:
    Section(FormPanelPrivate* panel, int column);
    ~Section() override;

    // The chunk the next row goes into; a new one when the last is full.
    Chunk* openChunk();
    const std::vector<Chunk*>& chunks() const { return m_chunks; }
    const int column;

    void tsUpdate(tessel*, int) override { }
    void groupSelected() override { }
    QWidget* panelWidget() override;
    bool tabWrapAround(bool) override { return false; }
    bool tabToParent() override { return true; }
    bool tabIntoContainers() override { return true; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { }
    void ensureVisible(int, int, int, int) override { }

private:
    Q_DISABLE_COPY(Section)
    FormPanelPrivate* const m_panel;
    std::vector<Chunk*> m_chunks;
};

class Canvas : public QWidget, public tesselContainer
{
public:
    Canvas(FormPanelPrivate* panel, QWidget* parent);
    ~Canvas() override;

    void addSection(Section* section) { addTSU(section, true); }
    // Where chunks out of view wait, hidden: Qt's hit-testing and painting look at every child
    // of a widget and at every sibling of the one they paint, so the sheet holds only the chunks
    // in view (and the one with the live widget).
    QWidget* parking() const { return m_parking; }
    // The chunks on the canvas are children of the sheet, which covers the canvas from its left
    // edge as far as the content reaches, in the canvas's coordinates.
    bool holds(const Chunk* chunk) const;
    void setContentWidth(int width);
    // The chunks to place for the content lines top to bottom: those on the canvas now, those of
    // every section that meet the lines, found by their position, and the given one (the active
    // row's), in the panel's order.
    std::vector<Chunk*> chunksToPlace(
        const std::vector<Section*>& sections, int top, int bottom, Chunk* active) const;
    // Takes the chunk off the canvas, hidden; puts it back, hidden, for the caller to show.
    void park(Chunk* chunk);
    void unpark(Chunk* chunk);
    // Unmakes the rows of the chunks that left the view longest ago, beyond the few kept for a
    // way back, unless navigation needs them (the first and the last with field rows, and the
    // nearest on either side of the active one's) or assistive technology is active.
    void unmakeAway(const Chunk* active);
    // The chunk has rows and is off the canvas.
    void madeAway(Chunk* chunk);

    void tsUpdate(tessel*, int) override { }
    void groupSelected() override;
    QWidget* panelWidget() override { return this; }
    bool tabWrapAround(bool) override { return true; }
    bool tabToParent() override { return false; }
    bool tabIntoContainers() override { return true; }
    void activationChanged(tessel*, tse*, te_ActivationType) override { }
    void ensureVisible(int, int, int, int) override { }
    // Repaints the focus mark along the edge when it comes or goes.
    void updateMark();
    // With two chunks or more in view, moves what the sheet shows and its chunks by dy pixels in
    // one copy, so that the strip where two meet is not painted again, as it is when each chunk
    // is moved by itself; the caller then places the chunks, which moves any that this did not
    // put where they belong.
    void scrollBy(int dy);
    // Paints the focus mark along the edge on the canvas or on the sheet, which lies at the
    // canvas's origin.
    void paintMark(QWidget* on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Q_DISABLE_COPY(Canvas)
    // The strip along the edge where the focus mark is drawn.
    QRegion markRegion() const;
    // The canvas holds the focus with nothing active: Tab starts from here.
    bool showsMark();
    // Whether navigation needs the chunk's rows made.
    bool keepsRows(const Chunk* chunk, const Chunk* active) const;

    FormPanelPrivate* const m_panel;
    QWidget* const m_sheet;
    QWidget* const m_parking;
    int m_contentWidth = 0;
    // Chunks with rows off the canvas, in the order they went there.
    std::vector<Chunk*> m_away;
    bool m_markShown = false;
};

} // namespace tesselforms

#endif
