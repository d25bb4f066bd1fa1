// SPDX-License-Identifier: BSD-3-Clause
// The maker of the element kinds, registered with the composite control when the library is
// loaded.
#include "core/elementmaker.h"
#include "elements/tsecheckbox.h"
#include "elements/tseenum.h"
#include "elements/tselabel.h"
#include "elements/tsenumedit.h"
#include "elements/tseradiobutton.h"
#include "elements/tseradiopair.h"
#include "elements/tsetextedit.h"
#include "elements/tsetoolbutton.h"

namespace {

// The element pools hand out blocks aligned for pointers.
template<typename... Kinds>
constexpr bool pointerAligned()
{
    // True only if no kind needs stricter alignment than a pointer: where pointers align to 8, one
    // kind aligned to 16 makes the whole fold false.
    return ((alignof(Kinds) <= alignof(void*)) && ...);
}
// A kind added to create belongs in this list too; one left out is not checked.
static_assert(pointerAligned<tseCheckBox, tseEnum, tseLabel, tseStaticText, tseNumEdit,
    tseRadioButton, tseRadioPair, tseTextEdit, tseToolButton, tseStateButton>());

tse* create(tessel* owner, int kind)
{
    switch (kind) {
    case tse::tsNumEditFloat:
        return new tseNumEdit(owner, true);
    case tse::tsNumEditInt:
        return new tseNumEdit(owner, false);
    case tse::tsEnum:
        return new tseEnum(owner, false);
    case tse::tsEnumField:
        return new tseEnum(owner, true);
    // Both codes give the same element, and the constructor is not told which one was asked for.
    case tse::tsTextEdit:
    case tse::tsTextEditAlt:
        return new tseTextEdit(owner);
    case tse::tsStaticText:
        return new tseStaticText(owner);
    case tse::tsLabel:
        return new tseLabel(owner);
    case tse::tsToolButton:
        return new tseToolButton(owner);
    case tse::tsRadioPair:
        return new tseRadioPair(owner);
    case tse::tsRadioButton:
        return new tseRadioButton(owner);
    case tse::tsCheckBox:
        return new tseCheckBox(owner);
    case tse::tsStateButton:
        return new tseStateButton(owner);
    // An unknown code allocates nothing, and the caller has to handle the null.
    default:
        return nullptr;
    }
}

// Nothing here reads the flag. Its initialiser calls the lambda at once, and that call registers
// create; without the variable the maker would stay unregistered.
[[maybe_unused]] const bool registered = [] {
    ElementMaker::registerMaker(&create);
    return true;
}();

} // namespace
