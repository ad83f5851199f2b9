#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace orvane {

// The lines of the log as a list model: one item per file line, in file order, already
// converted from older layouts; each item knows how many rows (entry and notes) it takes.
class LogListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The number of rows an item takes, as an int.
    static constexpr int RowsRole = Qt::UserRole + 1;

    explicit LogListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Replaces every line (one reset, so that a long log opens at once).
    void setLines(QStringList lines);
    const QStringList& lines() const { return lines_; }
    QString line(int row) const;
    void replaceLine(int row, const QString& line);
    void removeLine(int row);

private:
    QStringList lines_;
    std::vector<int> rows_;
};

}  // namespace orvane
