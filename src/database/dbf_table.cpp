/*
 * Converts an in-memory dBASE table into EiBi-style semicolon CSV text. It reads the row count,
 * header length and record length from the fixed 32-byte header. It then walks the 32-byte column
 * descriptors, laying the columns end to end after each record's one-byte deletion flag. Columns
 * are matched by any of several names, and each undeleted row becomes one CSV line in the EiBi
 * column order. Every failure returns before `csv` is assigned, so `csv` only changes on success.
 */
#include "database/dbf_table.h"

#include <QStringList>

#include <array>
#include <vector>

namespace orvane {

namespace {

struct Column {
    QByteArray name;
    int offset = 0;  // within the record, after the deletion flag
    int length = 0;
};

// Reads the highest byte first and shifts it left, so byte `at` ends up least significant. For
// example, bytes 0x10 0x02 at offsets 8 and 9 give 0x0210 = 528. It does no bounds check, so the
// caller must make sure `at + bytes` lies inside `b`.
quint32 Little(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<quint8>(b[at + i]);
    return v;
}

// Tries the names in the order given, so an earlier alias wins even when a later alias sits in an
// earlier column. The names must be upper case, because the column names are upper-cased when
// read.
int Find(const std::vector<Column>& columns, std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

Result DbfToEibiCsv(const QByteArray& dbf, QByteArray& csv) {
    constexpr int kHeader = 32;
    constexpr int kDescriptor = 32;
    // The 33 bytes required here cover the header offsets 4 to 11 that are read below.
    if (dbf.size() < kHeader + 1) {
        return Result::Failure({}, QStringLiteral("the file is too short to be a dBASE table."));
    }
    // In the header, offset 4 holds the 32-bit row count, offset 8 the header length and offset 10
    // the record length.
    const quint32 count = Little(dbf, 4, 4);
    const int headerLength = static_cast<int>(Little(dbf, 8, 2));
    const int recordLength = static_cast<int>(Little(dbf, 10, 2));
    // The header must hold at least the fixed part plus the terminator byte, and a record needs
    // the deletion flag plus at least one data byte.
    if (headerLength < kHeader + 1 || headerLength > dbf.size() || recordLength < 2) {
        return Result::Failure({}, QStringLiteral("the dBASE header is damaged."));
    }
    std::vector<Column> columns;
    int offset = 0;
    // Stops at the 0x0D terminator, or when another full descriptor would cross the header length.
    for (int at = kHeader; at + kDescriptor <= headerLength && dbf[at] != '\x0D';
         at += kDescriptor) {
        Column c;
        c.name = dbf.mid(at, 11);
        // The name field is 11 bytes, padded with NULs, so it is cut at the first NUL.
        c.name.truncate(c.name.indexOf('\0') < 0 ? 11 : c.name.indexOf('\0'));
        c.name = c.name.trimmed().toUpper();
        c.offset = offset;
        // Byte 16 of a descriptor is the field length. The offsets assume the fields are packed in
        // descriptor order.
        c.length = static_cast<quint8>(dbf[at + 16]);
        offset += c.length;
        columns.push_back(c);
    }
    // The +1 accounts for the deletion flag that comes before the fields.
    if (columns.empty() || offset + 1 > recordLength) {
        return Result::Failure({}, QStringLiteral("the dBASE column list is damaged."));
    }
    // Computed in 64 bits, so a large announced count times the record length cannot overflow.
    const qint64 needed = headerLength + static_cast<qint64>(count) * recordLength;
    if (needed > dbf.size()) {
        return Result::Failure(
            {}, QStringLiteral("the table is cut short: %1 rows are announced, %2 are there.")
                    .arg(count)
                    .arg((dbf.size() - headerLength) / recordLength));
    }
    // Indices are -1 when absent. Only frequency, station and some form of time are required.
    const int kHz = Find(columns, {"KHZ", "FREQ", "FREQUENCY"});
    const int time = Find(columns, {"TIME"});
    const int start = Find(columns, {"START", "BEGIN"});
    const int end = Find(columns, {"END", "STOP"});
    const int station = Find(columns, {"STATION", "NAME"});
    if (kHz < 0 || station < 0 || (time < 0 && (start < 0 || end < 0))) {
        return Result::Failure(
            {}, QStringLiteral("the table has no columns KHZ (or FREQ), STATION (or NAME) and "
                               "TIME (or START and END)."));
    }
    // The order matches the CSV heading below. Index 1 may be -1, in which case START-END is built
    // in its place.
    const std::array<int, 9> fields = {kHz,
                                       time,
                                       Find(columns, {"DAYS"}),
                                       Find(columns, {"ITU", "COUNTRY"}),
                                       station,
                                       Find(columns, {"LANG", "LANGUAGE"}),
                                       Find(columns, {"TARGET", "AREA"}),
                                       Find(columns, {"REMARKS"}),
                                       Find(columns, {"P", "PERSIST"})};
    // The trailing Start and Stop columns stay empty in every row, written via ";;".
    csv = "kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop;\r\n";
    for (quint32 r = 0; r < count; ++r) {
        const char* row = dbf.constData() + headerLength + static_cast<qint64>(r) * recordLength;
        // A '*' in the flag byte marks a deleted row.
        if (row[0] == '*') continue;
        const auto value = [&](int column) -> QByteArray {
            if (column < 0) return {};
            const Column& c = columns[column];
            QByteArray v(row + 1 + c.offset, c.length);
            // Semicolons inside a value become commas so they cannot split the CSV field.
            v.replace(';', ',');
            return v.trimmed();
        };
        QByteArrayList out;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i == 1 && time < 0) {
                // For example, START "700" and END "1900" give "0700-1900".
                out << value(start).rightJustified(4, '0') + '-' +
                           value(end).rightJustified(4, '0');
                continue;
            }
            out << value(fields[i]);
        }
        csv += out.join(';') + ";;\r\n";
    }
    return {};
}

}  // namespace orvane
