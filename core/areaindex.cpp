// SPDX-License-Identifier: BSD-3-Clause
#include "core/areaindex.h"

#include <algorithm>
#include <limits>

// Finds the areas that meet a rectangle by sorting them by top edge and keeping a running maximum
// of their bottom edges. An index is made by begin, add for each area and then finish; query
// relies on the order and the maxima that finish sets up.
void AreaIndex::clear()
{
    m_entries = {};
    m_reach = {};
}

void AreaIndex::begin(int expected)
{
    m_entries.clear();
    m_entries.reserve(std::size_t(std::max(0, expected)));
}

void AreaIndex::add(int position, const ts_geometry& g)
{
    if (g.width > 0 && g.height > 0)
        m_entries.push_back(Entry {g, position});
}

void AreaIndex::finish()
{
    const auto byTop = [](const Entry& a, const Entry& b) { return a.g.y < b.g.y; };
    // Rows are usually added from the top down: then there is nothing to sort.
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byTop))
        std::stable_sort(m_entries.begin(), m_entries.end(), byTop);
    m_entries.shrink_to_fit();
    m_reach.resize(m_entries.size());
    int reach = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const ts_geometry& g = m_entries[i].g;
        // Bottoms are inclusive, as in QRect: top 20 and height 10 end at 29.
        reach = std::max(reach, g.y + g.height - 1);
        m_reach[i] = reach;
    }
}

void AreaIndex::query(const QRect& r, std::vector<Hit>& out) const
{
    out.clear();
    if (r.isEmpty())
        return;
    const int bottom = r.bottom();
    // Entries from here on start below the rectangle and cannot meet it.
    auto end = std::upper_bound(m_entries.begin(), m_entries.end(), bottom,
        [](int y, const Entry& e) { return y < e.g.y; });
    for (std::size_t i = std::size_t(end - m_entries.begin()); i-- > 0;) {
        // Areas 0 to 99 and 20 to 29 both have reach 99, so a query from 50 to 60 passes over the
        // second and still finds the first.
        if (m_reach[i] < r.top())
            break;
        const ts_geometry& g = m_entries[i].g;
        const QRect area(g.x, g.y, g.width, g.height);
        if (area.intersects(r))
            out.push_back(Hit {m_entries[i].position, area});
    }
    std::sort(
        out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.position < b.position; });
}
