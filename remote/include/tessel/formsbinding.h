// SPDX-License-Identifier: BSD-3-Clause
// FormsBinding: the remote commands of a tessel::forms panel. Every field whose declaration
// names a SCPI header becomes a parameter of the instrument: numbers with their range, unit and
// resolution, choices by mnemonic, check boxes and switches as booleans, texts as strings,
// read-only values as queries. Remote sets change the panel as the host does (valueChanged,
// never valueEdited) after the checks a local entry gets.
#ifndef TESSEL_REMOTE_FORMSBINDING_H
#define TESSEL_REMOTE_FORMSBINDING_H

#include <tessel/tesselremote_export.h>

#include <tessel/formpanel.h>

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <functional>
#include <memory>

namespace tesselremote {

class ScpiInstrument;
class FormsBindingPrivate;

class TESSELREMOTE_EXPORT FormsBinding : public QObject
{
    Q_OBJECT

public:
    // Takes over the instrument's *RST, *SAV and *RCL.
    FormsBinding(
        tesselforms::FormPanel* panel, ScpiInstrument* instrument, QObject* parent = nullptr);
    ~FormsBinding() override;

    // Adds the commands of the declarations the panel was built from (their scpi member).
    // Fields without a header are left out. DEFault sets a field to its default
    // (FormPanel::defaultValue), and *RST resets the whole panel (resetAllToDefaults). False, with
    // problems() telling why, when a field cannot be bound; the other fields are bound.
    bool bind(const QList<tesselforms::FieldDeclaration>& declarations);
    // The same for the panel's JSON description (its rows' "scpi" members).
    bool bindDescription(const QByteArray& json);
    // Declares the description in the panel (FormPanel::addDescription) and binds it: the panel
    // and its commands in one call. False when the panel refuses it (its errorString() tells
    // why, nothing is bound) or a field cannot be bound (problems()).
    bool addDescription(const QByteArray& json);
    QStringList problems() const;

    // Asked for every remote value after the range check, as the panel asks it for local
    // entries; a host gives both the same check.
    void setEditCheck(tesselforms::FormPanel::EditCheck check);
    // *SAV n and *RCL n write and read settings-<n>.json in this folder; none by default.
    void setSettingsFolder(const QString& folder);
    QString settingsFolder() const;
    // Replaces what *RST does; empty restores the panel's defaults.
    void setResetHandler(std::function<void()> reset);

private:
    Q_DISABLE_COPY(FormsBinding)
    std::unique_ptr<FormsBindingPrivate> const d;
};

} // namespace tesselremote

#endif
