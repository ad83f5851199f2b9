#pragma once

#include "memories/memory_table.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "receiver/receiver_model.h"
#include "settings/settings.h"

namespace orvane {

class Profile;

// The receiver model the memory code works for. The one place that reads it from the settings.
inline ReceiverModel MemoryModel(const LinkSettings& settings) {
    return settings.radio;
}

// What the file commands ask of the memory list window (and of the Save menu items).
class MemoryListView {
public:
    virtual ~MemoryListView() = default;
    // Opens or raises the list, refills it and selects the current channel's row.
    virtual void ShowList() = 0;
    // Refills the list (and sets its title) when it is open.
    virtual void RefillList() = 0;
    // Sets the list's caption and enables the Save items by the changed flag.
    virtual void SetMemTitle() = 0;
    // Replaces the row of one channel by its new text, when the list is open.
    virtual void ReplaceRow(int channel) { (void)channel; }
};

// A list view that shows nothing, for the logic's own use and tests.
class NoMemoryList final : public MemoryListView {
public:
    void ShowList() override {}
    void RefillList() override {}
    void SetMemTitle() override {}
};

// The memory file commands: New, Open (with the file dialog or at start-up), Save, Save as,
// with their save prompts. A file that cannot be read or written is reported and leaves the
// table, its name and the file on disk as they were.
class MemoryFiles {
public:
    MemoryFiles(MemoryTable& table, Settings& settings, Profile& ini, Dialogs& dialogs,
                MemoryListView& list)
        : table_(table), settings_(settings), ini_(ini), dialogs_(dialogs), list_(&list) {}

    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    void setList(MemoryListView& list) { list_ = &list; }
    // The file-system steps the saves use (tests make them fail).
    void setFileOps(FileOps& ops) { ops_ = &ops; }

    // Asks to save a changed table before the action ("clearing", "capturing", "exiting"...).
    // False when the user cancelled or asked for a save that did not happen.
    bool SaveBeforeLosing(const QString& action);

    void CMMemoryNew();
    // With the dialog: asks for a file first. Without: opens the table's file name (start-up).
    // True when a file was loaded.
    bool MemoryOpen(bool withDialog);
    // Saves when changed (asks for a name when untitled); true when the file was written.
    bool MemorySave();
    void CMMemorySaveAs();
    // Start-up: opens the MEMFILE setting unless it is "<Untitled>".
    void OpenLastFile();
    // Records the table's file (full path) as MEMFILE in the settings file.
    void RecordMemFile();

private:
    bool Load(const QString& path);

    MemoryTable& table_;
    Settings& settings_;
    Profile& ini_;
    Dialogs& dialogs_;
    MemoryListView* list_;  // not owned; replaced once the list window exists
    FileOps realOps_;
    FileOps* ops_ = &realOps_;
};

}  // namespace orvane
