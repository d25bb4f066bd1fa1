// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: how a composite control makes the element of a kind code. The element kinds
// live above the object model; they register their maker when the library is loaded.
#ifndef TESSEL_ELEMENTMAKER_H
#define TESSEL_ELEMENTMAKER_H

class tessel;
class tse;

namespace ElementMaker {

using Make = tse* (*)(tessel* owner, int kind);
void registerMaker(Make make);
// Null for a refused kind code.
tse* make(tessel* owner, int kind);

} // namespace ElementMaker

#endif
