// The quick-start list and its configuration window.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <string>

namespace vardolin::gui {

// Creates the quick-start list (eight rows driven by the row-count,
// row-creation and row-update callbacks) and makes it ipcalc().Qslist.
QWidget* makeQslist();
// Runs the row update again for every row.
void refreshQslist();
// Opens a quick-start configuration window. Every call opens a further one;
// all of them show and edit the same four entry texts.
void qsconfigwindows();

// The list's callbacks. Row `id` (0-7) shows quick-start entry id + 1.
int qslistLength();
QWidget* qslistCreateItem();
void qslistUpdateItem(int id, QWidget* item);

// The picture for an entry's Icon text: the stock view-full-screen picture
// when it is empty, else the file read anew. A file that cannot be read gives
// "读取图标文件错误:" and the error in the first tab's output box and a null
// icon; a file that does not decode gives a null icon without a message.
QIcon getqsicon(const std::string& str);

// Starts quick-start entry id + 1 as the record holds it now; a failure goes
// to the first tab's output box.
void launchQuickstart(int id);

// The configuration window's selector handler: fills the four entries from
// the last entry called `str` and remembers the name.
void getqsconfig(const QString& str);
// Writes the four entries into the first entry with the remembered name,
// saves the file, then empties the entries and the remembered name.
void saveqsbtn();
// The remembered selection: the name of the entry picked last; empty when
// nothing is selected. It outlives every configuration window.
std::string& selectqsconfig();

// Opens the small message window (titled like the configuration window) with
// `srt` in its middle. Returns the window.
QWidget* Errwindow(const QString& srt);

} // namespace vardolin::gui
