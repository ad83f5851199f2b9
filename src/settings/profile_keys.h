#pragma once

#include "platform/result.h"

#include <QString>

namespace orvane {

class Profile;

// Section names of the settings file.
inline constexpr char kOptionsSection[] = "OPTIONS";
inline constexpr char kLogSection[] = "LOG";
inline constexpr char kStepSection[] = "STEPSIZE";
inline constexpr char kOffsetSection[] = "OFFSET";
inline constexpr char kTimersSection[] = "TIMERS";
inline constexpr char kWindowsSection[] = "WINDOWS";
inline constexpr char kDatabaseSection[] = "DATABASE";

// Width of the 32-bit values (colours, the database stamp) in the file.
inline constexpr int kLongWidth = 12;

// The leading decimal integer of text after blanks and tabs, with an optional sign; digits end
// at the first other character ("75abc" is 75). No digits gives 0; values beyond 32 bits are
// held at the nearest 32-bit limit.
qint32 TextToLong(const QString& text);
// The leading decimal floating number of text after blanks and tabs: optional sign, digits with
// an optional decimal point, an optional exponent ("12.5kHz" is 12.5, ".5" is 0.5). Text that
// does not start with a number, or whose number is too large for a double, gives 0.
double TextToFloat(const QString& text);

// A 16-bit integer key as the profile's integer reader takes it (leading blanks, sign, decimal
// digits or 0x/0o/0b; a value with no number gives 0, only a missing key gives def), held
// within -32768..32767 instead of wrapping.
int ReadShortKey(const Profile& profile, const QString& section, const QString& key, int def);
// The same for an unsigned 16-bit key, held within 0..65535.
int ReadWordKey(const Profile& profile, const QString& section, const QString& key, int def);
// A 32-bit key: the text (default defText, at most 254 characters) read by TextToLong.
qint32 ReadLongKey(const Profile& profile, const QString& section, const QString& key,
                   const QString& defText);
// A floating key: the text (default defText) read by TextToFloat.
double ReadFloatKey(const Profile& profile, const QString& section, const QString& key,
                    const QString& defText);

// Writers: the value right-aligned with blanks in at least width characters (never cut).
// Each fails when the profile did not take the value.
Result WriteIntKey(Profile& profile, const QString& section, const QString& key, int value,
                   int width);
Result WriteLongKey(Profile& profile, const QString& section, const QString& key, qint32 value);
Result WriteFloatKey(Profile& profile, const QString& section, const QString& key, double value,
                     int width, int decimals);

}  // namespace orvane
