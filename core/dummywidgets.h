// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: lifetime of the hidden painting widgets of the element kinds.
#ifndef TESSEL_DUMMYWIDGETS_H
#define TESSEL_DUMMYWIDGETS_H

class QWidget;

namespace DummyWidgets {

// Prepares a parentless painting widget (never shown, never a window on screen) and appends it
// to g_dummyWidgets. It leaves the list when it is destroyed, and it is destroyed when the
// application object goes away at the latest, so that no widget outlives the application. Kinds
// keep it in a QPointer and make a new one when theirs is gone.
void adopt(QWidget* widget);

} // namespace DummyWidgets

#endif
