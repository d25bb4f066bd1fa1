// SPDX-License-Identifier: BSD-3-Clause
#include "core/roworder.h"

#include <tessel.h>

#include <climits>

namespace {

// Below this, asking every control is as cheap as a search.
constexpr int shortList = 32;
// The controls checked again at every walk.
constexpr int stretch = 64;

// The lines a control covers; bottom is top - 1 for an empty one.
struct Band
{
    int top;
    int bottom;
};

Band bandOf(tessel* t)
{
    const ts_geometry& g = t->tsGeometry();
    return Band {g.y, g.y + int(g.height) - 1};
}

bool between(const Band& b, const Band& low, const Band& high)
{
    return b.top >= low.top && b.bottom >= low.bottom && b.top <= high.top
        && b.bottom <= high.bottom;
}

} // namespace

bool RowOrder::inOrder(const QList<tessel*>& controls)
{
    Band previous {INT_MIN, INT_MIN};
    for (tessel* t : controls) {
        if (!t)
            return false;
        const Band b = bandOf(t);
        if (b.top < previous.top || b.bottom < previous.bottom)
            return false;
        previous = b;
    }
    return true;
}

bool RowOrder::range(const QList<tessel*>& controls, int top, int bottom, int* first, int* end)
{
    const int n = int(controls.size());
    if (n < shortList)
        return false;
    if (m_state == State::Unknown)
        m_state = inOrder(controls) ? State::Ordered : State::Unordered;
#ifndef NDEBUG
    // A host that moves its controls out of order without tsGeometryChanged() would have rows
    // left out of painting and hit-testing; debug builds check the whole list every time.
    if (m_state == State::Ordered && !inOrder(controls)) {
        qWarning("tessel: the controls of a container left their top-to-bottom order without "
                 "tsGeometryChanged(); every control is asked instead");
        m_state = State::Unordered;
    }
#endif
    if (m_state != State::Ordered)
        return false;
    // A stretch of the list is checked again at every walk, so that a move out of order that
    // the host did not report is found within a few walks of a list of some thousand rows.
    if (m_checkAt >= n)
        m_checkAt = 0;
    const int stretchEnd = qMin(n, m_checkAt + stretch);
    Band previous = m_checkAt > 0 ? bandOf(controls.at(m_checkAt - 1)) : Band {INT_MIN, INT_MIN};
    for (; m_checkAt < stretchEnd; ++m_checkAt) {
        const Band b = bandOf(controls.at(m_checkAt));
        if (b.top < previous.top || b.bottom < previous.bottom) {
            m_state = State::Unordered;
            return false;
        }
        previous = b;
    }
    // Tops and bottoms never go up, so the controls that end above the band come first and
    // those that start below it last. Every band probed is checked against the nearest ones
    // probed before and after it in the list (low, high): a control found out of order ends the
    // search, and the whole list is checked again at the next walk.
    Band low {INT_MIN, INT_MIN};
    Band high {INT_MAX, INT_MAX};
    const auto search = [&](int lo, auto before) {
        int hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const Band b = bandOf(controls.at(mid));
            if (!between(b, low, high))
                return -1;
            if (before(b)) {
                lo = mid + 1;
                low = b;
            } else {
                hi = mid;
                high = b;
            }
        }
        return lo;
    };
    *first = search(0, [top](const Band& b) { return b.bottom < top; });
    // low now stands just before first, and every later control comes after it.
    high = Band {INT_MAX, INT_MAX};
    *end = *first < 0 ? -1 : search(*first, [bottom](const Band& b) { return b.top <= bottom; });
    if (*end < 0) {
        invalidate();
        return false;
    }
    return true;
}
