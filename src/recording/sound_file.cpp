#include "recording/sound_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

namespace orvane {

namespace {

// FLAC's middle level: most of the size gain for a small part of the work of the highest.
constexpr double kFlacCompression = 0.5;
// An Ogg page is written when it holds this much sound: what a kill can cost of an Opus
// recording (libsndfile's own default is a second), for a header of about 30 bytes a page.
constexpr double kOggPageMs = 500;

int SndFormatOf(SoundFormat format) {
    switch (format) {
        case SoundFormat::Flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case SoundFormat::Opus:
            return SF_FORMAT_OGG | SF_FORMAT_OPUS;
        case SoundFormat::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

SoundFileWriter::~SoundFileWriter() {
    // Whatever failed here was reported by write() already; the file keeps what it got.
    close().ignore();
}

Result SoundFileWriter::create(const QString& path, SoundFormat format, int rate,
                               const SoundTags& tags) {
    if (Result closed = close(); !closed) return closed;
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL: an existing file of that name is left alone, even one made a moment ago.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return Result::Failure(path, QStringLiteral("A file of this name exists already."));
        return Result::Failure(path, SystemReason(errno));
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SndFormatOf(format);
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr) {
        const QString reason = QString::fromLocal8Bit(sf_strerror(nullptr));
        ::close(fd);
        ::unlink(name.constData());
        return Result::Failure(path, reason);
    }
    if (format == SoundFormat::Flac) {
        double level = kFlacCompression;
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    if (format == SoundFormat::Wav) {
        // WAV's lengths stand in its header, and readers stop where it says: keep it up to date
        // with every block, so that a kill loses nothing written.
        sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
    if (format == SoundFormat::Opus) {
        double latency = kOggPageMs;
        sf_command(file, SFC_SET_OGG_PAGE_LATENCY_MS, &latency, sizeof latency);
    }
    // Tags go in before the first sample: FLAC and Ogg write them at the head of the file.
    const auto tag = [file](int kind, const QString& text) {
        if (!text.isEmpty()) sf_set_string(file, kind, text.toUtf8().constData());
    };
    tag(SF_STR_TITLE, tags.title);
    tag(SF_STR_COMMENT, tags.comment);
    tag(SF_STR_DATE, tags.date);
    tag(SF_STR_SOFTWARE, tags.software);
    file_ = file;
    fd_ = fd;
    format_ = format;
    path_ = path;
    return {};
}

Result SoundFileWriter::write(const qint16* samples, qsizetype count) {
    if (file_ == nullptr) return Result::Failure(path_, QStringLiteral("The file is not open."));
    const sf_count_t written = sf_write_short(file_, samples, count);
    if (written != count) return Result::Failure(path_, QString::fromLocal8Bit(sf_strerror(file_)));
    return {};
}

void SoundFileWriter::sync() {
    if (file_ == nullptr) return;
    sf_write_sync(file_);
}

Result SoundFileWriter::close() {
    if (file_ == nullptr) return {};
    Result closed;
    if (sf_close(file_) != 0)
        closed = Result::Failure(path_, QStringLiteral("The file could not be finished."));
    if (::fsync(fd_) != 0 && closed) closed = Result::Failure(path_, SystemReason(errno));
    if (::close(fd_) != 0 && closed) closed = Result::Failure(path_, SystemReason(errno));
    file_ = nullptr;
    fd_ = -1;
    return closed;
}

}  // namespace orvane
