// SPDX-License-Identifier: BSD-3-Clause
// What the benchmark panel's rows show, the same in every way of making the panel. Texts are
// written as the instrument's 8-bit texts.
#ifndef TESSEL_BENCH_ROWCONTENT_H
#define TESSEL_BENCH_ROWCONTENT_H

#include <QtCore/QByteArrayList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>

namespace RowContent {

// Each buffer gets a terminating zero.
void formatLabel(char* buffer, std::size_t size, int row);
void formatNumber(char* buffer, std::size_t size, double value);
QString labelText(int row);
QString numberText(double value);

double initialValue(int row);
int initialChoice(int row);
bool initialCheck(int row);

// The entries of every choice field, shared by all rows.
QByteArrayList* choiceList();
const QStringList& choiceTexts();
const char* checkText();

} // namespace RowContent

#endif
