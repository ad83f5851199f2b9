#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// A Windows private profile (INI file) with the classic reading and writing rules: names are
// case-insensitive, the first matching section and key win, values are trimmed and unquoted,
// writes keep every other line byte for byte and use CR LF. Text is single-byte (Latin-1).
class Profile {
public:
    virtual ~Profile() = default;

    // The value of key in section, or def (trailing blanks removed) when the section or key is
    // missing; cut to size - 1 characters.
    QString readString(const QString& section, const QString& key, const QString& def,
                       int size = 256) const;
    // The leading integer of the value (decimal with sign, or 0x hexadecimal); def when the
    // key is missing or holds no digits.
    int readInt(const QString& section, const QString& key, int def) const;
    // Sets key=value in section, creating the key, section or file as needed. Refuses (false)
    // keys or values that would corrupt the file (line breaks, '=' in the key) and failed writes.
    bool writeString(const QString& section, const QString& key, const QString& value);

    virtual bool exists() const = 0;

protected:
    virtual QByteArray load() const = 0;
    virtual bool store(const QByteArray& contents) = 0;
};

// A profile on a file; the path is taken as given (relative paths resolve against the current
// directory at each access). Writes go to a temporary file that is renamed over the old one.
class FileProfile final : public Profile {
public:
    explicit FileProfile(QString path) : path_(std::move(path)) {}
    bool exists() const override;
    const QString& path() const { return path_; }

protected:
    QByteArray load() const override;
    bool store(const QByteArray& contents) override;

private:
    QString path_;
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
// Value of key in section; found tells whether the key exists (an empty value still counts).
QByteArray lookup(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                  bool* found);
// The text with key set to value in section, other lines kept byte for byte.
QByteArray withValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                     const QByteArray& value);
// GetPrivateProfileInt's conversion of a value text.
int leadingInt(const QByteArray& value, int def);
}  // namespace profile_text

}  // namespace orvane
