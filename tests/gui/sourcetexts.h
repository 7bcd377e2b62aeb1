// The string and character literals of C++ source text, found the way the
// compiler finds them: comments skipped, prefixes (u8, u, U, L) and raw
// strings understood, escapes turned into the characters they stand for.
// Tests use it to check every fixed text of the program, including texts that
// are added later, without a list to keep up to date.
#pragma once

#include <QList>
#include <QString>

namespace vardolin::testing {

struct SourceLiteral {
    QString text;
    int line = 0; // where the literal starts, from 1

    bool operator==(const SourceLiteral&) const = default;
};

// Hexadecimal and octal escapes above U+007F stand for bytes of an encoded
// character, not a character; they are left out of the text.
QList<SourceLiteral> sourceLiterals(const QString& source);

} // namespace vardolin::testing
