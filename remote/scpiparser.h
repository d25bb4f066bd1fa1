// SPDX-License-Identifier: BSD-3-Clause
// Internal, not API: the syntax of IEEE 488.2 program messages, split into program message
// units with their headers and parameters, and the header patterns of the command tree.
#ifndef TESSEL_REMOTE_SCPIPARSER_H
#define TESSEL_REMOTE_SCPIPARSER_H

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace tesselremote::scpi {

// Longest mnemonic IEEE 488.2 allows.
constexpr int maxMnemonic = 12;

struct Node
{
    QByteArray mnemonic; // upper case
    int suffix = -1; // -1 when none was given
};

struct Parameter
{
    enum class Type { Number, Character, String };
    Type type = Type::Number;
    // Number: the decimal number as written, without spaces ("-1.5E+3"). Character: upper case.
    // String: the content with doubled quotes undone.
    QByteArray text;
    // Number: the unit suffix, upper case; empty for none.
    QByteArray suffix;
};

struct Unit
{
    bool common = false; // *XXX
    bool absolute = false; // began with ':'
    bool query = false;
    QList<Node> nodes;
    QList<Parameter> parameters;
    // Set when the unit cannot be parsed: an error code, and what the client is told.
    int error = 0;
    QByteArray info;
};

// Splits a message at the ';' outside strings. An unterminated string makes the last unit
// carry it; parseUnit reports it.
QList<QByteArray> splitUnits(const QByteArray& message);
Unit parseUnit(const QByteArray& text);

// One node of a header pattern: "FREQuency" has the long form FREQUENCY and the short form
// FREQ; a trailing number is the suffix the node needs.
struct PatternNode
{
    QByteArray longForm;
    QByteArray shortForm;
    int suffix = -1;
    bool optional = false;
};

// Parses "[SOURce:]FREQuency[:CW]"; false for a malformed pattern.
bool parsePattern(const QByteArray& text, QList<PatternNode>* nodes);
// Parses a character-data mnemonic ("SINusoid", "EXTernal10"): digits stay part of it.
bool parseMnemonic(const QByteArray& text, PatternNode* node);
// Whether the entered nodes name the pattern. With ignoreSuffix, node suffixes are not
// compared (to tell an undefined header from a suffix out of range).
bool matches(const QList<PatternNode>& pattern, const QList<Node>& nodes, bool ignoreSuffix);
// Whether the mnemonic is the long or the short form of the pattern node.
bool mnemonicMatches(const PatternNode& node, const QByteArray& mnemonic);

} // namespace tesselremote::scpi

#endif
