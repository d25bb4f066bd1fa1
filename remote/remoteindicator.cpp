// SPDX-License-Identifier: BSD-3-Clause
#include <tessel/remoteindicator.h>
#include <tessel/scpiinstrument.h>

#include <QtCore/QPointer>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace tesselremote {

// Shows an instrument's remote state as a short label and offers a key back to Local. The
// instrument's remoteStateChanged signal drives show(), while the button and the optional shortcut
// both end in press(), which only asks the instrument. The display therefore changes when the
// instrument reports a new state, not when the key is pressed.
class RemoteIndicatorPrivate
{
public:
    void show(RemoteState state);
    void press();

    // Becomes null when the instrument is destroyed, which press() tests. The widgets below are
    // owned by the RemoteIndicator as their Qt parent.
    QPointer<ScpiInstrument> instrument;
    QLabel* annunciator = nullptr;
    QPushButton* local = nullptr;
    QShortcut* shortcut = nullptr;
};

void RemoteIndicatorPrivate::show(RemoteState state)
{
    switch (state) {
    case RemoteState::Local:
        annunciator->setText(QString());
        break;
    case RemoteState::Remote:
        annunciator->setText(QStringLiteral("REM"));
        break;
    case RemoteState::RemoteWithLockout:
        annunciator->setText(QStringLiteral("RWL"));
        break;
    }
    // The label is blank in Local, so assistive tools get "LOC" instead of an empty name.
    annunciator->setAccessibleName(
        annunciator->text().isEmpty() ? QStringLiteral("LOC") : annunciator->text());
    local->setEnabled(state != RemoteState::Local);
}

void RemoteIndicatorPrivate::press()
{
    if (instrument)
        instrument->pressLocalKey();
}

RemoteIndicator::RemoteIndicator(ScpiInstrument* instrument, QWidget* parent)
    : QWidget(parent), d(std::make_unique<RemoteIndicatorPrivate>())
{
    d->instrument = instrument;
    d->annunciator = new QLabel(this);
    d->annunciator->setObjectName(QStringLiteral("remoteAnnunciator"));
    // Wide enough for every state, so that the layout does not move when it changes.
    d->annunciator->setMinimumWidth(
        d->annunciator->fontMetrics().horizontalAdvance(QStringLiteral("RWL")) + 8);
    QFont bold = d->annunciator->font();
    bold.setBold(true);
    d->annunciator->setFont(bold);
    d->local = new QPushButton(QStringLiteral("Local"), this);
    d->local->setObjectName(QStringLiteral("localKey"));
    // Clicking the key leaves the keyboard focus where it was.
    d->local->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->annunciator);
    layout->addWidget(d->local);
    connect(d->local, &QPushButton::clicked, this, [this] { d->press(); });
    if (instrument) {
        connect(instrument, &ScpiInstrument::remoteStateChanged, this,
            [this](RemoteState state) { d->show(state); });
        // The signal reports later changes only, so the present state is shown here once.
        d->show(instrument->remoteState());
    } else {
        d->show(RemoteState::Local);
    }
}

RemoteIndicator::~RemoteIndicator() = default;

void RemoteIndicator::setLocalShortcut(const QKeySequence& keys)
{
    // Created and connected on the first call only; later calls just replace the key, so one press
    // never triggers press() twice.
    if (!d->shortcut) {
        d->shortcut = new QShortcut(this);
        d->shortcut->setContext(Qt::WindowShortcut);
        connect(d->shortcut, &QShortcut::activated, this, [this] { d->press(); });
    }
    d->shortcut->setKey(keys);
}

QKeySequence RemoteIndicator::localShortcut() const
{
    return d->shortcut ? d->shortcut->key() : QKeySequence();
}

QLabel* RemoteIndicator::annunciator() const
{
    return d->annunciator;
}

QAbstractButton* RemoteIndicator::localKey() const
{
    return d->local;
}

} // namespace tesselremote
