// SPDX-License-Identifier: BSD-3-Clause
#include "runner.h"

#include "benchway.h"
#include "heapcounter.h"
#include "panellayout.h"
#include "rowcontent.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <ctime>
#include <vector>

// Notes the paint events and deferred deletions of the objects it watches.
class PaintProbe : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            painted.push_back(watched);
        } else if (event->type() == QEvent::DeferredDelete) {
            ++events;
        }
        return false;
    }

    bool hasPainted(const QObject* object) const
    {
        return std::find(painted.begin(), painted.end(), object) != painted.end();
    }

    void reset()
    {
        events = 0;
        painted.clear();
    }

    int events = 0;
    std::vector<const QObject*> painted;
};

namespace {

constexpr int TimeoutMs = 20000;

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall time and the CPU time of this thread (the GUI thread does all the work measured).
class Stopwatch
{
public:
    Stopwatch() { start(); }
    void start()
    {
        m_cpu = threadCpuNs();
        m_wall.start();
    }
    double wallMs() const { return msSince(m_wall); }
    double cpuMs() const { return double(threadCpuNs() - m_cpu) / 1e6; }

private:
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

// Panels up to this size are also painted whole: beyond, the tiles would take minutes.
constexpr int WholeRowsMax = 10000;

// Runs the event loop until done() holds and one whole pass delivers no paint and no deferred
// deletion: the work that an action left behind is then finished. False on timeout.
template<typename Done>
bool settle(PaintProbe& probe, Done done)
{
    const QDeadlineTimer deadline(TimeoutMs);
    for (;;) {
        const int before = probe.events;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (probe.events == before && done())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

// Installs the probe on the application for its lifetime, so that it sees every widget.
class ApplicationProbe
{
public:
    ApplicationProbe() { qApp->installEventFilter(&probe); }
    ~ApplicationProbe() { qApp->removeEventFilter(&probe); }
    Q_DISABLE_COPY(ApplicationProbe)

    PaintProbe probe;
};

// A press and a release at the point, delivered as QTest::mouseClick delivers them: marked as
// coming from the window system and sent through QApplication::notify, which gives the focus
// by the widget's policy and lets the event propagate, with QTest's event clock. Unlike it,
// this does not warn when nobody accepts the press: a check box ignores one beside its
// indicator and text, and takes the focus all the same. The caller checks what the click did.
void sendClick(QWidget* target, const QPoint& pos)
{
    const QPoint global = target->mapToGlobal(pos);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, pos, global, Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
            Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        event.setTimestamp(++QTest::lastMouseTimestamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }
    // A later click is not taken for the second of a double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

bool drain()
{
    ApplicationProbe scope;
    return settle(scope.probe, [] { return true; });
}

// Filled before it is handed out: the first writes into fresh pages of an 8 MB image make the
// kernel clear them, which would fall into the timed paint of whichever way got such pages.
// At the window's device pixel ratio, as its backing store would be: 2 under QT_SCALE_FACTOR=2.
QImage viewportImage(const QWidget* window)
{
    const qreal dpr = window ? window->devicePixelRatioF() : 1.0;
    QImage image(int(PanelLayout::ViewportWidth * dpr), int(PanelLayout::ViewportHeight * dpr),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

Runner::Runner(BenchWay& way, int rows, int repetitions, int samples, const QString& snapshotDir)
    : m_way(way)
    , m_rows(rows)
    , m_repetitions(repetitions)
    , m_sampleCount(samples)
    , m_snapshotDir(snapshotDir)
{ }

bool Runner::run()
{
    if (!measureMemory())
        return false;
    for (int i = 0; i < m_repetitions; ++i) {
        if (!measureRepetition(i == 0))
            return false;
    }
    add(Figure::PeakResident, double(HeapCounter::peakResident()) / (1024.0 * 1024.0));
    return true;
}

void Runner::write(QTextStream& out) const
{
    for (int i = 0; i < SampleCount; ++i) {
        if (m_samples[i].isEmpty())
            continue;
        out << sampleKey(i);
        for (double v : m_samples[i])
            out << ' ' << QString::number(v, 'g', 10);
        out << '\n';
    }
}

bool Runner::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_way.destroy();
    return false;
}

bool Runner::measureMemory()
{
    // A panel of one row is measured first, so that what any panel costs once (the window, its
    // backing store, caches of the style and the fonts) stays out of the per-field figures.
    if (m_rows < PanelLayout::MinRows)
        return true;
    HeapCounter::setCounting(true);
    qint64 heap[2] = {0, 0};
    qint64 blocks[2] = {0, 0};
    const int sizes[2] = {1, m_rows};
    for (int i = 0; i < 2; ++i) {
        double ms = 0;
        if (!m_way.build(sizes[i]))
            return fail(m_way.error());
        if (!showWindow(&ms))
            return false;
        QImage image = viewportImage(m_way.window());
        m_way.window()->render(&image);
        if (!drain())
            return fail(QStringLiteral("the shown panel did not come to rest"));
        heap[i] = HeapCounter::heapInUse();
        blocks[i] = HeapCounter::liveBlocks();
        m_way.destroy();
        drain();
    }
    HeapCounter::setCounting(false);
    const double fields = double(PanelLayout::FieldCount) * (m_rows - 1);
    add(Figure::BytesPerField, double(heap[1] - heap[0]) / fields);
    add(Figure::BlocksPerField, double(blocks[1] - blocks[0]) / fields);
    return true;
}

bool Runner::measureRepetition(bool first)
{
    Stopwatch watch;
    if (!m_way.build(m_rows))
        return fail(m_way.error());
    const double construct = watch.wallMs();
    const double constructCpu = watch.cpuMs();
    watch.start();
    double show = 0;
    if (!showWindow(&show))
        return false;
    const double showCpu = watch.cpuMs();
    add(Figure::Construct, construct, constructCpu);
    add(Figure::Show, show, showCpu);
    add(Figure::ConstructShow, construct + show, constructCpu + showCpu);

    QImage image = viewportImage(m_way.window());
    watch.start();
    m_way.window()->render(&image);
    add(Figure::Viewport, watch.wallMs(), watch.cpuMs());
    if (first && !m_snapshotDir.isEmpty()) {
        const QString name = QStringLiteral("%1-%2.png").arg(m_way.name()).arg(m_rows);
        if (!QDir().mkpath(m_snapshotDir) || !image.save(QDir(m_snapshotDir).filePath(name)))
            return fail(
                QStringLiteral("cannot save the viewport image into %1").arg(m_snapshotDir));
    }

    for (int position = 0; position < 3; ++position) {
        if (!scrollToPosition(position))
            return false;
        ApplicationProbe scope;
        if (!measureValueChanges(scope.probe, position) || !measureClicks(scope.probe, position)
            || !measureTabs(scope.probe, position)
            || (m_way.tabScrolls() && !measureTabScrolls(scope.probe, position)))
            return false;
    }

    if (m_rows <= WholeRowsMax) {
        QImage tile = viewportImage(m_way.window());
        watch.start();
        m_way.renderWhole(tile);
        add(Figure::Whole, watch.wallMs(), watch.cpuMs());
    }

    watch.start();
    m_way.destroy();
    add(Figure::Destroy, watch.wallMs(), watch.cpuMs());
    m_activeNumber = -1;
    drain();
    return true;
}

bool Runner::scrollToPosition(int position)
{
    // The end leaves one line below the viewport, so that a Tab from the last shown row still
    // moves down by one row.
    const int lastStart = qMax(0, m_way.layout().lines() - PanelLayout::ShownLines - 1);
    m_scrollLine = position == 0 ? 0 : position == 1 ? lastStart / 2 : lastStart;
    m_way.scrollTo(QPoint(0, m_scrollLine * PanelLayout::RowHeight));
    m_activeNumber = -1;
    if (!drain())
        return fail(QStringLiteral("the scrolled panel did not come to rest"));
    return true;
}

bool Runner::showWindow(double* ms)
{
    QWidget* window = m_way.window();
    QWidget* canvas = m_way.canvas();
    PaintProbe probe;
    canvas->installEventFilter(&probe);
    QElapsedTimer timer;
    timer.start();
    window->show();
    const QDeadlineTimer deadline(TimeoutMs);
    while (!(window->windowHandle() && window->windowHandle()->isExposed()
        && probe.hasPainted(canvas))) {
        QCoreApplication::processEvents();
        if (deadline.hasExpired()) {
            canvas->removeEventFilter(&probe);
            return fail(QStringLiteral("the window was not painted"));
        }
    }
    *ms = msSince(timer);
    canvas->removeEventFilter(&probe);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return fail(QStringLiteral("the window did not become active"));
    return true;
}

bool Runner::measureValueChanges(PaintProbe& probe, int position)
{
    for (int k = 0; k < m_sampleCount; ++k) {
        const int row = sampleRow(k, 1, -1);
        const QWidget* target = m_way.valueWidget(row);
        probe.reset();
        Stopwatch watch;
        m_way.setValue(row, RowContent::initialValue(row) + 0.5 + k);
        if (!settle(probe, [&] { return probe.hasPainted(target); }))
            return fail(QStringLiteral("the number field of row %1 was not repainted").arg(row));
        add(at(Figure::ValueStart, position), watch.wallMs(), watch.cpuMs());
    }
    return true;
}

bool Runner::measureClicks(PaintProbe& probe, int position)
{
    // The first click only makes sure that every timed one also ends an activation. A click
    // on the field that is already active would measure nothing, so each goes to another row.
    double ms[2] = {0, 0};
    double repaintMs[2] = {0, 0};
    if (!click(probe, sampleRow(0, 3, m_activeNumber), PanelLayout::Number, ms, repaintMs))
        return false;
    for (int k = 0; k < m_sampleCount; ++k) {
        if (!click(probe, sampleRow(k, 0, m_activeNumber), PanelLayout::Number, ms, repaintMs))
            return false;
        add(at(Figure::ClickStart, position), ms[0], ms[1]);
        add(at(Figure::ClickRepaintStart, position), repaintMs[0], repaintMs[1]);
    }
    // The choice fields of other rows than the number fields': each click ends the activation
    // of the one before.
    for (int k = 0; k < (m_way.choiceEditorOnClick() ? m_sampleCount : 0); ++k) {
        if (!click(probe, sampleRow(k, 4, -1), PanelLayout::Choice, ms, repaintMs))
            return false;
        add(at(Figure::ChoiceClickStart, position), ms[0], ms[1]);
    }
    return true;
}

bool Runner::measureTabs(PaintProbe& probe, int position)
{
    for (int k = 0; k < m_sampleCount; ++k) {
        const int row = sampleRow(k, 2, m_activeNumber);
        double clickMs[2] = {0, 0};
        double repaintMs[2] = {0, 0};
        if (!click(probe, row, PanelLayout::Number, clickMs, repaintMs))
            return false;
        QWidget* from = QApplication::focusWidget();
        const QPoint target = toWindow(m_way.layout().cellRect(row, PanelLayout::Choice).center());
        probe.reset();
        Stopwatch watch;
        QTest::keyClick(from, Qt::Key_Tab);
        const double ms = watch.wallMs();
        const double cpu = watch.cpuMs();
        m_activeNumber = -1;
        if (!hasEditorAt(target))
            return fail(QStringLiteral("Tab from the number field of row %1 did not focus an "
                                       "editor on its choice field")
                            .arg(row));
        const QWidget* editor = QApplication::focusWidget();
        if (!settle(probe, [&] { return probe.hasPainted(editor); }))
            return fail(QStringLiteral("the editor after Tab was not painted"));
        add(at(Figure::TabStart, position), ms, cpu);
        add(at(Figure::TabRepaintStart, position), watch.wallMs(), watch.cpuMs());
    }
    return true;
}

bool Runner::measureTabScrolls(PaintProbe& probe, int position)
{
    const PanelLayout& layout = m_way.layout();
    for (int k = 0; k < m_sampleCount; ++k) {
        // Back to where the samples of this position are taken: the Tab before scrolled.
        m_way.scrollTo(QPoint(0, m_scrollLine * PanelLayout::RowHeight));
        if (!drain())
            return fail(QStringLiteral("the scrolled panel did not come to rest"));
        const int line = qMin(layout.lines() - 2, m_scrollLine + PanelLayout::ShownLines - 1);
        const int row = layout.rowAt(0, line);
        double clickMs[2] = {0, 0};
        double repaintMs[2] = {0, 0};
        if (!click(probe, row, PanelLayout::Check, clickMs, repaintMs))
            return false;
        QWidget* from = QApplication::focusWidget();
        const QPoint before = m_way.scrollPosition();
        probe.reset();
        Stopwatch watch;
        QTest::keyClick(from, Qt::Key_Tab);
        const QWidget* editor = QApplication::focusWidget();
        const QRect next = layout.rowRect(row + 1).translated(-m_way.scrollPosition());
        if (m_way.scrollPosition() == before || !editor || editor == from
            || !next.contains(editor->mapTo(m_way.window(), editor->rect().center())))
            return fail(QStringLiteral("Tab from the check box of row %1 did not scroll to an "
                                       "editor on the next row")
                            .arg(row));
        if (!settle(probe, [&] { return probe.hasPainted(editor); }))
            return fail(QStringLiteral("the editor after Tab was not painted"));
        add(at(Figure::TabScrollStart, position), watch.wallMs(), watch.cpuMs());
        m_activeNumber = -1;
    }
    return true;
}

bool Runner::click(PaintProbe& probe, int row, int field, double* ms, double* repaintMs)
{
    QWidget* window = m_way.window();
    const QPoint pos = toWindow(m_way.layout().cellRect(row, field).center());
    probe.reset();
    Stopwatch watch;
    // Delivered to the widget under the point, as the window would deliver a real click.
    QWidget* target = window->childAt(pos);
    if (!target)
        target = window;
    sendClick(target, target->mapFrom(window, pos));
    ms[0] = watch.wallMs();
    ms[1] = watch.cpuMs();
    if (!hasEditorAt(pos))
        return fail(QStringLiteral("a click on field %1 of row %2 focused no editor there")
                        .arg(field)
                        .arg(row));
    const QWidget* editor = QApplication::focusWidget();
    if (!settle(probe, [&] { return probe.hasPainted(editor); }))
        return fail(QStringLiteral("the editor of row %1 was not painted").arg(row));
    repaintMs[0] = watch.wallMs();
    repaintMs[1] = watch.cpuMs();
    m_activeNumber = field == PanelLayout::Number ? row : -1;
    return true;
}

int Runner::sampleRow(int k, int salt, int avoid) const
{
    // The viewport shows the first column of rows, which is always full. Rows near its edges
    // are left out: moving the focus there scrolls the viewport in every way.
    const PanelLayout& layout = m_way.layout();
    const int firstLine = m_way.scrollPosition().y() / PanelLayout::RowHeight;
    const int shown = qMin(PanelLayout::ShownLines, layout.lines() - firstLine);
    const int margin = shown > 12 ? 4 : 0;
    const int usable = shown - 2 * margin;
    const int line = (salt * 11 + k * 7) % usable;
    const int row = layout.rowAt(0, firstLine + margin + line);
    if (row != avoid || usable < 2)
        return row;
    return layout.rowAt(0, firstLine + margin + (line + 1) % usable);
}

QPoint Runner::toWindow(const QPoint& panelPoint) const
{
    return panelPoint - m_way.scrollPosition();
}

bool Runner::hasEditorAt(const QPoint& windowPoint) const
{
    QWidget* window = m_way.window();
    const QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == window || editor->window() != window)
        return false;
    return QRect(editor->mapTo(window, QPoint()), editor->size()).contains(windowPoint);
}
