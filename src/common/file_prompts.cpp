/*
 * Builds the program's file dialog requests and the texts of its file-related message boxes, which
 * are shown through the Dialogs interface. FileDialogFor and SaveFileDialogFor both end in
 * AskForFile. AskForFile remembers the current directory, opens the dialog there, restores it, and
 * only then judges the chosen path. Error texts show only the file's name, cut at the last slash
 * or backslash.
 */
#include "common/file_prompts.h"

#include "common/text.h"

#include <QDir>
#include <array>

namespace orvane {

namespace {

struct FileFilter {
    const char* text;
    const char* mask;
};

// The order fixes the 1-based filter indexes. The last entry, All Files, is the fallback for any
// other mask.
constexpr std::array<FileFilter, 6> kFilters{{
    {"Memory Files (*.MEM)", "*.MEM"},
    {"Log Files (*.LOG)", "*.LOG"},
    {"Text Files (*.TXT)", "*.TXT"},
    {"Log Export (*.FML)", "*.FML"},
    {"Report Format (*.FMR)", "*.FMR"},
    {"All Files (*.*)", "*.*"},
}};

constexpr int kMaxMask = 6;

// Keeps the current directory of the process and makes it current again when it goes out of
// scope, on every way out of the file dialog.
class CurrentDirectoryKeeper {
public:
    // Records the directory at construction. The destructor restores it on every return path,
    // including early ones.
    CurrentDirectoryKeeper() : path_(QDir::currentPath()) {}
    ~CurrentDirectoryKeeper() { restore(); }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

    const QString& path() const { return path_; }
    // True when the remembered directory is current again.
    bool restore() { return QDir::currentPath() == path_ || QDir::setCurrent(path_); }

private:
    QString path_;
};

QString FileNameOf(const QString& path) {
    // Either separator counts. With none, cut is -1 and the whole path is returned:
    // "C:\logs\a.LOG" gives "a.LOG", and "a.LOG" stays as it is.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

}  // namespace

QStringList FileDialogFilters() {
    QStringList filters;
    for (const auto& f : kFilters) filters << QString::fromLatin1(f.text);
    return filters;
}

int FileFilterIndex(const QString& mask) {
    const QString m = CutText(mask, kMaxMask);
    // Stops before the last entry, so "*.*" and every unmatched mask get the final index. The
    // comparison is case-sensitive: "*.LOG" gives 2, but "*.log" gives 6.
    for (int i = 0; i + 1 < static_cast<int>(kFilters.size()); ++i)
        if (m == QLatin1String(kFilters[i].mask)) return i + 1;
    return static_cast<int>(kFilters.size());
}

QString FileDialogTitle(const QString& word, bool openMode) {
    // The word is taken whole: the interchange formats name themselves with longer words
    // ("CHIRP Import", "ADIF Export") than the ten characters of the program's own files.
    return openMode ? QStringLiteral("Open ") + word + QStringLiteral(" File")
                    : QStringLiteral("Save ") + word + QStringLiteral(" File As");
}

FileDialogRequest FileDialogRequestFor(const QString& word, const QString& mask, bool openMode,
                                       bool newAllowed, const QString& directory) {
    FileDialogRequest request;
    request.title = FileDialogTitle(word, openMode);
    request.filters = FileDialogFilters();
    request.filterIndex = FileFilterIndex(mask);
    request.directory = directory;
    request.save = !openMode;
    // A file must exist only when opening without permission to create a new one.
    request.mustExist = openMode && !newAllowed;
    return request;
}

namespace {

// The request is taken by value, so overriding its directory does not touch the caller's copy.
bool AskForFile(Dialogs& dialogs, FileDialogRequest request, QString& name) {
    CurrentDirectoryKeeper keeper;
    request.directory = keeper.path();
    const std::optional<QString> chosen = dialogs.fileDialog(request);
    // Checked before the choice, so even a chosen file is discarded when the old directory cannot
    // be made current again.
    if (!keeper.restore()) {
        // The program's directory has gone: its relative paths would address nothing.
        FileErrorBox(dialogs, keeper.path());
        return false;
    }
    if (!chosen) return false;
    // Counts the whole path, not just the name: a path of 90 characters is refused.
    if (chosen->size() > kMaxFileName) {
        dialogs.messageBox(BoxKind::Error,
                           QStringLiteral("ERROR: ") + FileNameOf(*chosen) +
                               QStringLiteral("\rThe path of this file is longer than 89 "
                                              "characters. Choose a folder with a shorter path."));
        return false;
    }
    name = *chosen;
    return true;
}

}  // namespace

bool FileDialogFor(Dialogs& dialogs, const QString& word, const QString& mask, bool openMode,
                   bool newAllowed, QString& name) {
    return AskForFile(dialogs, FileDialogRequestFor(word, mask, openMode, newAllowed, QString()),
                      name);
}

bool SaveFileDialogFor(Dialogs& dialogs, const QString& word, const QString& filter,
                       QString& name) {
    FileDialogRequest request = FileDialogRequestFor(word, QString(), false, true, QString());
    // Replaces the program's filter list, so the dialog offers only this format and All Files,
    // with the format selected.
    request.filters = QStringList{filter, QString::fromLatin1(kFilters.back().text)};
    request.filterIndex = 1;
    request.addSuffix = true;
    return AskForFile(dialogs, request, name);
}

QString SaveChangesText(const QString& subject, const QString& action) {
    return subject + QStringLiteral(" has been changed.\r\rSave ") + subject +
           QStringLiteral(" before ") + action + QStringLiteral("?");
}

Answer AskSaveChanges(Dialogs& dialogs, const QString& subject, const QString& action,
                      bool changed) {
    // Nothing changed, so no question is asked and No lets the action go ahead.
    if (!changed) return Answer::No;
    return dialogs.messageBox(BoxKind::ConfirmWithCancel, SaveChangesText(subject, action));
}

QString FileErrorText(const QString& path) {
    return QStringLiteral("ERROR: ") + FileNameOf(path) +
           QStringLiteral("\rFile not found or other error.");
}

void FileErrorBox(Dialogs& dialogs, const QString& path) {
    dialogs.messageBox(BoxKind::Error, FileErrorText(path));
}

QString WriteErrorText(const Result& result) {
    // The file's name and the reason both come from the Result of the failed write.
    return QStringLiteral("ERROR: ") + FileNameOf(result.subject()) +
           QStringLiteral("\rThe file could not be written: ") + result.reason() +
           QStringLiteral(".\rThe old file was left as it was.");
}

void WriteErrorBox(Dialogs& dialogs, const Result& result) {
    dialogs.messageBox(BoxKind::Error, WriteErrorText(result));
}

}  // namespace orvane
