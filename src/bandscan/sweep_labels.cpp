/*
 * Marks the steps of one sweep against the schedule. LabelPass widens the swept range by matchKhz,
 * collects the schedule frequencies inside it and runs the panel search at each one for the time
 * now. Each frequency's records go onto the nearest step. Steps with records become OnAir or
 * ScheduledNotHeard according to Heard. Peaks from PeakSteps without records become
 * HeardNotScheduled. SearchTimeOfUtc turns a sweep's moment into the schedule's time for that
 * search.
 */
#include "bandscan/sweep_labels.h"

#include "common/text.h"
#include "schedule/search_results.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace orvane {

// A carriers-only pass counts any nonzero reading as heard; other passes need at least kHeardRaw.
bool Heard(const SweepPass& pass, const SweepReading& reading) {
    return pass.carrierOnly ? reading.reading != 0 : reading.reading >= kHeardRaw;
}

// Example with 10, 40, 40, 20 and 40 heard: at index 1, before is 10 and the plateau ends at index
// 3 with 20, so 1 is a peak; at index 2, before is 40, so it is not. The -1 at either end lets the
// first and last steps be peaks.
std::vector<int> PeakSteps(const SweepPass& pass) {
    std::vector<int> peaks;
    const auto& r = pass.readings;
    const int n = int(r.size());
    for (int i = 0; i < n; ++i) {
        if (!Heard(pass, r[std::size_t(i)])) continue;
        const int here = r[std::size_t(i)].reading;
        const int before = i > 0 ? r[std::size_t(i - 1)].reading : -1;
        // A plateau counts once, at its first step; the step after it must be no stronger.
        int j = i + 1;
        while (j < n && r[std::size_t(j)].reading == here) ++j;
        const int after = j < n ? r[std::size_t(j)].reading : -1;
        if (before < here && after < here) peaks.push_back(i);
    }
    return peaks;
}

std::vector<StepLabel> LabelPass(const ScheduleDatabase& db, const SweepPass& pass,
                                 const SearchTime& now, double matchKhz) {
    std::vector<StepLabel> labels;
    const auto& readings = pass.readings;
    if (readings.empty()) return labels;
    // The first reading is taken as the lowest and the last as the highest.
    const double low = readings.front().kHz - matchKhz;
    const double high = readings.back().kHz + matchKhz;

    // The schedule's frequencies in the swept range, each once.
    std::set<double> frequencies;
    // Schedule records are numbered from 1 to RecordCount.
    for (int r = 1; r <= db.RecordCount; ++r) {
        const double kHz = db.records.frequency[std::size_t(r)];
        // The set drops only exactly equal frequencies.
        if (kHz >= low && kHz <= high) frequencies.insert(kHz);
    }
    // The stations on the air at each, gathered on the nearest step within matchKhz.
    std::vector<std::vector<int>> onAir(readings.size());
    auto results = std::make_unique<SearchResults>();
    for (const double kHz : frequencies) {
        // min_element returns the first of equal distances, so a frequency midway between two
        // steps goes to the lower one.
        auto nearest = std::min_element(readings.begin(), readings.end(),
                                        [kHz](const SweepReading& a, const SweepReading& b) {
                                            return std::abs(a.kHz - kHz) < std::abs(b.kHz - kHz);
                                        });
        // A frequency farther than matchKhz from every step is skipped; this can happen in the
        // widened margins.
        if (std::abs(nearest->kHz - kHz) > matchKhz) continue;
        QStringList rows;
        SearchTarget target;
        target.list = &rows;
        // The panel's search runs at this frequency as formatted text; its matching records,
        // numbered from 1 to count, are appended to that step's list.
        SearchDatabase(db, *results, kSearchPanel, FixedText(kHz, 8, 2), now, target);
        auto& records = onAir[std::size_t(nearest - readings.begin())];
        for (int n = 1; n <= results->panel.count; ++n)
            records.push_back(results->panel.at(n).record);
    }

    const std::vector<int> peaks = PeakSteps(pass);
    for (int i = 0; i < int(readings.size()); ++i) {
        const SweepReading& reading = readings[std::size_t(i)];
        const auto& records = onAir[std::size_t(i)];
        // binary_search works because PeakSteps pushes indices in ascending order.
        const bool peak = std::binary_search(peaks.begin(), peaks.end(), i);
        StepLabel label;
        label.step = i;
        label.kHz = reading.kHz;
        if (!records.empty()) {
            label.mark = Heard(pass, reading) ? StepMark::OnAir : StepMark::ScheduledNotHeard;
            label.records = records;
            for (const int r : records) {
                const QString name = StationName(db, r).trimmed();
                // Several records can share a station name; each name is listed once, in
                // first-seen order.
                if (!label.stations.contains(name)) label.stations.append(name);
            }
        } else if (peak) {
            label.mark = StepMark::HeardNotScheduled;
        } else {
            continue;
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

// Example: 19:30 UTC gives 1930; Qt's Sunday 7 gives 7 % 7 + 1 = 1, and Monday 1 gives 2.
SearchTime SearchTimeOfUtc(qint64 utcMs) {
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
    constexpr int kDaysInWeek = 7;
    constexpr int kHhmmPerHour = 100;
    // Qt counts Monday 1 .. Sunday 7; the schedule Sunday 1 .. Saturday 7.
    return {when.time().hour() * kHhmmPerHour + when.time().minute(),
            when.date().dayOfWeek() % kDaysInWeek + 1};
}

}  // namespace orvane
