// SPDX-License-Identifier: BSD-3-Clause
// The demo's window: the settings panel with its scroll bar, a toolbar with the remote switch
// and the input-mode key, the host's notifications below the panel and the active field's
// help in the status line.
#ifndef TESSEL_DEMO_MAINWINDOW_H
#define TESSEL_DEMO_MAINWINDOW_H

#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>

namespace tesselremote {
class ScpiInstrument;
enum class RemoteState;
} // namespace tesselremote

class Panel;
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolBar;
struct RowContext;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the signal generator's panel on the context's model.
    explicit MainWindow(RowContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    Panel* panel() const { return m_panel; }
    // F2 (or Ctrl+M): the active numeric field's next input mode.
    QAction* inputModeAction() const { return m_inputMode; }
    QCheckBox* remoteSwitch() const { return m_remote; }
    // From here on the Remote switch shows the instrument's remote state and sets Remote or
    // Local (never leaving lockout), and the toolbar shows its annunciator and Local key
    // (Ctrl+L).
    void attachRemote(tesselremote::ScpiInstrument* instrument);
    // Ctrl+Q: ends the program.
    QAction* quitAction() const { return m_quit; }

    // The window as it is shown, with an open popup (a choice list) painted in.
    QImage capture();

private:
    Q_DISABLE_COPY(MainWindow)
    void setRemote(bool on);
    void showRemote(tesselremote::RemoteState state);
    void addNote(const QString& line);

    RowContext& m_context;
    Panel* m_panel;
    QCheckBox* m_remote;
    QToolBar* m_toolbar;
    tesselremote::ScpiInstrument* m_instrument = nullptr;
    QLabel* m_badge;
    QAction* m_inputMode;
    QAction* m_quit;
    QPlainTextEdit* m_notes;
};

#endif
