/*
 * Holds the log's lines together with the number of rows each one takes, plus an optional list of
 * file-line indexes that a filter shows. Every row-based call goes through lineIndex, which maps a
 * view row to a file line; without a filter the two are the same. Edits by row therefore change
 * lines_ and rows_ at the file index. setLines drops any filter and recomputes the row counts,
 * while setShown swaps only the shown list. setQsl points at an outside book whose records supply
 * each item's mark and tool tip.
 */
#include "logbook/log_list_model.h"

#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"

#include <algorithm>

namespace orvane {

LogListModel::LogListModel(QObject* parent) : QAbstractListModel(parent) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // With a filter, the view has one row for each shown file line, not one for each line of the
    // log.
    return shown_ ? static_cast<int>(shown_->size()) : static_cast<int>(lines_.size());
}

int LogListModel::lineIndex(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    return shown_ ? (*shown_)[static_cast<size_t>(row)] : row;
}

int LogListModel::rowOfLine(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= lines_.size()) return -1;
    if (!shown_) return lineIndex;
    // The binary search relies on shown_ being in ascending file order. With shown_ {2, 5, 9},
    // rowOfLine(5) gives row 1, while rowOfLine(4) finds 5, which does not match, and gives -1.
    const auto at = std::lower_bound(shown_->begin(), shown_->end(), lineIndex);
    return at != shown_->end() && *at == lineIndex ? static_cast<int>(at - shown_->begin()) : -1;
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    const int at = index.isValid() ? lineIndex(index.row()) : -1;
    if (at < 0) return {};
    if (role == Qt::DisplayRole) return lines_.at(at);
    if (role == RowsRole) return rows_[static_cast<size_t>(at)];
    // The QSL roles answer only while a book is set; with no book they return an empty variant
    // like any other role.
    if ((role == QslMarkRole || role == Qt::ToolTipRole) && qsl_) {
        const QslRecord* record = qsl_->find(QslKeyOf(lines_.at(at)));
        if (!record) return {};
        return role == QslMarkRole ? QslMark(record) : QslStateText(*record, today_);
    }
    return {};
}

void LogListModel::setLines(QStringList lines) {
    beginResetModel();
    lines_ = std::move(lines);
    shown_.reset();
    // rows_ is kept the same length as lines_ and indexed by file line, so the row count of line i
    // is rows_[i].
    rows_.resize(static_cast<size_t>(lines_.size()));
    for (qsizetype i = 0; i < lines_.size(); ++i)
        rows_[static_cast<size_t>(i)] = LogLineRows(lines_.at(i));
    endResetModel();
}

void LogListModel::setShown(std::optional<std::vector<int>> lineIndexes) {
    beginResetModel();
    shown_ = std::move(lineIndexes);
    endResetModel();
}

void LogListModel::setQsl(const QslBook* book, QDate today) {
    qsl_ = book;
    today_ = today;
    // Only the mark role is announced as changed. An empty model has no range to announce.
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {QslMarkRole});
}

QString LogListModel::line(int row) const {
    const int at = lineIndex(row);
    return at < 0 ? QString() : lines_.at(at);
}

void LogListModel::replaceLine(int row, const QString& line) {
    const int at = lineIndex(row);
    if (at < 0) return;
    lines_[at] = line;
    rows_[static_cast<size_t>(at)] = LogLineRows(line);
    emit dataChanged(index(row), index(row));
}

void LogListModel::removeLine(int row) {
    const int at = lineIndex(row);
    if (at < 0) return;
    // The view removes a row, but the storage removes the file line behind that row.
    beginRemoveRows({}, row, row);
    lines_.removeAt(at);
    rows_.erase(rows_.begin() + at);
    if (shown_) {
        shown_->erase(shown_->begin() + row);
        for (int& shown : *shown_)
            if (shown > at) --shown;
    }
    endRemoveRows();
}

}  // namespace orvane
