// Internal, not API: the private record of the composite control, shared with the enumeration
// code of the choice elements.
#ifndef TESSEL_TESSEL_P_H
#define TESSEL_TESSEL_P_H

#include <tessel.h>

#include <memory>
#include <vector>

class tessel::Private
{
public:
    bool enabled = false;
    bool visible = false;
    bool autoConnect = true;
    ushort nextNumber = 0;
    tse* current = nullptr;
    // Indexed by element number: numbers are dense and only appended or cleared all at once.
    std::vector<std::unique_ptr<tse>> elements;
    int enumFirst = -1;
    QByteArrayList* enumStrList = nullptr;
    // The container that deletes the control, if any.
    tesselContainer* ownedBy = nullptr;
};

#endif
