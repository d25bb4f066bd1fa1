// SPDX-License-Identifier: BSD-3-Clause
#include "mainwindow.h"

#include "notifications.h"
#include "panel.h"
#include "panelview.h"
#include "rows.h"
#include "signalgenerator.h"

#include <messageservice.h>
#include <tessel/remoteindicator.h>
#include <tessel/scpiinstrument.h>

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// Assembles the demo window around the panel and keeps its remote display in step with the
// instrument. Input arrives through the checkbox and the actions, while the panel's reports arrive
// as Notifications signals and end in the note pane and the status line. setRemote() passes a
// request on, to the attached instrument or, before attachRemote(), to MessageService;
// showRemote() then displays the resulting state. The context and the instrument are borrowed, not
// owned, and must outlive the window.
constexpr int NoteLines = 6;

} // namespace

MainWindow::MainWindow(RowContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_panel(new Panel(context, 2))
    , m_remote(new QCheckBox(tr("&Remote")))
    , m_badge(new QLabel)
    , m_inputMode(new QAction(tr("Input mode (F2)"), this))
    , m_quit(new QAction(tr("Quit"), this))
    , m_notes(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("MainWindow"));
    SignalGenerator::buildPanel(*m_panel);

    QToolBar* toolbar = addToolBar(tr("Instrument"));
    m_toolbar = toolbar;
    toolbar->setObjectName(QStringLiteral("InstrumentToolBar"));
    toolbar->setMovable(false);
    // The switch stands for the instrument's remote interface. Neither it nor the toolbar
    // takes the keyboard from the panel: Alt+R and F2 reach them from anywhere.
    m_remote->setFocusPolicy(Qt::NoFocus);
    m_remote->setToolTip(tr("Remote operation: the panel refuses local input (Alt+R)"));
    toolbar->addWidget(m_remote);
    m_badge->setObjectName(QStringLiteral("RemoteBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumWidth(72);
    toolbar->addWidget(m_badge);
    toolbar->addSeparator();
    m_inputMode->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_M)});
    m_inputMode->setToolTip(tr("Next input mode of the active numeric field (F2, Ctrl+M)"));
    toolbar->addAction(m_inputMode);
    // cycleInputMode() needs a live numeric field, so a click on this button must not draw the
    // focus away from it.
    if (QWidget* button = toolbar->widgetForAction(m_inputMode))
        button->setFocusPolicy(Qt::NoFocus);

    m_quit->setShortcut(QKeySequence::Quit);
    m_quit->setShortcutContext(Qt::ApplicationShortcut);
    // This action has no button, and a shortcut works only once its action belongs to a widget.
    addAction(m_quit);
    // Queued, so that slots connected directly to the same signal, such as main()'s screenshot on
    // quit, run while the window is still open.
    connect(m_quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PanelView(m_panel), 1);
    auto* caption = new QLabel(tr("Host notifications, newest last"));
    caption->setContentsMargins(Panel::Margin, 4, Panel::Margin, 2);
    caption->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(caption);
    m_notes->setObjectName(QStringLiteral("NotificationPane"));
    m_notes->setReadOnly(true);
    m_notes->setFocusPolicy(Qt::NoFocus);
    // The 501st line pushes out the first, so a long session does not grow the pane without end.
    m_notes->setMaximumBlockCount(500);
    m_notes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_notes->setFrameShape(QFrame::NoFrame);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(fixed.pointSizeF() * 0.9);
    m_notes->setFont(fixed);
    // Exactly NoteLines lines fit: with a line spacing of 15 and a document margin of 4, the
    // height is 6 * 15 + 2 * 4 = 98 pixels. There is no frame to add.
    m_notes->setFixedHeight(QFontMetrics(fixed).lineSpacing() * NoteLines
        + 2 * int(m_notes->document()->documentMargin()));
    layout->addWidget(m_notes);
    setCentralWidget(central);

    // The Panel constructor has already sent this hint, but before the connection below existed,
    // so it is shown here by hand.
    statusBar()->showMessage(Panel::idleHint());

    connect(&context.notes, &Notifications::added, this, &MainWindow::addNote);
    connect(&context.notes, &Notifications::hintChanged, statusBar(),
        [this](const QString& hint) { statusBar()->showMessage(hint); });
    connect(m_remote, &QCheckBox::toggled, this, &MainWindow::setRemote);
    connect(m_inputMode, &QAction::triggered, this, [this] {
        // On success the panel sends the new mode's hint itself; only a refusal needs a message
        // here.
        if (!m_panel->cycleInputMode())
            statusBar()->showMessage(tr("F2 switches the input mode of an active numeric field."));
    });
    // Comes last because it writes to the checkbox, the badge and the note pane. No instrument is
    // attached yet, so this takes over MessageService's current state.
    setRemote(MessageService::isInRemote());
}

MainWindow::~MainWindow()
{
    // The panel goes on reporting while the window closes around it; nobody here listens any
    // more.
    m_context.notes.disconnect(this);
    // The hint connection has the status bar as its receiver, so disconnecting this window does
    // not cover it.
    m_context.notes.disconnect(statusBar());
}

// grab() renders the window and its child widgets, but an open choice list is a top-level window
// of its own and has to be painted in afterwards.
QImage MainWindow::capture()
{
    QImage shot = grab().toImage();
    QPainter painter(&shot);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // Screen positions become window positions: with the window at (100, 80), a popup at (140,
        // 200) is drawn at (40, 120). What reaches beyond the window is cut off.
        if (w != this && w->isVisible() && w->windowType() == Qt::Popup)
            painter.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab());
    }
    return shot;
}

// Call it once: each call adds another indicator and another connection.
void MainWindow::attachRemote(tesselremote::ScpiInstrument* instrument)
{
    m_instrument = instrument;
    auto* indicator = new tesselremote::RemoteIndicator(instrument);
    indicator->setLocalShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    indicator->localKey()->setToolTip(tr("Return to local operation (Ctrl+L)"));
    // The toolbar holds the switch (0), the badge (1) and the separator (2), so the indicator
    // lands between badge and separator. Adding an item before them shifts this index.
    m_toolbar->insertWidget(m_toolbar->actions().value(2), indicator);
    connect(instrument, &tesselremote::ScpiInstrument::remoteStateChanged, this,
        &MainWindow::showRemote);
    // The signal reports later changes only, so the state at the time of attaching is displayed
    // here.
    showRemote(instrument->remoteState());
}

// Runs when the user toggles the switch, which by then already shows the new position.
void MainWindow::setRemote(bool on)
{
    using tesselremote::RemoteState;
    if (!m_instrument) {
        MessageService::setInRemote(on);
        showRemote(on ? RemoteState::Remote : RemoteState::Local);
        return;
    }
    // A click has just cleared the switch, so showRemote() checks it again before the note
    // explains why.
    if (m_instrument->remoteState() == RemoteState::RemoteWithLockout) {
        // Only the controller ends a lockout.
        showRemote(RemoteState::RemoteWithLockout);
        addNote(tr("host: remote with lockout: the switch cannot return to local"));
        return;
    }
    // Nothing is displayed here: the window follows when the instrument emits remoteStateChanged.
    m_instrument->setRemoteState(on ? RemoteState::Remote : RemoteState::Local);
}

// Display only: it changes neither the instrument nor MessageService. Both remote states check the
// switch and turn the badge red; only the texts tell them apart.
void MainWindow::showRemote(tesselremote::RemoteState state)
{
    using tesselremote::RemoteState;
    const bool on = state != RemoteState::Local;
    {
        // Without the blocker, setChecked() would emit toggled and call setRemote() again. A
        // lockout set by the controller would then add the note about a refused switch, though
        // nobody had touched it.
        const QSignalBlocker quiet(m_remote);
        m_remote->setChecked(on);
    }
    // The title carries the annunciator too, for whoever watches the window from outside.
    const QString base = tr("tessel demo: signal generator");
    setWindowTitle(state == RemoteState::RemoteWithLockout ? base + QStringLiteral(" [RWL]")
            : on                                           ? base + QStringLiteral(" [REM]")
                                                           : base);
    m_badge->setText(state == RemoteState::RemoteWithLockout ? tr("LOCKOUT")
            : on                                             ? tr("REMOTE")
                                                             : tr("LOCAL"));
    m_badge->setStyleSheet(on ? QStringLiteral("QLabel { background: #c5221f; color: white; "
                                               "font-weight: bold; border-radius: 3px; "
                                               "padding: 2px 8px; }")
                              : QStringLiteral("QLabel { background: #188038; color: white; "
                                               "font-weight: bold; border-radius: 3px; "
                                               "padding: 2px 8px; }"));
    addNote(on ? tr("host: MessageService::setInRemote(true): local input is refused")
               : tr("host: MessageService::setInRemote(false): local operation"));
}

// Also called directly for the window's own "host:" lines, which therefore do not pass through
// Notifications.
void MainWindow::addNote(const QString& line)
{
    m_notes->appendPlainText(line);
}
