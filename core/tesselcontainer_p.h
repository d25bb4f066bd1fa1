// Internal, not API: the private record of the container, shared by the painting, activation and
// navigation code.
#ifndef TESSEL_TESSELCONTAINER_P_H
#define TESSEL_TESSELCONTAINER_P_H

#include <tesselcontainer.h>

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
    bool ownsRecord = false;
};

#endif
