// SPDX-License-Identifier: BSD-3-Clause
#include "widgets/customcombobox.h"

#include "core/remoteguard.h"
#include "widgets/inputguard.h"

#include <tessel.h>
#include <tse.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>

namespace {

// The box kept ready: parentless and never shown until it is handed out.
QPointer<customComboBox> spareCombo;
bool sparePending = false;

void deleteSpare()
{
    delete spareCombo.data();
}

} // namespace

customListBox::customListBox(customComboBox* combo) : QListView(combo), m_combo(combo)
{
    setObjectName(QStringLiteral("customListBox"));
}

customListBox::~customListBox() = default;

bool customListBox::event(QEvent* e)
{
    // The toolkit would move the focus on Tab before the key handler sees it; here Tab steps
    // through the items.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QListView::event(e);
}

void customListBox::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QListView::keyPressEvent(event); }))
        return;

    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Up:
            stepCurrent(-1);
            return;
        case Qt::Key_Down:
        case Qt::Key_Tab:
            stepCurrent(1);
            return;
        case Qt::Key_Space:
            return;
        default:
            break;
        }
    } else if (event->modifiers() == Qt::ShiftModifier
        && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        stepCurrent(-1);
        return;
    }
    QListView::keyPressEvent(event);
}

void customListBox::hideEvent(QHideEvent* event)
{
    // The popup closes this way on every path: a choice, Escape, or a click outside it.
    if (m_combo)
        m_combo->listClosed();
    QListView::hideEvent(event);
}

void customListBox::stepCurrent(int step)
{
    const QAbstractItemModel* items = model();
    const int row = currentIndex().row() + step;
    if (!items || row < 0 || row >= items->rowCount(rootIndex()))
        return;
    setCurrentIndex(items->index(row, modelColumn(), rootIndex()));
}

customComboBox::customComboBox(QWidget* parent, tessel* owner)
    : QComboBox(parent), m_owner(owner), m_list(new customListBox(this))
{
    setObjectName(QStringLiteral("customComboBox"));
    setView(m_list);
    // After the toolkit's popup has put its own filters on the list.
    InputGuard::guardPopupList(m_list);
    connect(this, &QComboBox::activated, this, &customComboBox::slotItemSelected);
}

customComboBox* customComboBox::make(QWidget* parent, tessel* owner, bool keepSpare)
{
    customComboBox* combo = spareCombo;
    spareCombo = nullptr;
    if (combo) {
        combo->setParent(parent);
        combo->m_owner = owner;
    } else {
        combo = new customComboBox(parent, owner);
    }
    if (keepSpare)
        prepareSpare();
    return combo;
}

void customComboBox::retarget(tessel* owner)
{
    // A list left open closes for nobody: the old owner's element no longer has the box.
    m_owner = nullptr;
    if (m_list && m_list->isVisible())
        hidePopup();
    m_owner = owner;
    // The colour of a list closed for the old owner goes: the popup's frame shows the box's
    // foreground again, which the toolkit hands on, as a new box's does.
    m_closedColour = QColor();
    applyPopupColours();
}

void customComboBox::prepareSpare()
{
    if (spareCombo || sparePending || !QCoreApplication::instance())
        return;
    sparePending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        sparePending = false;
        if (spareCombo)
            return;
        static bool cleanupRegistered = false;
        if (!cleanupRegistered) {
            // Routines run when the application object goes, while widgets can still be deleted.
            qAddPostRoutine(deleteSpare);
            cleanupRegistered = true;
        }
        spareCombo = new customComboBox(nullptr, nullptr);
    });
}

customComboBox::~customComboBox()
{
    // An open popup closes while the box is taken apart; by then its element may be gone.
    if (m_list)
        m_list->m_combo = nullptr;
}

void customComboBox::showPopup()
{
    QFrame* frame = popupFrame();
    const int border = m_owner ? m_owner->borderWidth() : 0;
    if (m_owner && frame) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(border);
        applyPopupColours();
    }
    QComboBox::showPopup();
    // The toolkit opens no popup for a box without items.
    if (!m_owner || !frame || !frame->isVisible())
        return;
    // The new mode's colour comes from the host, which may delete the panel meanwhile.
    const QPointer<QFrame> alive(frame);
    if (tse* e = isActiveCombo() ? m_owner->activeTSE() : nullptr)
        e->setInputMode(tse::imSelectAll);
    if (!alive)
        return;
    frame->resize(width() + 2 * border, frame->height() + int(1.5 * border));
}

void customComboBox::slotItemSelected(int nItem)
{
    if (m_owner)
        m_owner->updateEnumSelect(ushort(nItem));
}

void customComboBox::mousePressEvent(QMouseEvent* event)
{
    if (RemoteGuard::refuseAction(this))
        return;
    QComboBox::mousePressEvent(event);
}

void customComboBox::wheelEvent(QWheelEvent* event)
{
    if (RemoteGuard::refuseAction(this))
        return;
    QComboBox::wheelEvent(event);
}

void customComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!RemoteGuard::ownKeyHandling(
            RemoteGuard::checkKey(event, this), [&] { QComboBox::keyPressEvent(event); }))
        return;

    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The value changes only in the open list.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasMinimisedAncestor())
            break;
        showPopup();
        if (m_owner)
            m_owner->ctlEvtInt(-2);
        return;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void customComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // The toolkit hands the box's palette to the popup on every change of it.
    if (event->type() == QEvent::PaletteChange)
        applyPopupColours();
}

bool customComboBox::isActiveCombo() const
{
    return m_owner && m_owner->activeCombo() == this;
}

bool customComboBox::hasMinimisedAncestor() const
{
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->isMinimized())
            return true;
    }
    return false;
}

void customComboBox::listClosed()
{
    if (!isActiveCombo())
        return;
    if (tse* e = m_owner->activeTSE())
        e->setInputMode(tse::imNormal);
    m_closedColour = QColor(m_owner->inputModeColor(tse::imNormal).rgb());
    applyPopupColours();
}

QFrame* customComboBox::popupFrame() const
{
    return m_list ? qobject_cast<QFrame*>(m_list->parentWidget()) : nullptr;
}

void customComboBox::applyPopupColours()
{
    QFrame* frame = popupFrame();
    if (!frame)
        return;
    QPalette pal = frame->palette();
    if (m_closedColour.isValid())
        pal.setColor(QPalette::WindowText, m_closedColour);
    // Green whenever the popup window is active, whatever colour closing the list left.
    pal.setColor(QPalette::Active, QPalette::WindowText, QColor(Qt::green));
    frame->setPalette(pal);
}
