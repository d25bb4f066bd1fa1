// SPDX-License-Identifier: BSD-3-Clause
#include "inputprobes.h"

#include <messageservice.h>

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

bool KeyCounter::eventFilter(QObject*, QEvent* event)
{
    // Only KeyPress events are counted; a release or any other event passes without a trace.
    if (event->type() == QEvent::KeyPress)
        keys.append(static_cast<QKeyEvent*>(event)->key());
    // False lets the event continue to the watched object, so counting does not change what it
    // does with the key.
    return false;
}

bool ParentKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A modifier sends a KeyPress of its own before the key it goes with, so Ctrl+A leaves the
    // single line parent(Ctrl+A).
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        break;
    default:
        m_log.add(QStringLiteral("parent(%1)").arg(QKeySequence(key->keyCombination()).toString()));
    }
    return false;
}

void recordMessageBoxes(QStringList& texts)
{
    // The handler keeps a reference to the list, so the list must outlive it.
    setMessageBoxHandler([&texts](const char* text) { texts.append(QString::fromLatin1(text)); });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxHandler({});
}

void enterRemoteControl(bool keysAllowed)
{
    MessageService::setInRemote(true);
    MessageService::setAllowedKeyPredicate([keysAllowed](QKeyEvent*) { return keysAllowed; });
}

void restoreLocalOperation()
{
    MessageService::setInRemote(false);
    MessageService::setRemoteUpdate(false);
    MessageService::setAllowedKeyPredicate({});
    setMessageBoxHandler({});
}

void press(Qt::Key key)
{
    // The cast selects the QWidget overload; a bare nullptr would fit the QWindow one as well.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}

QPoint indicatorOf(QRadioButton* button)
{
    QStyleOptionButton opt;
    // initFrom fills in only what all style options share, so the text is set separately.
    opt.initFrom(button);
    opt.text = button->text();
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, button).center();
}

void showFocused(QWidget& window, QWidget& widget)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus is requested only once the window is active, since hasFocus stays false in an inactive
    // window.
    widget.setFocus();
    QTRY_VERIFY(widget.hasFocus());
}
