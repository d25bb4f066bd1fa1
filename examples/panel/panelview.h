// SPDX-License-Identifier: BSD-3-Clause
// The panel with its scroll bar. The panel scrolls its content itself (see panel.h); the view
// keeps the bar and the panel's scroll offset in step and turns wheel events into scrolling.
#ifndef TESSEL_DEMO_PANELVIEW_H
#define TESSEL_DEMO_PANELVIEW_H

#include <QtWidgets/QWidget>

class Panel;
class QScrollBar;

class PanelView : public QWidget
{
    Q_OBJECT
public:
    // Takes the panel as its child.
    explicit PanelView(Panel* panel, QWidget* parent = nullptr);
    ~PanelView() override;

    // The whole content, but not taller than this.
    static constexpr int MaximumHeight = 760;
    QSize sizeHint() const override;

protected:
    // The panel and its live widgets leave wheel events to their parents.
    void wheelEvent(QWheelEvent* event) override;

private:
    Q_DISABLE_COPY(PanelView)
    void updateRange();

    Panel* const m_panel;
    QScrollBar* const m_bar;
};

#endif
