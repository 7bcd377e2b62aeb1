// The two output boxes' write operations and the clearing of the IP form.
// Both writes may be called from any thread: off the GUI thread they are
// handed over by a queued call that never waits for the GUI thread.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <string>

namespace vardolin::gui {

// Makes the first tab's output box read-only and replaces its whole text.
// Returns the box.
QPlainTextEdit* IpsettingOutPut(const QString& str);
QPlainTextEdit* IpsettingOutPut(const std::string& str);

// Replaces the whole text of the scanner's output box; never disables it.
void IpscannerOutPut(const QString& str);
void IpscannerOutPut(const std::string& str);
// Adds `str` at the end of the scanner's output box (no line feed added),
// keeping the view at the bottom when it was there. For a running scan's
// result lines, which arrive far too often to rewrite the whole text.
void IpscannerOutPutAppend(const QString& str);

// Empties the five IP form entries (IP, mask, gateway, DNS1, DNS2).
void ClearInPut();

} // namespace vardolin::gui
