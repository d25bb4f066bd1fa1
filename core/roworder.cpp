// SPDX-License-Identifier: BSD-3-Clause
#include "core/roworder.h"

#include <tessel.h>

#include <climits>

namespace {

// Below this, asking every control is as cheap as a search.
constexpr int shortList = 32;

} // namespace

bool RowOrder::check(const QList<tessel*>& controls, int* tallest)
{
    int previous = INT_MIN;
    int height = 0;
    for (tessel* t : controls) {
        if (!t)
            return false;
        const ts_geometry& g = t->tsGeometry();
        if (g.y < previous)
            return false;
        previous = g.y;
        height = qMax(height, int(g.height));
    }
    *tallest = height;
    return true;
}

bool RowOrder::range(const QList<tessel*>& controls, int top, int bottom, int* first, int* end)
{
    const int n = int(controls.size());
    if (n < shortList)
        return false;
    if (m_state == State::Unknown)
        m_state = check(controls, &m_tallest) ? State::Ordered : State::Unordered;
#ifndef NDEBUG
    // A host that moves its controls out of order or makes one taller without
    // tsGeometryChanged() would have rows left out of painting and hit-testing; debug builds
    // check the whole list every time.
    int tallest = 0;
    if (m_state == State::Ordered && !(check(controls, &tallest) && tallest <= m_tallest)) {
        qWarning("tessel: the controls of a container left their top-to-bottom order or grew "
                 "without tsGeometryChanged(); every control is asked instead");
        m_state = State::Unordered;
    }
#endif
    if (m_state != State::Ordered)
        return false;
    // The controls before the first whose top lies within the tallest height above the band
    // end above it; those from the first whose top is below the band start below it.
    // Every top probed is checked against the nearest ones probed before and after it in the
    // list: a control found out of order ends the search, and the whole list is checked again
    // at the next walk.
    const auto search = [&](int from, int y, int* at) {
        int lo = from;
        int hi = n;
        int low = INT_MIN;
        int high = INT_MAX;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const int t = controls.at(mid)->tsGeometry().y;
            if (t < low || t > high)
                return false;
            if (t < y) {
                lo = mid + 1;
                low = t;
            } else {
                hi = mid;
                high = t;
            }
        }
        *at = lo;
        return true;
    };
    if (!search(0, top - m_tallest + 1, first) || !search(*first, bottom + 1, end)) {
        invalidate();
        return false;
    }
    return true;
}
