// SPDX-License-Identifier: BSD-3-Clause
// One way of making the benchmark's settings panel. Each way shows the same rows in a window
// of 1920 x 1080 whose viewport starts at the panel's top-left corner.
#ifndef TESSEL_BENCH_BENCHWAY_H
#define TESSEL_BENCH_BENCHWAY_H

#include "panellayout.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractScrollArea>

#include <memory>

class QImage;
class QScrollArea;

class BenchWay
{
public:
    // One of names(); null for another name.
    static std::unique_ptr<BenchWay> create(const QString& name);
    // Every way, in the order of the report's columns.
    static QStringList names();
    // What the way's panel is made of, in one line.
    static QString description(const QString& name);

    virtual ~BenchWay();

    // Makes the panel with its rows, not shown. False, with error() set, when the panel cannot
    // be made.
    virtual bool build(int rows) = 0;
    // Deletes the window and everything in it.
    virtual void destroy() = 0;
    virtual QAbstractScrollArea* window() const = 0;
    // The widget whose paint event paints the fields.
    virtual QWidget* canvas() const = 0;
    // Scrolls the panel point to the viewport's top-left corner.
    void scrollTo(const QPoint& panelPoint);
    QPoint scrollPosition() const;
    // Gives the row's number field a new value. valueWidget is the widget that repaints it.
    virtual void setValue(int row, double value) = 0;
    virtual QWidget* valueWidget(int row) const = 0;
    // Paints the whole panel into the image, one viewport-sized tile after the other; returns
    // the number of tiles.
    virtual int renderWhole(QImage& tile) = 0;

    // The largest panel the way is measured at: beyond, building it takes minutes or gigabytes.
    virtual int maxRows() const { return PanelLayout::MaxRows; }
    // Whether a Tab from a check box moves to the next row (the item view's check boxes are
    // items without an editor).
    virtual bool tabScrolls() const { return true; }
    // Whether a click on a choice field gives an editor there the focus (a combo box of its own
    // opens its list instead).
    virtual bool choiceEditorOnClick() const { return true; }
    static int maxRowsOf(const QString& name);

    QString name() const { return m_name; }
    const PanelLayout& layout() const { return m_layout; }
    QString error() const { return m_error; }

protected:
    BenchWay() = default;

    QString m_name;
    // The layout of the panel made last.
    PanelLayout m_layout {0};
    QString m_error;

private:
    Q_DISABLE_COPY(BenchWay)
};

// A way whose panel is one large widget inside a scroll area.
class PanelWay : public BenchWay
{
public:
    ~PanelWay() override;

    void destroy() override;
    QAbstractScrollArea* window() const override;
    QWidget* canvas() const override;
    // The panel, unless a way repaints its values in widgets of their own.
    QWidget* valueWidget(int row) const override;
    int renderWhole(QImage& tile) override;

protected:
    PanelWay() = default;

    // The window that the panel is shown in; made by the first call.
    QScrollArea* area();
    // Puts the finished panel into the window.
    void attach(QWidget* panel);
    // The panel attached last, as the way made it.
    template<typename Panel>
    Panel* panel() const
    {
        return static_cast<Panel*>(m_panel);
    }
    // Called by destroy() before the window goes.
    virtual void forget() { }

private:
    Q_DISABLE_COPY(PanelWay)
    QScrollArea* m_area = nullptr;
    QWidget* m_panel = nullptr;
};

// A panel widget that paints its fields itself and places the editor of the active one.
class PanelCanvas : public QWidget
{
    Q_OBJECT
protected:
    PanelCanvas() = default;

    // Accepts the release that belongs to a press the panel handled.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The editor shows the focus; the panel has nothing to repaint for it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Q_DISABLE_COPY(PanelCanvas)
};

#endif
