/*
 * Carries out the memory file commands on one shared MemoryTable, keeping its fileName and changed
 * flag, the memFile setting and the list view in step. Load, CMMemoryNew and MemoryOpen run
 * SaveBeforeLosing first, since each drops the table's contents. Load goes through ReadMemoryFile
 * and updates the name and setting only on success. MemorySave writes through the FileOps that
 * tests can replace. CMMemorySaveAs and OpenLastFile set the name before calling the shared save
 * and open paths, and put it back when those fail.
 */
#include "memories/memory_files.h"

#include "common/file_prompts.h"
#include "common/text.h"
#include "memories/memory_file.h"
#include "platform/profile.h"

#include <QFileInfo>

namespace orvane {

namespace {
const QString kSubject = QStringLiteral("Memory file");
const QString kWord = QStringLiteral("Memory");
const QString kMask = QStringLiteral("*.MEM");
}  // namespace

bool MemoryFiles::SaveBeforeLosing(const QString& action) {
    // A Yes answer makes the result depend on whether MemorySave actually wrote the file.
    switch (AskSaveChanges(dialogs_, kSubject, action, table_.changed)) {
        case Answer::Cancel:
            return false;
        case Answer::Yes:
            return MemorySave();
        case Answer::No:
        case Answer::Ok:
            // Dropping the changes clears the flag, so a later prompt does not ask again about the
            // same table.
            table_.changed = false;
            return true;
    }
    return true;
}

void MemoryFiles::CMMemoryNew() {
    if (!SaveBeforeLosing(QStringLiteral("clearing"))) return;
    table_.fileName = QString::fromLatin1(kUntitled);
    settings_.memFile = table_.fileName;
    table_.Clear();
    table_.changed = false;
    list_->ShowList();
}

bool MemoryFiles::Load(const QString& path) {
    const MemoryLoadResult result = ReadMemoryFile(path, table_);
    if (!result.loaded) {
        // An empty refused message means the file could not be opened or read; otherwise it was
        // read and its content refused.
        if (result.refused.isEmpty())
            FileErrorBox(dialogs_, path);
        else
            dialogs_.messageBox(BoxKind::Error, result.refused);
        return false;
    }
    table_.fileName = path;
    settings_.memFile = path;
    table_.changed = false;
    if (!result.skipped.isEmpty())
        dialogs_.messageBox(BoxKind::Information, SkippedLinesText(path, result.skipped));
    return true;
}

bool MemoryFiles::MemoryOpen(bool withDialog) {
    if (!SaveBeforeLosing(QStringLiteral("opening a new one"))) return false;
    QString path = table_.fileName;
    if (withDialog && !FileDialogFor(dialogs_, kWord, kMask, true, false, path)) return false;
    // A failed load leaves table, name and setting unchanged; only the caption is refreshed.
    if (!Load(path)) {
        list_->SetMemTitle();
        return false;
    }
    if (withDialog)
        list_->ShowList();
    else
        list_->RefillList();
    return true;
}

bool MemoryFiles::MemorySave() {
    // An unchanged table writes nothing and returns false, so a caller that needs a write sets
    // changed first, as CMMemorySaveAs does.
    if (!table_.changed) return false;
    QString path = table_.fileName;
    if (path == QLatin1String(kUntitled) &&
        !FileDialogFor(dialogs_, kWord, kMask, false, true, path))
        return false;
    const Result written =
        WriteMemoryFile(path, table_, LoopChannels(MemoryModel(settings_)), *ops_);
    if (!written.ok()) {
        WriteErrorBox(dialogs_, written);
        return false;
    }
    table_.fileName = path;
    settings_.memFile = path;
    table_.changed = false;
    list_->RefillList();
    list_->SetMemTitle();
    return true;
}

void MemoryFiles::CMMemorySaveAs() {
    // An untitled table opens the dialog with an empty path rather than the placeholder name.
    QString path = table_.fileName == QLatin1String(kUntitled) ? QString() : table_.fileName;
    if (!FileDialogFor(dialogs_, kWord, kMask, false, true, path)) return;
    const QString old = table_.fileName;
    table_.fileName = path;
    // Forcing the flag keeps MemorySave from returning early when the table had no unsaved
    // changes.
    table_.changed = true;
    if (!MemorySave()) {
        // Not written: the table still belongs to its old file.
        table_.fileName = old;
        settings_.memFile = old;
    }
    list_->SetMemTitle();
}

void MemoryFiles::OpenLastFile() {
    if (settings_.memFile == QLatin1String(kUntitled) || settings_.memFile.isEmpty()) return;
    table_.fileName = settings_.memFile;
    // MemoryOpen(false) loads table_.fileName without a dialog. On failure the placeholder goes
    // back into table and setting, so the next start does not try the same file again.
    if (!MemoryOpen(false)) {
        table_.fileName = QString::fromLatin1(kUntitled);
        settings_.memFile = table_.fileName;
    }
}

void MemoryFiles::RecordMemFile() {
    // The path is kept as it is: on this system a path in capitals names another file.
    settings_.memFile = QFileInfo(table_.fileName).absoluteFilePath();
    // The record keeps the name for this session; a settings file that refuses writes is
    // reported when the main window closes and writes its own keys.
    WriteMemFile(ini_, settings_).ignore();
}

}  // namespace orvane
