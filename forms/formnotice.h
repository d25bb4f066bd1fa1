// SPDX-License-Identifier: BSD-3-Clause
// The panel's notice of a refused input: one line along the panel's bottom edge that names the
// field and says why, replaced by the next refusal and gone when its cause ends. It is the one
// owner of what the panel tells of refusals; the panel reports the transitions below.
#ifndef TESSEL_FORMS_FORMNOTICE_H
#define TESSEL_FORMS_FORMNOTICE_H

#include <QtWidgets/QLabel>

#include <functional>

namespace tesselforms {

class Field;

class Notice : public QLabel
{
public:
    // What ends a notice besides the activation leaving its field.
    enum class Cause {
        Remote, // remote operation: it ends when remote operation does
        Entry // the value entered: it ends when the field's value is set or restored
    };
    // How long it outlives its field's activation.
    enum class Span {
        Field, // until another field is activated
        NextField // told while its field was being left: until the activation moves once more
    };

    // shownChanged is called whenever the notice appears or goes, so that the panel can make
    // room for it.
    Notice(QWidget* panel, std::function<void()> shownChanged);

    // Shows the message about the field (null for the panel as a whole), in place of the one
    // before, and announces it to assistive technology.
    void tell(const Field* field, const QString& message, Cause cause, Span span);
    // Transitions that may end the notice.
    void remoteEnded();
    void valueSet(const Field* field);
    void activationMoved(const Field* active);
    void clear();

    bool isShown() const { return m_shown; }
    const Field* field() const { return m_field; }

private:
    Q_DISABLE_COPY(Notice)
    void setShown(bool on);

    std::function<void()> m_shownChanged;
    const Field* m_field = nullptr;
    Cause m_cause = Cause::Entry;
    Span m_span = Span::Field;
    bool m_shown = false;
};

} // namespace tesselforms

#endif
