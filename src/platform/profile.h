#pragma once

#include "platform/file_replace.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvane {

// A Windows private profile (INI file) with the classic reading and writing rules: names are
// case-insensitive, the first matching section and key win, values are trimmed and unquoted,
// writes keep every other line byte for byte and use CR LF. Text is single-byte (Latin-1).
class Profile {
public:
    virtual ~Profile() = default;

    // The value of key in section, or def (trailing blanks removed) when the file, section or
    // key is missing; cut to size - 1 characters, a value in matching quotes without its
    // quotes (see cutAndUnquote).
    // The section with the empty name holds the keys before the first header.
    QString readString(const QString& section, const QString& key, const QString& def,
                       int size = 256) const;
    // The value as readString gives it, or nothing when the file, section or key is missing.
    std::optional<QString> readValue(const QString& section, const QString& key,
                                     int size = 256) const;
    // The leading integer of the value (see profile_text::leadingInt); 0 when the value holds
    // no number, def when the file, section or key is missing or the value is empty or blank.
    int readInt(const QString& section, const QString& key, int def) const;
    // Sets key=value in section, creating the key, section or file as needed. Refuses (false)
    // keys or values that would corrupt the file (line breaks, '=' in the key, a key line that
    // would read back as a section header) and failed writes; a failure names "[section] key".
    Result writeString(const QString& section, const QString& key, const QString& value);

    virtual bool exists() const = 0;

protected:
    virtual QByteArray load() const = 0;
    virtual bool store(const QByteArray& contents) = 0;
};

// A profile on a file; the path is taken as given (relative paths resolve against the current
// directory at each access). Writes go to a temporary file that is renamed over the old one, so
// a failed write leaves the old file whole. ops, when given, makes the file-system steps (tests).
class FileProfile final : public Profile {
public:
    explicit FileProfile(QString path, FileOps* ops = nullptr)
        : path_(std::move(path)), ops_(ops) {}
    bool exists() const override;
    const QString& path() const { return path_; }
    // Why the last write failed, naming the file; empty after a write that succeeded.
    const QString& lastError() const { return lastError_; }

protected:
    QByteArray load() const override;
    bool store(const QByteArray& contents) override;

private:
    QString path_;
    FileOps* ops_;
    QString lastError_;
};

// A profile held in memory, for tests.
class MemoryProfile final : public Profile {
public:
    MemoryProfile() = default;
    explicit MemoryProfile(QByteArray contents) : contents_(std::move(contents)), exists_(true) {}
    bool exists() const override { return exists_; }
    const QByteArray& contents() const { return contents_; }

protected:
    QByteArray load() const override { return contents_; }
    bool store(const QByteArray& contents) override;

private:
    QByteArray contents_;
    bool exists_ = false;
};

// Pure functions on the text of a profile, shared by both kinds.
namespace profile_text {
// Value of key in section, trimmed but not unquoted; found tells whether the key exists (an
// empty value still counts).
QByteArray lookup(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                  bool* found);
// The text with key set to value in section, other lines kept byte for byte.
QByteArray withValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                     const QByteArray& value);
// A value cut for a buffer of size characters. An unquoted value keeps size - 1 characters.
// A value in matching quotes ("..." or '...') is copied from after its opening quote, at most
// size - 1 characters, and loses the last character copied only when size is at least the
// length of that rest: "abcdefgh" gives abcdefg into 8 and 9, abcdefgh into 10.
QByteArray cutAndUnquote(QByteArray value, int size);
// Whether a line of a profile reads as a section header.
bool isSectionHeader(const QByteArray& line);
// GetPrivateProfileInt's conversion of a value text: leading blanks, an optional sign, then
// "0x", "0o" or "0b" (lower case) for hexadecimal, octal or binary, else decimal; digits up to
// the first other character; wraps at 32 bits. No digits gives 0.
int leadingInt(const QByteArray& value);
}  // namespace profile_text

}  // namespace orvane
