// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: whether a container's controls stand top to bottom in list order, so that
// painting and hit-testing find the controls meeting a band of lines by a binary search over
// the list, asking tsGeometry() of a few controls only. Nothing is copied, so nothing goes stale
// when the host scrolls: rows placed by the scroll offset, parked at the edge of the 16-bit
// range while far out of view, keep their order.
#ifndef TESSEL_ROWORDER_H
#define TESSEL_ROWORDER_H

#include <QtCore/QList>

class tessel;

class RowOrder
{
public:
    // The list changed, or the host reported that its controls moved: the order is checked again
    // at the next walk.
    void invalidate() { m_state = State::Unknown; }
    // The list positions [*first, *end) of the controls that may meet the lines top to bottom.
    // False when the list is short, holds other unions than controls, or is not in order (a top
    // or a bottom edge above the one before it): then every control must be asked.
    bool range(const QList<tessel*>& controls, int top, int bottom, int* first, int* end);
    // True until the list changes or the host reports a move.
    bool holds() const { return m_state == State::Ordered; }

private:
    enum class State { Unknown, Ordered, Unordered };
    // Walks the whole list once.
    static bool inOrder(const QList<tessel*>& controls);

    State m_state = State::Unknown;
    // Where the next walk's check of a stretch of the list starts.
    int m_checkAt = 0;
};

#endif
