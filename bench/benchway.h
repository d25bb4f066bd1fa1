// One way of making the benchmark's settings panel. Each way shows the same rows in a window
// of 1920 x 1080 whose viewport starts at the panel's top-left corner.
#ifndef TESSEL_BENCH_BENCHWAY_H
#define TESSEL_BENCH_BENCHWAY_H

#include "panellayout.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QImage;
class QScrollArea;
class QWidget;

class BenchWay
{
public:
    // tessel, widgets, itemview, style; null for another name.
    static std::unique_ptr<BenchWay> create(const QString& name);
    static QStringList names();

    virtual ~BenchWay();

    // Makes the panel with its rows, not shown. False, with error() set, when the panel cannot
    // be made.
    virtual bool build(int rows) = 0;
    // Deletes the window and everything in it.
    virtual void destroy() = 0;
    virtual QWidget* window() const = 0;
    // The widget whose paint event paints the fields.
    virtual QWidget* canvas() const = 0;
    // Scrolls the panel point to the viewport's top-left corner.
    virtual void scrollTo(const QPoint& panelPoint) = 0;
    virtual QPoint scrollPosition() const = 0;
    // Gives the row's number field a new value. valueWidget is the widget that repaints it.
    virtual void setValue(int row, double value) = 0;
    virtual QWidget* valueWidget(int row) const = 0;
    // Paints the whole panel into the image, one viewport-sized tile after the other; returns
    // the number of tiles.
    virtual int renderWhole(QImage& tile) = 0;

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
    QWidget* window() const override;
    QWidget* canvas() const override;
    void scrollTo(const QPoint& panelPoint) override;
    QPoint scrollPosition() const override;
    int renderWhole(QImage& tile) override;

protected:
    PanelWay() = default;

    // The window that the panel is shown in; made by the first call.
    QScrollArea* area();
    // Puts the finished panel into the window.
    void attach(QWidget* panel);
    // Called by destroy() before the window goes.
    virtual void forget() { }

private:
    Q_DISABLE_COPY(PanelWay)
    QScrollArea* m_area = nullptr;
    QWidget* m_panel = nullptr;
};

#endif
