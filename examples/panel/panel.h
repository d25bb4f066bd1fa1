// The demo's panel tree: the root panel widget and the sections nested in it, all painting on
// the panel widget and sharing its focus-state record.
#ifndef TESSEL_DEMO_PANEL_H
#define TESSEL_DEMO_PANEL_H

#include <tesselcontainer.h>

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class Panel;
class PanelSection;
class QPaintEvent;
class Row;

// What the panel and its sections share: they stack their rows down the panel widget, paint
// them when the panel is painted and implement the container hooks.
class PanelContainer : public tesselContainer
{
public:
    ~PanelContainer() override;

    // Places the row below everything added so far and takes ownership of it.
    void addRow(Row* row);
    // A nested container, owned by this one, whose rows follow below.
    PanelSection* addSection();

    // The container whose enabled, visible row lies under the point, searching nested sections
    // too; null when there is none.
    PanelContainer* containerAt(const QPoint& pos);
    // Paints the rows of this container and of its sections that meet the event's rectangle.
    void paintRows(QPaintEvent* event);
    // The frames around the rows of this container and its sections, outermost first.
    QList<QRect> frames() const;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

protected:
    PanelContainer(PanelContainer* parent, Panel* panel);

private:
    Q_DISABLE_COPY(PanelContainer)
    Panel* const m_panel;
    QList<PanelSection*> m_sections;
    // The area of this container's own rows.
    QRect m_rows;
};

class PanelSection : public PanelContainer
{
public:
    PanelSection(PanelContainer* parent, Panel* panel);
    ~PanelSection() override;

private:
    Q_DISABLE_COPY(PanelSection)
};

// The panel widget and root of the tree. Rows are placed in one column; the first click on a
// label activates it, Tab moves on from there.
class Panel : public QWidget, public PanelContainer
{
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    ~Panel() override;

    // The rows do not shrink: a smaller window scrolls.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int RowWidth = 380;

Q_SIGNALS:
    // What is active, in words, for the window's status line.
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Focus moves between the panel and the live widget at every activation; the rows repaint
    // themselves as needed, so the panel must not repaint as a whole.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Q_DISABLE_COPY(Panel)
    friend class PanelContainer;

    // The top of the next row, moved down by the height given.
    int takeSpace(int height);
    void scrollTo(int x, int y, int xmargin, int ymargin);
    void report(tessel* ts, te_ActivationType type);
    void reportGroup(tessel* ts);

    int m_nextY;
};

#endif
