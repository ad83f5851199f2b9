#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {

class QslBook;

// The lines of the log as a list model: one item per file line, in file order, already
// converted from older layouts; each item knows how many rows (entry and notes) it takes.
// A filter may show only some of the lines; rows then count the lines shown, and lineIndex()
// gives the file line of a row.
class LogListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The number of rows an item takes, as an int.
    static constexpr int RowsRole = Qt::UserRole + 1;
    // The entry's QSL mark ("S", "C", "R", "N" or empty).
    static constexpr int QslMarkRole = Qt::UserRole + 2;

    explicit LogListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Replaces every line (one reset, so that a long log opens at once); every line is shown.
    void setLines(QStringList lines);
    // Every line of the log, shown or not.
    const QStringList& lines() const { return lines_; }
    QString line(int row) const;
    void replaceLine(int row, const QString& line);
    void removeLine(int row);

    // Shows only the file lines given (in file order); nothing: every line.
    void setShown(std::optional<std::vector<int>> lineIndexes);
    bool filtered() const { return shown_.has_value(); }
    // The file line of a row; -1 for no row.
    int lineIndex(int row) const;
    // The row that shows a file line; -1 when it is not shown.
    int rowOfLine(int lineIndex) const;

    // The QSL records the marks and tool tips come from (null: none), and the day their state
    // is told for.
    void setQsl(const QslBook* book, QDate today);

private:
    QStringList lines_;
    std::vector<int> rows_;
    std::optional<std::vector<int>> shown_;
    const QslBook* qsl_ = nullptr;
    QDate today_;
};

}  // namespace orvane
