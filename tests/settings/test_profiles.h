#pragma once

#include "platform/profile.h"

#include <QByteArray>

#include <initializer_list>

namespace orvane::test {

// The bytes of a settings file made of the given lines, each ended by CR LF.
inline QByteArray Ini(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}

// A profile that holds keys but reports that its file does not exist, to show which readers
// look at the keys only when the file is there.
class KeysWithoutFile final : public Profile {
public:
    explicit KeysWithoutFile(QByteArray text) : text_(std::move(text)) {}
    bool exists() const override { return false; }

protected:
    QByteArray load() const override { return text_; }
    bool store(const QByteArray&) override { return false; }

private:
    QByteArray text_;
};

}  // namespace orvane::test
