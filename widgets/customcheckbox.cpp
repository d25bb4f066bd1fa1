#include "widgets/customcheckbox.h"

#include "widgets/remoteguard.h"

#include <tessel.h>

#include <QtGui/QKeyEvent>

customCheckBox::customCheckBox(const QString& text, QWidget* parent, tessel* owner)
    : QCheckBox(text, parent), m_owner(owner)
{
    setObjectName(QStringLiteral("customCheckBox"));
    connect(this, &QAbstractButton::clicked, this, &customCheckBox::slotButtonPressed);
    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        setPalette(pal);
        // Painted over the element's image: the box erases what lies under it.
        setAutoFillBackground(true);
    }
}

customCheckBox::~customCheckBox() = default;

tessel* customCheckBox::owner() const
{
    return m_owner;
}

void customCheckBox::slotButtonPressed()
{
    if (m_busy)
        return;
    if (RemoteGuard::refuseAction()) {
        // The toolkit has already toggled the box.
        setChecked(!isChecked());
        return;
    }
    m_busy = true;
    Q_EMIT activated(isChecked() ? 1 : 0);
    m_busy = false;
}

void customCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event), [&] { QAbstractButton::keyPressEvent(event); }))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        animateClick();
    // Space keeps the toolkit's press-and-release click.
    QAbstractButton::keyPressEvent(event);
}
