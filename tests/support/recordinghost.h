// SPDX-License-Identifier: BSD-3-Clause
// A host for the tests: a panel widget with its root container, nested containers and composite
// controls that record every hook call, in order, into one shared log.
//
// Log lines name controls by their name and elements as "<control>.<number>", for example
//   ctlEvtInt(A,-1)  activationChanged(A,A.0,4)  tseActivated(A,A.1,2)  tsUpdate(A,0)
//   drawFocus(A,0)   groupSelected(root)  ensureVisible(root,10,20,5,5)
//   ctlEvtTextChanged(A, 12.5)  ctlEvtReturnPressed(A)  ctlEvtEscapePressed(A)
//   formatValue(A, 10.5,13.5)  tabWrapAround(root,1)  tabToParent(inner)  tabIntoContainers(root)
// A null element or control is written as "-".
#ifndef TESSEL_TESTS_RECORDINGHOST_H
#define TESSEL_TESTS_RECORDINGHOST_H

#include <tessel.h>
#include <tesselcontainer.h>

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

// Delivers the paints that updates have scheduled: the library repaints outside paint events by
// scheduling the area, so what a repaint tells the host arrives here, after the operation.
void flushPaints();

class RecordingControl;
class RecordingLog;

// The activation frames alive under the panel, once deferred deletions have run.
int liveFrames(QWidget& panel);
// Where navigation stands in the tree: the active element, the control of a group selected as a
// whole, or "-" when nothing is active.
QString where(const RecordingLog& log, const tesselContainer& c);
// A shown control of count elements of one kind, 100 x 30 pixels each side by side, at height y,
// added to the container as owned; null, with nothing added, when the kind is refused.
RecordingControl* addRow(RecordingLog& log, tesselContainer& c, const QString& name, int y,
    int kind, int count, bool group);

class RecordingLog
{
public:
    void add(const QString& line) { lines.append(line); }
    void clear() { lines.clear(); }
    // The lines that start with one of the prefixes, in order.
    QStringList filtered(const QStringList& prefixes) const;
    QString name(const void* object) const;
    void setName(const void* object, const QString& name) { names.insert(object, name); }

    QStringList lines;
    QHash<const void*, QString> names;
};

class RecordingControl : public tessel
{
    Q_OBJECT
public:
    RecordingControl(RecordingLog& log, const QString& name, int x, int y, int width, int height,
        ushort border = 2, bool autoConnect = true);
    ~RecordingControl() override;

    // Creates an element of the kind with the cell (x, y, width, height) in control
    // coordinates and registers its name; returns null for a refused kind.
    tse* add(int kind, int x, int y, int width, int height);
    // Enabled and visible in one call, as hosts usually do.
    void showControl()
    {
        setEnabled(true);
        setVisible(true);
    }

    void setArea(int x, int y, int width, int height);
    void setBorder(ushort border) { m_border = border; }
    void setModeColor(int mode, const QColor& color) { m_colors[mode & 3] = color; }

    // What formatValue writes: by default the value with the sign column and one decimal.
    std::function<void(QString&, double)> formatter;
    // Called from ctlEvtInt after it is logged, for hosts that answer with element setters.
    std::function<void(int)> onInt;
    std::function<void(const QString&)> onTextChanged;
    std::function<void()> onReturnPressed;

    void tseActivated(tse* element, tesselContainer::te_ActivationType type) override;
    const ts_geometry& tsGeometry() override;
    ushort borderWidth() override;
    const QColor& inputModeColor(tse::te_inputmode mode) override;
    void ctlEvtEscapePressed(QLineEdit* edit) override;
    void formatValue(QString& text, double value) override;
    void drawFocus(QPainter* painter, int focusStyle) override;

public Q_SLOTS:
    void ctlEvtInt(int value) override;
    void ctlEvtReturnPressed() override;
    void ctlEvtTextChanged(const QString& value) override;

private:
    RecordingLog& m_log;
    ts_geometry m_geometry;
    ushort m_border;
    QColor m_colors[4];
};

// A container that shares a panel widget given to it (nested containers of a panel).
class RecordingContainer : public tesselContainer
{
public:
    RecordingContainer(
        RecordingLog& log, const QString& name, tesselContainer* parent, QWidget* panel);
    ~RecordingContainer() override;

    bool wrapAround = false;
    bool toParent = true;
    bool intoContainers = true;
    // Nested containers whose paint events this container forwards (same panel widget).
    QList<tesselContainer*> nested;

    void tsUpdate(tessel* ts, int reason) override;
    void groupSelected() override;
    QWidget* panelWidget() override;
    bool tabWrapAround(bool forward) override;
    bool tabToParent() override;
    bool tabIntoContainers() override;
    void activationChanged(tessel* ts, tse* element, te_ActivationType type) override;
    void ensureVisible(int x, int y, int xmargin, int ymargin) override;

    // Protected operations of the container, opened for the tests.
    using tesselContainer::activateCurrentGroupWidget;
    using tesselContainer::createWidget;
    using tesselContainer::deleteWidget;
    using tesselContainer::drawTessel;
    using tesselContainer::eventFilter;
    using tesselContainer::focusRect;
    using tesselContainer::paintEvent;
    using tesselContainer::tsCount;
    using tesselContainer::tsuBorder;
    using tesselContainer::tsuCount;
    using tesselContainer::tsuCurrent;
    using tesselContainer::tsuFind;
    using tesselContainer::tsuRemove;
    using tesselContainer::tsuSelect;
    using tesselContainer::tsuTab;
    using tesselContainer::tsVisibleCount;
    using tesselContainer::widgetTab;

    // Paints the container's controls and those of its nested containers (what a host's paint
    // handler does).
    void forwardPaint(QPaintEvent* e);

protected:
    RecordingLog& m_log;
    QWidget* m_panel;
};

// The root of a panel tree on its own widget, 400 x 300 by default.
class RecordingPanel : public QWidget, public RecordingContainer
{
    Q_OBJECT
public:
    explicit RecordingPanel(RecordingLog& log, const QString& name = QStringLiteral("root"));
    ~RecordingPanel() override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

#endif
