#include "schedule/on_air.h"

#include "common/text.h"
#include "schedule/band_table.h"
#include "schedule/search_results.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <set>

namespace orvane {

namespace {
constexpr double kShortwaveLowKHz = 1600.0;
constexpr double kShortwaveHighKHz = 30000.0;

// Whether kHz lies in one of the shortwave broadcast bands (120 m to 11 m). Aeronautical,
// marine and other utility stations listed with hours like a broadcast transmit between
// these bands.
bool InShortwaveBroadcastBand(double kHz) {
    if (kHz < kShortwaveLowKHz || kHz > kShortwaveHighKHz) return false;
    const std::optional<int> band = BandOf(kHz);
    return band && BandTable()[static_cast<std::size_t>(*band)].low >= kShortwaveLowKHz;
}

}  // namespace

std::vector<OnAirFrequency> FrequenciesOnAir(const ScheduleDatabase& db, const SearchTime& now) {
    std::set<double> frequencies;
    for (int r = 1; r <= db.RecordCount; ++r) {
        const double kHz = db.records.frequency[r];
        if (InShortwaveBroadcastBand(kHz)) frequencies.insert(kHz);
    }
    // The result tables are large; one set for the whole run, off the stack.
    auto results = std::make_unique<SearchResults>();
    std::vector<OnAirFrequency> onAir;
    for (const double kHz : frequencies) {
        QStringList rows;
        SearchTarget target;
        target.list = &rows;
        SearchDatabase(db, *results, kSearchPanel, FixedText(kHz, 8, 2), now, target);
        int broadcasts = 0;
        for (int n = 1; n <= results->panel.count; ++n) {
            const int r = results->panel.at(n).record;
            if (!IsAllDayRecord(db, r) && !IsUtilityRecord(db, r)) ++broadcasts;
        }
        if (broadcasts > 0) onAir.push_back({kHz, broadcasts});
    }
    return onAir;
}

double BusiestFrequency(const ScheduleDatabase& db, const SearchTime& now) {
    double best = 0.0;
    int most = 0;
    for (const OnAirFrequency& f : FrequenciesOnAir(db, now)) {
        if (f.broadcasts > most) {
            most = f.broadcasts;
            best = f.kHz;
        }
    }
    return best;
}

}  // namespace orvane
