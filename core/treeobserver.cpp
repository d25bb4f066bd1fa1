// SPDX-License-Identifier: BSD-3-Clause
#include "core/treeobserver.h"

TreeObserver* TreeObserver::s_observer = nullptr;

TreeObserver::~TreeObserver()
{
    // An observer that was already replaced must not unsubscribe its successor when it goes.
    if (s_observer == this)
        s_observer = nullptr;
}

void TreeObserver::subscribe(TreeObserver* observer)
{
    s_observer = observer;
}
