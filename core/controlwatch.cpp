// SPDX-License-Identifier: BSD-3-Clause
#include "core/controlwatch.h"

namespace {

// The innermost watch; watches nest as calls into the host do.
ControlWatch* watches = nullptr;

} // namespace

ControlWatch::ControlWatch(tessel* t) : m_control(t), m_outer(watches)
{
    watches = this;
}

ControlWatch::~ControlWatch()
{
    watches = m_outer;
}

void ControlWatch::destroyed(const tessel* t)
{
    for (ControlWatch* w = watches; w; w = w->m_outer) {
        if (w->m_control == t)
            w->m_control = nullptr;
    }
}
