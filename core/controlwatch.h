// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: tells whether a control survived a call into the host.
#ifndef TESSEL_CONTROLWATCH_H
#define TESSEL_CONTROLWATCH_H

class tessel;

// While it exists, the watch learns of its control's destruction. A QPointer would do the same,
// but it ties a block to the control for the control's whole life, which for the thousands of
// controls that join a panel is a share of what a field costs. GUI thread only, and only as a
// local variable: watches end in the reverse order of their start.
class ControlWatch
{
public:
    explicit ControlWatch(tessel* t);
    ~ControlWatch();
    ControlWatch(const ControlWatch&) = delete;
    ControlWatch& operator=(const ControlWatch&) = delete;

    // Null once the control's destruction has begun.
    tessel* control() const { return m_control; }
    explicit operator bool() const { return m_control != nullptr; }

    // Called by the control's destructor.
    static void destroyed(const tessel* t);

private:
    tessel* m_control;
    ControlWatch* m_outer;
};

#endif
