#pragma once

#include "platform/result.h"
#include "settings/record_settings.h"

#include <QString>

struct sf_private_tag;

namespace orvane {

// The words written into a recording's tags.
struct SoundTags {
    QString title;     // the station on the air
    QString comment;   // frequency, mode, bandwidth, receiver
    QString date;      // the UTC start, ISO 8601
    QString software;  // this program and its version
};

// A mono 16-bit sound file being written by libsndfile: FLAC, Ogg Opus or WAV. It is made new
// (an existing file is never opened), and what it has been given reaches the disk in short
// steps, so that a killed program leaves a file that plays up to its last moments.
class SoundFileWriter {
public:
    SoundFileWriter() = default;
    ~SoundFileWriter();
    SoundFileWriter(const SoundFileWriter&) = delete;
    SoundFileWriter& operator=(const SoundFileWriter&) = delete;

    // Makes the file at path; fails without touching anything when a file of that name exists.
    Result create(const QString& path, SoundFormat format, int rate, const SoundTags& tags);
    Result write(const qint16* samples, qsizetype count);
    // Asks the system to put everything written so far on the disk.
    void sync();
    // Finishes the file (lengths, checksums); the writer can make another afterwards.
    Result close();
    bool isOpen() const { return file_ != nullptr; }
    const QString& path() const { return path_; }

private:
    sf_private_tag* file_ = nullptr;
    int fd_ = -1;
    SoundFormat format_ = SoundFormat::Flac;
    QString path_;
};

}  // namespace orvane
