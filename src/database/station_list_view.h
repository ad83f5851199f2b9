#pragma once

#include "common/screen_scale.h"
#include "schedule/search_results.h"
#include "schedule/station_row_painter.h"

#include <QColor>
#include <QListWidget>
#include <QStringList>

namespace orvane {

// The panel's station list: up to ten owner-drawn rows of 16 pixels (time, days, station,
// target), marked records in the MARK and HIGH colours. A double click hands the row's station
// name over with what the clicked column opens.
class StationListView final : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 16;

    explicit StationListView(QWidget* parent = nullptr);

    // Replaces the rows with the panel search's texts; row i is marked when PanelRows says so.
    // At most the ten rows that PanelRows can hold are taken.
    void setRows(const QStringList& texts, const PanelRows& rows);
    // Rows are drawn only while the receiver is on.
    void setPowerOn(bool on);
    bool powerOn() const { return powerOn_; }
    // The MARK and HIGH settings (Windows RGB values): marked rows unselected and selected.
    void setMarkColours(qint32 mark, qint32 high);
    void setScale(const ScreenScale& scale);

    bool rowMarked(int item) const;
    // The colours a row is painted with, from the list's palette and the mark colours.
    StationRowColours rowColours(bool selected) const;
    const ScreenScale& scale() const { return scale_; }

signals:
    // A double click on the selected row: the station name (characters 19-43 of the row,
    // trimmed, for QueryText) and what the column clicked opens (None: the day column).
    void stationDoubleClicked(orvane::PanelClickAction action, const QString& stationName);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool powerOn_ = true;
    QColor mark_;
    QColor high_;
    ScreenScale scale_;
};

}  // namespace orvane
