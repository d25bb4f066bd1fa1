// SPDX-License-Identifier: BSD-3-Clause
// RemoteIndicator: a panel's remote annunciator ("REM", "RWL", nothing in Local) and its Local
// key, a button and an optional shortcut that return the instrument to Local from Remote. The
// Local key is not behind the remote lock; under lockout it does nothing.
#ifndef TESSEL_REMOTE_REMOTEINDICATOR_H
#define TESSEL_REMOTE_REMOTEINDICATOR_H

#include <tessel/tesselremote_export.h>

#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

#include <memory>

class QAbstractButton;
class QLabel;

namespace tesselremote {

class ScpiInstrument;
class RemoteIndicatorPrivate;

class TESSELREMOTE_EXPORT RemoteIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit RemoteIndicator(ScpiInstrument* instrument, QWidget* parent = nullptr);
    ~RemoteIndicator() override;

    // A shortcut of the indicator's window that presses the Local key; none by default.
    void setLocalShortcut(const QKeySequence& keys);
    QKeySequence localShortcut() const;

    QLabel* annunciator() const;
    QAbstractButton* localKey() const;

private:
    Q_DISABLE_COPY(RemoteIndicator)
    std::unique_ptr<RemoteIndicatorPrivate> const d;
};

} // namespace tesselremote

#endif
