// SPDX-License-Identifier: BSD-3-Clause
#include "widgets/customcheckbox.h"

#include "core/remoteguard.h"

#include <tessel.h>

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>

customCheckBox::customCheckBox(const QString& text, QWidget* parent, tessel* owner)
    : QCheckBox(text, parent), m_owner(owner)
{
    setObjectName(QStringLiteral("customCheckBox"));
    connect(this, &QAbstractButton::clicked, this, &customCheckBox::slotButtonPressed);
    takeBackground();
}

void customCheckBox::takeBackground()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
    setPalette(pal);
    // Painted over the element's image: the box erases what lies under it.
    setAutoFillBackground(true);
}

customCheckBox::~customCheckBox() = default;

tessel* customCheckBox::owner() const
{
    return m_owner;
}

void customCheckBox::retarget(tessel* owner)
{
    m_owner = owner;
    m_busy = false;
    takeBackground();
}

void customCheckBox::slotButtonPressed()
{
    if (m_busy)
        return;
    if (RemoteGuard::refuseAction(this)) {
        // The toolkit has already toggled the box.
        setChecked(!isChecked());
        return;
    }
    // The owner hears it through the signal, and may delete the panel and this box with it.
    const QPointer<customCheckBox> self(this);
    m_busy = true;
    Q_EMIT activated(isChecked() ? 1 : 0);
    if (self)
        m_busy = false;
}

void customCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QAbstractButton::keyPressEvent(event); }))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        animateClick();
    // Space keeps the toolkit's press-and-release click.
    QAbstractButton::keyPressEvent(event);
}
