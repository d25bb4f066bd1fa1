// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: makes the element of a kind code for tessel::tseCreate.
#ifndef TESSEL_TSEFACTORY_H
#define TESSEL_TSEFACTORY_H

class tessel;
class tse;

namespace ElementFactory {

// Null for a refused kind code.
tse* create(tessel* owner, int kind);

} // namespace ElementFactory

#endif
