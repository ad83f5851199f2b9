#pragma once

#include "database/query_windows.h"
#include "database/record_dialog.h"
#include "shell/child_windows.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvane {

class Dialogs;
class ProgressSink;
class TBandPlan;

// The station dialog: a station name picked from the station table (or typed).
class TQuerySDlg final : public QDialog {
    Q_OBJECT
public:
    TQuerySDlg(const ScheduleDatabase& db, const QString& caption, int helpContext, bool printing,
               QWidget* parent = nullptr);
    // The first 25 characters of the entry; empty counts as Cancel.
    QString entry() const;
    QComboBox* QueryEdit;
    QCheckBox* PrintToFile;

signals:
    void helpRequested(int context);
};

// The frequency dialog of Who else uses.
class TQueryDlg final : public QDialog {
    Q_OBJECT
public:
    TQueryDlg(Dialogs& dialogs, const QString& first, QWidget* parent = nullptr);
    QString entry() const;
    void OKBtnClick();
    QLineEdit* QueryEdit;

signals:
    void helpRequested(int context);

private:
    Dialogs& dialogs_;
};

// The main window's side of the query windows, the band plan and the child-window manager:
// the Query menu handlers, the command numbers they answer, and the windows themselves.
class DatabaseWindows {
public:
    DatabaseWindows(QueryData& data, ChildWindowHost& host, CommandBus& bus, Receiver& receiver,
                    Dialogs& dialogs, Profile& ini, const Settings& settings, double ppi,
                    ScreenScale scale = {});
    ~DatabaseWindows();

    ChildWindows& windows() { return windows_; }
    RecordEditor& editor() { return editor_; }
    TStatList* stationList(StationListWindow which) const;
    TFreqList* findWindow() const { return find_.get(); }
    TFullList* fullWindow() const { return full_.get(); }
    TSkedList* whoWindow() const { return who_.get(); }
    TBandPlan* bandPlan() const { return band_.get(); }

    // Runs the command numbers that belong here; false for the others.
    bool Command(int number, qint64 param);

    void WhatWindow(StationListWindow which);
    void CMFindFreq(bool usage);
    void FindFreq(bool usage);
    void CMWhen();
    void WhenStat();
    void CMWho();
    void WhoStat();
    void FreqLblClick();
    void BandBtnClick();
    // File > Open database: the windows count as not filled again.
    void DatabaseOpened() { windows_.ClearFilled(); }
    // New MARK and HIGH colours for every query list, repainted at once.
    void setMarkColours(const MarkColours& colours);

    // Where the modal questions go; tests answer them. Each returns the entry, or empty for
    // Cancel.
    std::function<QString(const QString& caption, int help)> askStation;
    std::function<QString()> askFrequency;

private:
    QueryData& data_;
    CommandBus& bus_;
    Receiver& receiver_;
    Dialogs& dialogs_;
    ChildWindows windows_;
    RecordEditor editor_;
    QueryEnv env_;
    std::unique_ptr<TStatList> lists_[3];
    std::unique_ptr<TFreqList> find_;
    std::unique_ptr<TFullList> full_;
    std::unique_ptr<TSkedList> who_;
    std::unique_ptr<TBandPlan> band_;
};

}  // namespace orvane
