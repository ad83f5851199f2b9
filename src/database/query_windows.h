#pragma once

#include "common/screen_scale.h"
#include "database/owner_drawn.h"
#include "database/query_lists.h"
#include "recording/recording_schedule.h"
#include "shell/child_windows.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;

namespace orvane {

class RecordEditor;
class Receiver;

// What every query window works with.
struct QueryEnv {
    QueryData& data;
    ChildWindows& windows;
    RecordEditor& editor;
    Receiver& receiver;
    CommandBus& bus;
    ScreenScale scale;
    double ppi = 96.0;
    MarkColours colours;
};

// A query window's Edit menu (in its menu bar) and the same items as the list's pop-up menu;
// owned by the window.
class EditItems final : public QObject {
public:
    EditItems(QWidget* window, QWidget* list, bool withMenu);
    QAction* add(const QString& caption, const QKeySequence& key, int help);
    QMenu* menu() const { return menu_; }
    // Runs before the menu or pop-up opens, to enable the items.
    std::function<void()> update;

private:
    QWidget* window_;
    QMenu* menu_ = nullptr;
    QMenu* popup_ = nullptr;
};

// One of the three station lists of what is on the air now (SWBC, Utility, AM BCB/CB). A
// double click on a station asks for its current frequencies; the Utility and AM BCB/CB lists
// rename stations and insert utility records.
class TStatList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    TStatList(QueryEnv& env, StationListWindow which, QWidget* parent = nullptr);

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override;
    // Fills the list (WhatWindow) and keeps the place on a refill (UpdateWhatWindow).
    void Fill();
    void Refill() override;
    WindowType type() const;
    SyncType syncType() const;
    TQueryList* list() const { return list_; }
    // Edit commands.
    void CMEditModify();
    void CMEditInsert(bool below);
    StationEditItems editItems() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StatLstDblClick(int row);
    int referenceRecord(int row) const;

    QueryEnv& env_;
    StationListWindow which_;
    TQueryList* list_;
    QAction* modify_ = nullptr;
    QAction* insertAbove_ = nullptr;
    QAction* insertBelow_ = nullptr;
};

// The find window: a station's current frequencies (or every frequency it uses), several rows
// selectable, a drag source for the memory list; a double click tunes the focused row.
class TFreqList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    explicit TFreqList(QueryEnv& env, QWidget* parent = nullptr);

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override;
    void Fill(const QString& name, bool usage);
    void Refill() override;
    TQueryList* list() const { return list_; }
    // The single selected row, or -1 (none or several).
    int singleSelection() const;
    bool editEnabled() const;
    void SelectAll();
    void SelectMarked();
    void CMEditMark();
    void CMEditModify();
    void CMEditInsert(bool below);
    void CMEditDelete();
    void FreqLstDblClick();
    // Tunes to the record of a row (the find window's scan steps through them); true when it
    // tuned.
    bool TuneToRow(int row);
    // Where "Record these hours" sends the recording schedule entry it proposes from the
    // selected record; the item is off without one.
    void setRecordHours(std::function<void(const RecordingEntry&)> record) {
        recordHours_ = std::move(record);
    }
    // "Record these hours": the recording schedule's entry dialog, filled with the selected
    // record's days, hours, frequency and station.
    void CMRecordHours();
    QAction* recordHoursItem() const { return recordHours1_; }
    // The keyboard's way of dragging the selected rows onto the memory list.
    void CMEditToMemories();

signals:
    // The selected rows' records, given to the memory list as a drop of them would be, with
    // this window's caption.
    void rowsToMemories(const QList<orvane::RowTuning>& rows, const QString& caption);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int selectedRecord() const;

    QueryEnv& env_;
    TQueryList* list_;
    QAction* mark_ = nullptr;
    QList<QAction*> edits_;
    QAction* recordHours1_ = nullptr;
    std::function<void(const RecordingEntry&)> recordHours_;
};

// The full schedule of a station: one grid row per transmission (continued when it has more
// than four frequencies).
class TFullList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    explicit TFullList(QueryEnv& env, QWidget* parent = nullptr);

    QWidget* frame() override { return this; }
    QAbstractItemView* gridBox() override;
    void Fill(const QString& name);
    void Refill() override;
    TQueryGrid* grid() const { return grid_; }
    int currentRecord() const;
    void CMEditMark();
    void CMEditModify();
    void CMEditInsert(bool below);
    void CMEditDelete();
    void FullLstDblClick(int row, int column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showFill(const GridFill& fill);
    bool arrowKey(int key);

    QueryEnv& env_;
    TQueryGrid* grid_;
    QAction* mark_ = nullptr;
    QList<QAction*> edits_;
};

// Everybody on one frequency at any time of day.
class TSkedList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    explicit TSkedList(QueryEnv& env, QWidget* parent = nullptr);

    QWidget* frame() override { return this; }
    QAbstractItemView* gridBox() override;
    void Fill(const QString& frequencyText);
    void Refill() override;
    TQueryGrid* grid() const { return grid_; }
    int currentRecord() const;
    void CMEditMark();
    void CMEditDelete();
    void SkedLstDblClick(int row, int column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showFill(const GridFill& fill);

    QueryEnv& env_;
    TQueryGrid* grid_;
    QAction* mark_ = nullptr;
    QAction* delete_ = nullptr;
};

}  // namespace orvane
