#pragma once

#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <sndfile.h>

namespace orvane::test {

// A sound file as another program reads it: its format, samples and tags.
struct ReadSound {
    bool opened = false;
    SF_INFO info{};
    std::vector<qint16> samples;
    QString title, comment, date, software;
};

inline ReadSound ReadSoundFile(const QString& path) {
    ReadSound read;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &read.info);
    if (file == nullptr) return read;
    read.opened = true;
    // Read in blocks to the end: a file cut short by a kill may not know its own length.
    std::vector<qint16> block(4096);
    for (;;) {
        const sf_count_t got = sf_read_short(file, block.data(), sf_count_t(block.size()));
        if (got <= 0) break;
        read.samples.insert(read.samples.end(), block.begin(), block.begin() + got);
    }
    const auto text = [file](int kind) { return QString::fromUtf8(sf_get_string(file, kind)); };
    read.title = text(SF_STR_TITLE);
    read.comment = text(SF_STR_COMMENT);
    read.date = text(SF_STR_DATE);
    read.software = text(SF_STR_SOFTWARE);
    sf_close(file);
    return read;
}

// A sine tone of hz at rate, peak amplitude amp (full scale 32767), starting at sample first.
inline std::vector<qint16> Tone(double hz, int rate, qsizetype count, double amp,
                                qint64 first = 0) {
    std::vector<qint16> out(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        out[size_t(i)] = qint16(
            std::lround(amp * std::sin(2 * std::numbers::pi * hz * double(first + i) / rate)));
    return out;
}

// The strength of hz in the samples [from, from + count), as the amplitude of a sine (Goertzel).
inline double ToneAmplitude(const std::vector<qint16>& s, size_t from, size_t count, double hz,
                            int rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double coeff = 2 * std::cos(w);
    double q1 = 0, q2 = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) {
        const double q0 = coeff * q1 - q2 + s[i];
        q2 = q1;
        q1 = q0;
    }
    const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(count);
}

// The root mean square of the samples [from, from + count).
inline double Rms(const std::vector<qint16>& s, size_t from, size_t count) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
    return n == 0 ? 0 : std::sqrt(sum / double(n));
}

}  // namespace orvane::test
