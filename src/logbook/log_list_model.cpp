#include "logbook/log_list_model.h"

#include "logbook/log_line.h"

namespace orvane {

LogListModel::LogListModel(QObject* parent) : QAbstractListModel(parent) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    if (role == Qt::DisplayRole) return lines_.at(index.row());
    if (role == RowsRole) return rows_[static_cast<size_t>(index.row())];
    return {};
}

void LogListModel::setLines(QStringList lines) {
    beginResetModel();
    lines_ = std::move(lines);
    rows_.resize(static_cast<size_t>(lines_.size()));
    for (qsizetype i = 0; i < lines_.size(); ++i)
        rows_[static_cast<size_t>(i)] = LogLineRows(lines_.at(i));
    endResetModel();
}

QString LogListModel::line(int row) const {
    return row >= 0 && row < lines_.size() ? lines_.at(row) : QString();
}

void LogListModel::replaceLine(int row, const QString& line) {
    if (row < 0 || row >= lines_.size()) return;
    lines_[row] = line;
    rows_[static_cast<size_t>(row)] = LogLineRows(line);
    emit dataChanged(index(row), index(row));
}

void LogListModel::removeLine(int row) {
    if (row < 0 || row >= lines_.size()) return;
    beginRemoveRows({}, row, row);
    lines_.removeAt(row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

}  // namespace orvane
