// Internal, not API: the private record of the container, shared by the painting, activation and
// navigation code.
#ifndef TESSEL_TESSELCONTAINER_P_H
#define TESSEL_TESSELCONTAINER_P_H

#include <tesselcontainer.h>

#include <memory>

class tesselContainer::Private
{
public:
    ushort tsCount = 0;
    ushort tsVisibleCount = 0;
    QList<tesselUnion*> unions;
    // The list's current item, -1 for none.
    int current = -1;
    QList<tesselUnion*> ownedUnions;
    QRect focusRect;
    // The record a root container made; it stays this container's even if it joins a tree.
    std::unique_ptr<ts_group_shared_attrs> ownRecord;
};

#endif
