#include "elements/tsefactory.h"

#include "elements/tselabel.h"

namespace ElementFactory {

tse* create(tessel* owner, int kind)
{
    switch (kind) {
    case tse::tsStaticText:
        return new tseStaticText(owner);
    case tse::tsLabel:
        return new tseLabel(owner);
    default:
        return nullptr;
    }
}

} // namespace ElementFactory
