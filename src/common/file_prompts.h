#pragma once

#include "platform/dialogs.h"
#include "platform/file_replace.h"

#include <QString>
#include <QStringList>

namespace orvane {

// Longest file name handed in or out of the file dialogs.
inline constexpr int kMaxFileName = 89;

// The filter list of every file dialog of the program, in its fixed order.
QStringList FileDialogFilters();
// The 1-based filter selected for a mask: "*.MEM" 1, "*.LOG" 2, "*.TXT" 3, "*.FML" 4,
// "*.FMR" 5, anything else 6 (All Files).
int FileFilterIndex(const QString& mask);
// "Open " + word + " File", or "Save " + word + " File As", with the whole word.
QString FileDialogTitle(const QString& word, bool openMode);
// The whole request for one file dialog, opening in directory.
FileDialogRequest FileDialogRequestFor(const QString& word, const QString& mask, bool openMode,
                                       bool newAllowed, const QString& directory);

// Asks for a file to open (openMode) or to save to. On OK sets name to the chosen path and
// returns true; on Cancel returns false and leaves name alone. The current directory is the
// same afterwards as before, whatever happened in the dialog, so that the program's relative
// paths keep addressing its own directory. A chosen path longer than 89 characters is refused
// with an error box (false, name unchanged) rather than cut into the name of another file.
bool FileDialogFor(Dialogs& dialogs, const QString& word, const QString& mask, bool openMode,
                   bool newAllowed, QString& name);
// The same as a save dialog for a file of one format, whose filter is given ("ADIF files (*.adi
// *.ADI)"): the dialog offers that filter (selected) and All Files, and a name chosen without a
// suffix gets the format's ("log1" is saved as "log1.adi").
bool SaveFileDialogFor(Dialogs& dialogs, const QString& word, const QString& filter, QString& name);

// The question asked before unsaved changes would be lost: No without asking when nothing
// changed, else the answer (Yes, No or Cancel) to subject + " has been changed." CR CR "Save " +
// subject + " before " + action + "?".
Answer AskSaveChanges(Dialogs& dialogs, const QString& subject, const QString& action,
                      bool changed);
// The text of the save question.
QString SaveChangesText(const QString& subject, const QString& action);

// The error box for a file that could not be used: "ERROR: " + the file's name without its
// directory, CR, "File not found or other error.".
void FileErrorBox(Dialogs& dialogs, const QString& path);
QString FileErrorText(const QString& path);

// The error box for a file that could not be rewritten: "ERROR: " + the name of the file that
// failed, CR, what went wrong in the system's words, CR, that the old file was kept.
void WriteErrorBox(Dialogs& dialogs, const Result& result);
QString WriteErrorText(const Result& result);

}  // namespace orvane
