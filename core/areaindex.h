// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the controls' areas of one container, ordered by their top edge, so that
// the controls meeting a rectangle are found without visiting the others.
#ifndef TESSEL_AREAINDEX_H
#define TESSEL_AREAINDEX_H

#include <tessel.h>

#include <QtCore/QRect>

#include <vector>

class AreaIndex
{
public:
    struct Hit
    {
        int position;
        QRect area;
    };

    void clear();
    // Starts a new index; add() the areas, then finish().
    void begin(int expected);
    // Empty areas meet nothing and are left out.
    void add(int position, const ts_geometry& g);
    void finish();
    // The controls whose area meets r, in list order.
    void query(const QRect& r, std::vector<Hit>& out) const;

private:
    struct Entry
    {
        ts_geometry g;
        int position;
    };
    std::vector<Entry> m_entries;
    // The furthest bottom edge among the entries up to each one: the walk back from the
    // rectangle's bottom stops where no earlier area reaches down into it.
    std::vector<int> m_reach;
};

#endif
