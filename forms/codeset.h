// SPDX-License-Identifier: BSD-3-Clause
// The 8-bit code set that tessel's elements show. Static texts translate every byte through
// tse::translateString (unit symbols included); the other kinds show some paths as Latin-1, so
// only the characters on which both readings agree are safe for them.
#ifndef TESSEL_FORMS_CODESET_H
#define TESSEL_FORMS_CODESET_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace tesselforms::CodeSet {

enum class Reading { Translated, Both };

// Writes the text in the code set; false, with the first character it cannot show in why,
// when there is none for it.
bool encode(const QString& text, Reading reading, QByteArray* out, QString* why);
// The same into out, which has room for text.size() bytes (no terminating zero).
bool encode(QStringView text, Reading reading, char* out, QString* why);
// What an element shows for the bytes when it translates them.
QString decode(const QByteArray& bytes);

} // namespace tesselforms::CodeSet

#endif
