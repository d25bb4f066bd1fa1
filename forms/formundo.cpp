// SPDX-License-Identifier: BSD-3-Clause
// Undo and redo of a form panel's values. Every step records the values before and after; the
// panel replays them as the user's, without asking the host's check again (they were accepted
// once). Under remote operation a step is refused however it is asked for, and the stack's
// index is put back, so that the stack and the values stay in step.
#include "formpanel_p.h"

#include <messageservice.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QUndoStack>

#include <QtWidgets/QLineEdit>
#include <utility>

namespace tesselforms {

namespace {

class ValueCommand : public QUndoCommand
{
public:
    ValueCommand(FormPanelPrivate* panel, const QString& text,
        std::vector<FormPanelPrivate::Change> changes, int mergeSerial)
        : QUndoCommand(text), m_panel(panel), m_changes(std::move(changes)), m_serial(mergeSerial)
    { }

    // Digit steps on one field while it stays active merge into one step.
    int id() const override { return m_serial >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ValueCommand*>(other);
        if (next->m_serial != m_serial || m_changes.size() != 1 || next->m_changes.size() != 1
            || next->m_changes.front().field != m_changes.front().field)
            return false;
        m_changes.front().after = next->m_changes.front().after;
        return true;
    }
    void undo() override { m_panel->replay(m_changes, true); }
    void redo() override
    {
        // Pushed after the change was made.
        if (m_pushed)
            m_panel->replay(m_changes, false);
        m_pushed = true;
    }

private:
    FormPanelPrivate* const m_panel;
    std::vector<FormPanelPrivate::Change> m_changes;
    const int m_serial;
    bool m_pushed = false;
};

} // namespace

void FormPanelPrivate::makeUndoStack()
{
    undo = new QUndoStack(q);
    QObject::connect(
        undo, &QUndoStack::indexChanged, q, [this](int index) { indexChanged(index); });
}

void FormPanelPrivate::pushChanges(const QString& text, std::vector<Change> changes, bool digitStep)
{
    // What the host changes while a step is replayed belongs to that step.
    if (!undo || changes.empty() || replaying)
        return;
    // A load or a reset that the host starts inside another is part of the outer step.
    if (collecting) {
        collecting->insert(collecting->end(), changes.begin(), changes.end());
        return;
    }
    undo->push(new ValueCommand(this, text, std::move(changes), digitStep ? activationSerial : -1));
}

void FormPanelPrivate::replay(const std::vector<Change>& changes, bool undoing)
{
    if (restoringIndex || dying)
        return;
    if (MessageService::isInRemote()) {
        undoRefused(undoing ? 1 : -1, changes);
        return;
    }
    const QPointer<FormPanel> alive(q);
    replaying = true;
    // Cleared unless the step's signals deleted the panel.
    const auto done = qScopeGuard([&] {
        if (alive)
            replaying = false;
    });
    const auto step = [&](const Change& c) {
        apply(c.field, undoing ? c.before : c.after, Source::Replay);
        return bool(alive);
    };
    if (undoing) {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            if (!step(*it))
                return;
        }
    } else {
        for (const Change& c : changes) {
            if (!step(c))
                return;
        }
    }
}

void FormPanelPrivate::undoRefused(int direction, const std::vector<Change>& changes)
{
    // A move over several steps refuses each; the first one names the refusal.
    if (refusedDirection != 0)
        return;
    refusedDirection = direction;
    refusedKey = changes.empty() ? QString() : changes.front().field->key();
}

void FormPanelPrivate::indexChanged(int index)
{
    if (restoringIndex)
        return;
    if (refusedDirection == 0) {
        shownIndex = index;
        return;
    }
    // The stack has moved over steps it was refused: it moves back over them without touching
    // the values, from inside its own move, so that the index is back when the call returns.
    const int direction = std::exchange(refusedDirection, 0);
    const QString key = std::exchange(refusedKey, QString());
    restoringIndex = true;
    undo->setIndex(shownIndex);
    restoringIndex = false;
    const QString message = direction > 0 ? FormPanel::tr("Undo: refused under remote control")
                                          : FormPanel::tr("Redo: refused under remote control");
    error = message;
    tellRefusal(nullptr, key, message, Notice::Cause::Remote);
}

bool FormPanelPrivate::undoKey(QObject* watched, QKeyEvent* event)
{
    // Every binding of undo and redo takes a modifier; the platform's list of them is looked up
    // only for keys that might be one.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QKeyCombination key = event->keyCombination();
    const bool undoing = event->matches(QKeySequence::Undo);
    const bool redoing = !undoing
        && (event->matches(QKeySequence::Redo) || key == QKeyCombination(Qt::CTRL, Qt::Key_Y)
            || key == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z));
    if (!undo || (!undoing && !redoing))
        return false;
    // A live editor undoes its own typing first.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (undoing ? edit->isUndoAvailable() : edit->isRedoAvailable())
            return false;
    }
    if (MessageService::isInRemote()) {
        const QString message = undoing ? FormPanel::tr("Undo: refused under remote control")
                                        : FormPanel::tr("Redo: refused under remote control");
        error = message;
        tellRefusal(nullptr, active ? active->key() : QString(), message, Notice::Cause::Remote);
        return true;
    }
    if (undoing)
        undo->undo();
    else
        undo->redo();
    return true;
}

} // namespace tesselforms
