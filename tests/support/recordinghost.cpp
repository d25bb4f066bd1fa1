// SPDX-License-Identifier: BSD-3-Clause
#include "recordinghost.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

void flushPaints()
{
    // The null receiver means every object with a pending UpdateRequest; posted events of other
    // types stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

int liveFrames(QWidget& panel)
{
    // A frame passed to deleteLater remains a child of the panel until its DeferredDelete event is
    // delivered, so this has to run before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(panel.findChildren<QFrame*>(QStringLiteral("tse-QFrame")).size());
}

QString where(const RecordingLog& log, const tesselContainer& c)
{
    const ts_group_shared_attrs* a = c.groupSharedAttrs();
    // A container without shared attributes and one whose activation state is 0 both read as "-".
    if (!a || a->activationState == 0)
        return QStringLiteral("-");
    // The element takes precedence: with A.1 active the answer is "A.1", and with no active
    // element it is the control's name, "A".
    return a->activeTse ? log.name(a->activeTse) : log.name(a->activeTessel);
}

RecordingControl* addRow(RecordingLog& log, tesselContainer& c, const QString& name, int y,
    int kind, int count, bool group)
{
    // The width follows from the count: three elements give a control 300 wide with cells at x 0,
    // 100 and 200.
    auto* t = new RecordingControl(log, name, 0, y, 100 * count, 30);
    for (int i = 0; i < count; ++i) {
        tse* e = t->add(kind, 100 * i, 0, 100, 30);
        if (!e) {
            // The control has not been handed to the container yet, so it is still owned here, and
            // deleting it leaves the container untouched.
            delete t;
            return nullptr;
        }
        e->setGroup(group);
    }
    t->showControl();
    c.addTSU(t, true);
    return t;
}

QStringList RecordingLog::filtered(const QStringList& prefixes) const
{
    QStringList out;
    for (const QString& line : lines) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix)) {
                out.append(line);
                // Stops at the first match, so that a line fitting two prefixes, such as
                // "tsUpdate" and "tsUpdate(A", is listed once.
                break;
            }
        }
    }
    return out;
}

QString RecordingLog::name(const void* object) const
{
    if (!object)
        return QStringLiteral("-");
    // "?" marks an object that was never registered. The pointer serves only as a key and is not
    // dereferenced, so the name of a destroyed object can still be looked up.
    return names.value(object, QStringLiteral("?"));
}

RecordingControl::RecordingControl(RecordingLog& log, const QString& name, int x, int y, int width,
    int height, ushort border, bool autoConnect)
    : tessel(autoConnect)
    , m_log(log)
    , m_geometry {short(x), short(y), ushort(width), ushort(height)}
    , m_border(border)
{
    // The name has to be registered before add() runs, because add() builds the element names from
    // it.
    m_log.setName(this, name);
    m_colors[0] = QColor(Qt::gray);
    m_colors[1] = QColor(Qt::blue);
    m_colors[2] = QColor(Qt::red);
    m_colors[3] = QColor(Qt::green);
    // The sign always takes one column, so 12.5 becomes " 12.5" and -12.5 becomes "-12.5". The
    // minus comes from the %c, which is why the number itself is printed without its sign.
    formatter = [](QString& text, double value) {
        text = QString::asprintf("%c%.1f", value < 0 ? '-' : ' ', value < 0 ? -value : value);
    };
}

RecordingControl::~RecordingControl() = default;

tse* RecordingControl::add(int kind, int x, int y, int width, int height)
{
    ushort number = 0;
    tse* e = tseCreate(tse::tsetype(kind), number);
    if (!e)
        return nullptr;
    e->setGeometry(short(x), short(y), ushort(width), ushort(height));
    // The second element of control A is thus logged as "A.1" when tseCreate numbers it 1.
    m_log.setName(e, m_log.name(this) + QLatin1Char('.') + QString::number(number));
    return e;
}

void RecordingControl::setArea(int x, int y, int width, int height)
{
    m_geometry = ts_geometry {short(x), short(y), ushort(width), ushort(height)};
}

void RecordingControl::tseActivated(tse* element, tesselContainer::te_ActivationType type)
{
    m_log.add(QStringLiteral("tseActivated(%1,%2,%3)")
                  .arg(m_log.name(this), m_log.name(element))
                  .arg(int(type)));
}

const ts_geometry& RecordingControl::tsGeometry()
{
    return m_geometry;
}

ushort RecordingControl::borderWidth()
{
    return m_border;
}

const QColor& RecordingControl::inputModeColor(tse::te_inputmode mode)
{
    // The mask keeps the index inside the four colours: mode 5 reads colour 1. setModeColor masks
    // in the same way, so both reach the same entry.
    return m_colors[int(mode) & 3];
}

void RecordingControl::ctlEvtEscapePressed(QLineEdit*)
{
    m_log.add(QStringLiteral("ctlEvtEscapePressed(%1)").arg(m_log.name(this)));
}

void RecordingControl::formatValue(QString& text, double value)
{
    // Logged before the formatter runs, so the line shows the text as it came in. Seventeen
    // significant digits identify a double exactly: 0.1 appears as 0.10000000000000001. Passing
    // the three strings in one arg call keeps a "%1" inside the text from being taken for a place
    // marker.
    m_log.add(QStringLiteral("formatValue(%1,%2,%3)")
                  .arg(m_log.name(this), text, QString::number(value, 'g', 17)));
    if (formatter)
        formatter(text, value);
}

void RecordingControl::drawFocus(QPainter*, int focusStyle)
{
    m_log.add(QStringLiteral("drawFocus(%1,%2)").arg(m_log.name(this)).arg(focusStyle));
}

void RecordingControl::ctlEvtInt(int value)
{
    // The line is added before the callback, so whatever the callback sets off appears after it in
    // the log. The other two callbacks below keep the same order.
    m_log.add(QStringLiteral("ctlEvtInt(%1,%2)").arg(m_log.name(this)).arg(value));
    if (onInt)
        onInt(value);
}

void RecordingControl::ctlEvtReturnPressed()
{
    m_log.add(QStringLiteral("ctlEvtReturnPressed(%1)").arg(m_log.name(this)));
    if (onReturnPressed)
        onReturnPressed();
}

void RecordingControl::ctlEvtTextChanged(const QString& value)
{
    m_log.add(QStringLiteral("ctlEvtTextChanged(%1,%2)").arg(m_log.name(this), value));
    if (onTextChanged)
        onTextChanged(value);
}

RecordingContainer::RecordingContainer(
    RecordingLog& log, const QString& name, tesselContainer* parent, QWidget* panel)
    : tesselContainer(parent), m_log(log), m_panel(panel)
{
    m_log.setName(this, name);
}

RecordingContainer::~RecordingContainer() = default;

void RecordingContainer::tsUpdate(tessel* ts, int reason)
{
    m_log.add(QStringLiteral("tsUpdate(%1,%2)").arg(m_log.name(ts)).arg(reason));
    // Reason 0 draws just this control, and does nothing if it is hidden. Any other reason
    // schedules the whole panel, whose controls are then painted from its paint event; without a
    // panel widget nothing happens.
    if (reason == 0 && ts->isVisible())
        drawTessel(ts);
    else if (reason != 0 && m_panel)
        m_panel->update();
}

void RecordingContainer::groupSelected()
{
    m_log.add(QStringLiteral("groupSelected(%1)").arg(m_log.name(this)));
}

QWidget* RecordingContainer::panelWidget()
{
    return m_panel;
}

bool RecordingContainer::tabWrapAround(bool forward)
{
    // The question is logged first and then answered from a public field, so a test steers the
    // navigation by setting wrapAround; toParent and intoContainers work alike.
    m_log.add(QStringLiteral("tabWrapAround(%1,%2)").arg(m_log.name(this)).arg(int(forward)));
    return wrapAround;
}

bool RecordingContainer::tabToParent()
{
    m_log.add(QStringLiteral("tabToParent(%1)").arg(m_log.name(this)));
    return toParent;
}

bool RecordingContainer::tabIntoContainers()
{
    m_log.add(QStringLiteral("tabIntoContainers(%1)").arg(m_log.name(this)));
    return intoContainers;
}

void RecordingContainer::activationChanged(tessel* ts, tse* element, te_ActivationType type)
{
    m_log.add(QStringLiteral("activationChanged(%1,%2,%3)")
                  .arg(m_log.name(ts), m_log.name(element))
                  .arg(int(type)));
}

void RecordingContainer::ensureVisible(int x, int y, int xmargin, int ymargin)
{
    m_log.add(QStringLiteral("ensureVisible(%1,%2,%3,%4,%5)")
                  .arg(m_log.name(this))
                  .arg(x)
                  .arg(y)
                  .arg(xmargin)
                  .arg(ymargin));
}

void RecordingContainer::forwardPaint(QPaintEvent* e)
{
    paintEvent(e);
    // The container's own controls are painted before those of the nested ones, level by level
    // down the tree. The cast is unchecked, so nested may hold only RecordingContainer objects,
    // and no container may be reachable from itself.
    for (tesselContainer* c : qAsConst(nested))
        static_cast<RecordingContainer*>(c)->forwardPaint(e);
}

RecordingPanel::RecordingPanel(RecordingLog& log, const QString& name)
    : QWidget(nullptr), RecordingContainer(log, name, nullptr, this)
{
    resize(400, 300);
}

RecordingPanel::~RecordingPanel() = default;

void RecordingPanel::paintEvent(QPaintEvent* e)
{
    forwardPaint(e);
}
