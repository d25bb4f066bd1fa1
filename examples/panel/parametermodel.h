// SPDX-License-Identifier: BSD-3-Clause
// The demo's values: the host, not the library, owns every parameter of the instrument. The
// panel's elements show the model's texts by pointer and report what the user did; the rows
// decide and write the result here, and the model tells them when a value has changed.
#ifndef TESSEL_DEMO_PARAMETERMODEL_H
#define TESSEL_DEMO_PARAMETERMODEL_H

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class ParameterModel : public QObject
{
    Q_OBJECT
public:
    enum class Type { Real, Integer, Text, Choice, Switch };

    // Texts are in the instrument's 8-bit code set. The elements keep pointers into them, so a
    // parameter never moves in memory and its texts change only through the setters.
    struct Parameter
    {
        QByteArray key;
        QByteArray name;
        QByteArray unit;
        Type type = Type::Real;
        double minimum = 0;
        double maximum = 0;
        int decimals = 0;
        double value = 0;
        // Choice: the selected entry; Switch: 1 on, 0 off.
        int index = 0;
        // Choice: the entries; Switch: the captions of its widget (check box text, the pair's
        // two texts or a button caption).
        QByteArrayList entries;
        // Real, Integer: the value with sign column and fixed decimals, no unit; Text: the text.
        QByteArray text;
        bool readOnly = false;
    };

    explicit ParameterModel(QObject* parent = nullptr);
    ~ParameterModel() override;

    // Each returns the new parameter's id; ids count from 0 in the order of creation.
    int addReal(const QByteArray& key, const QByteArray& name, const QByteArray& unit,
        double minimum, double maximum, int decimals, double value);
    int addInteger(const QByteArray& key, const QByteArray& name, const QByteArray& unit,
        int minimum, int maximum, int value);
    int addText(const QByteArray& key, const QByteArray& name, const QByteArray& text);
    int addChoice(
        const QByteArray& key, const QByteArray& name, const QByteArrayList& entries, int index);
    int addSwitch(
        const QByteArray& key, const QByteArray& name, const QByteArrayList& captions, bool on);
    // A value the instrument computes; the user cannot change it.
    int addReadout(const QByteArray& key, const QByteArray& name, const QByteArray& unit,
        int decimals, double value);

    int count() const;
    // The parameter with the id; the id must be valid.
    const Parameter& at(int id) const;
    // The id of the parameter with the key, or -1.
    int find(const QByteArray& key) const;
    // The list that choice elements and button groups show; the library keeps the pointer.
    QByteArrayList* entryList(int id);

    // The value as a numeric field shows it: a space or "-" in the sign column, then the
    // parameter's fixed number of decimals; "." is the decimal point in every locale.
    QByteArray format(int id, double value) const;

    // Each setter checks the value, stores it and emits changed(id) when the stored value
    // changed; it returns whether it did. A number outside the range is refused, never clamped.
    bool setNumber(int id, double value);
    // Reads a number typed or stepped in a numeric field; false (nothing stored) when the text
    // is not a number or the value is unchanged. ok tells the two apart.
    bool setNumberText(int id, const QString& text, bool* ok = nullptr);
    bool setText(int id, const QByteArray& text);
    bool setIndex(int id, int index);
    bool setOn(int id, bool on);
    bool isOn(int id) const;

    // Every parameter as "key=value", one a line, in creation order, as UTF-8.
    QByteArray dump() const;

    // A toolkit string turned back into the instrument's code set: characters that the code set
    // shows (its letters and symbols) become their byte, every other one becomes "?".
    static QByteArray toCodeSet(const QString& text);

Q_SIGNALS:
    void changed(int id);

private:
    Q_DISABLE_COPY(ParameterModel)
    int add(std::unique_ptr<Parameter> p);
    Parameter* writable(int id);
    // Replaces the parameter's display text. The old text stays alive until every listener had
    // changed(id), so that no element is left pointing at freed characters.
    void replaceText(int id, const QByteArray& text);

    std::vector<std::unique_ptr<Parameter>> m_parameters;
};

#endif
