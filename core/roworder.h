// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: whether the tops of a container's controls never go up in list order, so that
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
    // False when the list is short, holds other unions than controls, or is not in order: then
    // every control must be asked. A control taller than the tallest one seen when the order was
    // checked may be missed: growing a control is a move that the host reports.
    bool range(const QList<tessel*>& controls, int top, int bottom, int* first, int* end);
    // True until the list changes or the host reports a move.
    bool holds() const { return m_state == State::Ordered; }

private:
    enum class State { Unknown, Ordered, Unordered };
    // Walks the whole list once: true when it holds only controls whose tops never go up, with
    // the tallest control's height.
    static bool check(const QList<tessel*>& controls, int* tallest);

    State m_state = State::Unknown;
    int m_tallest = 0;
};

#endif
