// SPDX-License-Identifier: BSD-3-Clause
// Ways whose panel is taller than a widget may be: the window's viewport is only as tall as it
// shows, and the way places its content by the scroll offset itself.
#ifndef TESSEL_BENCH_SCROLLEDWAY_H
#define TESSEL_BENCH_SCROLLEDWAY_H

#include "benchway.h"

#include <QtWidgets/QAbstractScrollArea>

class ScrolledCanvas;

class ScrolledArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    ScrolledArea();

    // Takes the canvas as the viewport; its own handlers get its events.
    void setCanvas(ScrolledCanvas* canvas, int contentHeight);
    int offset() const;
    // Scrolls as little as makes the content lines y - margin to y + margin visible.
    void ensureContentVisible(int y, int margin);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    Q_DISABLE_COPY(ScrolledArea)
    ScrolledCanvas* m_canvas = nullptr;
};

class ScrolledCanvas : public PanelCanvas
{
    Q_OBJECT
public:
    // The content moved by dy pixels (negative: up).
    virtual void contentScrolled(int dy) = 0;

protected:
    ScrolledCanvas() = default;

private:
    Q_DISABLE_COPY(ScrolledCanvas)
};

class ScrolledWay : public BenchWay
{
public:
    ~ScrolledWay() override;

    void destroy() override;
    QAbstractScrollArea* window() const override;
    QWidget* canvas() const override;
    QWidget* valueWidget(int row) const override;
    int renderWhole(QImage& tile) override;

protected:
    ScrolledWay() = default;

    // The window; made by the first call.
    ScrolledArea* area();
    void attach(ScrolledCanvas* canvas);
    template<typename Canvas>
    Canvas* canvasAs() const
    {
        return static_cast<Canvas*>(m_canvas);
    }

private:
    Q_DISABLE_COPY(ScrolledWay)
    ScrolledArea* m_area = nullptr;
    ScrolledCanvas* m_canvas = nullptr;
};

#endif
