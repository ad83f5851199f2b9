/*
 * Turns keypad input into a frequency entry and tunes it. Keyboard characters, numpad tags and
 * command parameters are each mapped to a key character and passed to SetTuner. SetTuner acts only
 * while the panel is powered on, both focus flags are set and no scan runs. The first key starts
 * an entry, later keys append, delete or enter it, and Enter converts it with EntryToKHz, checks
 * the range and tunes. Shown reports the label, button focus and display flags for the caller to
 * show.
 */
#include "tuning/keypad_entry.h"

#include "receiver/receiver_commands.h"
#include "tuning/tuning_text.h"

namespace orvane {

namespace {

// Longest entry without a decimal point, and with one; a point is taken below this length.
constexpr int kMaxWholeDigits = 6;
constexpr int kMaxEntry = 8;
// A point is taken only when fewer than 7 characters are present: "123456" can take ".", and then
// digits up to "123456.7".
constexpr int kMaxBeforePoint = 7;

bool IsDigitKey(QChar key) {
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

}  // namespace

bool InReceiverRange(double kHz) {
    return (kHz >= kHfLow && kHz <= kHfHigh) || (kHz >= kVhfLowLow && kHz <= kVhfLowHigh) ||
           (kHz >= kVhfHighLow && kHz <= kVhfHighHigh);
}

double EntryToKHz(double value, FrequencyUnit freqUnit) {
    // Values from 0.1 up to 100 are read as MHz, so 5.975 gives 5975 kHz. From 108 to 174 they are
    // MHz only in MHz units, so 144.5 gives 144500. Anything else, such as 101.5, stays as typed
    // in kHz.
    if (value >= 0.1 && value < 100.0) {
        return value * 1000.0;
    } else if (value >= 108.0 && value <= 174.0 && freqUnit == FrequencyUnit::MHz) {
        return value * 1000.0;
    } else {
        return value;
    }
}

std::optional<double> KeypadFrequency(const QString& entry, FrequencyUnit freqUnit) {
    const std::optional<double> typed = NumberOfText(entry);
    if (!typed) return std::nullopt;
    const double kHz = EntryToKHz(*typed, freqUnit);
    if (!InReceiverRange(kHz)) return std::nullopt;
    return kHz;
}

KeypadButton ButtonOfKey(QChar key) {
    if (IsDigitKey(key)) {
        // Relies on Btn0..Btn9 being consecutive, so '7' gives Btn0 + 7.
        return static_cast<KeypadButton>(static_cast<int>(KeypadButton::Btn0) +
                                         (key.unicode() - '0'));
    }
    switch (key.unicode()) {
        case KeypadKey::Point:
            return KeypadButton::BtnDec;
        case KeypadKey::Backspace:
            return KeypadButton::BtnBS;
        case KeypadKey::Enter:
            return KeypadButton::BtnEnter;
        default:
            return KeypadButton::None;
    }
}

std::optional<QChar> KeyOfTag(int tag, bool editFocus, bool listFocus, bool entryInProgress) {
    // Digits and Enter need both focus flags. A point passes without them, and Backspace only
    // while an entry is open. SetTuner still checks Accepting afterwards.
    const bool typing = editFocus && listFocus;
    if (tag >= KeypadTag::Digit0 && tag <= KeypadTag::Digit9) {
        if (!typing) return std::nullopt;
        return QChar(QLatin1Char(static_cast<char>('0' + (tag - KeypadTag::Digit0))));
    }
    switch (tag) {
        case KeypadTag::Point:
            return QChar(QLatin1Char(KeypadKey::Point));
        case KeypadTag::Enter:
            if (!typing) return std::nullopt;
            return QChar(QLatin1Char(KeypadKey::Enter));
        case KeypadTag::Backspace:
            if (!entryInProgress) return std::nullopt;
            return QChar(QLatin1Char(KeypadKey::Backspace));
        default:
            return std::nullopt;
    }
}

KeypadResult KeypadEntry::SetTuner(QChar key) {
    if (!Accepting()) return {};
    if (idle_) return Start(key);

    if (IsDigitKey(key) || key == QLatin1Char(KeypadKey::Point)) {
        Append(key);
    } else if (key == QLatin1Char(KeypadKey::Backspace)) {
        Backspace();
    } else if (key == QLatin1Char(KeypadKey::Enter)) {
        Enter();
    } else {
        return {};
    }
    return Shown(key);
}

KeypadResult KeypadEntry::NumpadClick(int tag) {
    const std::optional<QChar> key = KeyOfTag(tag, editFocus_, listFocus_, inProgress());
    if (!key) return {};
    return SetTuner(*key);
}

KeypadResult KeypadEntry::FormKeyPress(QChar key) {
    // A form key press only ever starts or extends an entry with a point.
    if (!editFocus_ || key != QLatin1Char(KeypadKey::Point)) return {};
    return SetTuner(key);
}

KeypadResult KeypadEntry::KeyFromCommand(qint64 param) {
    // Only the low byte of param is taken as the key.
    return SetTuner(QChar(QLatin1Char(static_cast<char>(param & 0xFF))));
}

bool KeypadEntry::Cancel() {
    // Returns whether there was an entry to discard.
    if (idle_) return false;
    entry_.clear();
    idle_ = true;
    return true;
}

bool KeypadEntry::Accepting() const {
    const PanelState& panel = receiver_.panel();
    return panel.PowerOn && editFocus_ && listFocus_ && !panel.RxScan;
}

KeypadResult KeypadEntry::Start(QChar key) {
    entry_.clear();
    if (IsDigitKey(key)) {
        entry_ = key;
    } else if (key == QLatin1Char(KeypadKey::Point)) {
        // A leading point becomes "0.", so the entry still reads as a number.
        entry_ = QStringLiteral("0.");
    } else {
        return {};
    }
    idle_ = false;
    return Shown(key);
}

void KeypadEntry::Append(QChar key) {
    const int length = static_cast<int>(entry_.size());
    const bool hasPoint = entry_.contains(QLatin1Char(KeypadKey::Point));
    if (IsDigitKey(key)) {
        // A digit over the limit is dropped without notice. Only digits and points reach here, and
        // a second point fails the hasPoint test.
        if (length < kMaxWholeDigits || (length < kMaxEntry && hasPoint)) entry_ += key;
    } else if (length < kMaxBeforePoint && !hasPoint) {
        entry_ += key;
    }
}

void KeypadEntry::Backspace() {
    entry_.chop(1);
    // Deleting the last character ends the entry, and Shown then asks for the display to update.
    if (entry_.isEmpty()) idle_ = true;
}

// Tunes the entry when it lies in the receiver's ranges. The frequency command goes out in
// every case, so an entry out of range re-sends the frequency the panel had.
void KeypadEntry::Enter() {
    const PanelState& panel = receiver_.panel();
    // An empty entry sends the listener's frequency again, not a band sweep's step.
    if (!KeypadFrequency(entry_, panel.FreqUnit)) receiver_.BackToListener();
    // An entry that fails to read or lies out of range falls back to the panel's current
    // frequency.
    const double kHz = KeypadFrequency(entry_, panel.FreqUnit).value_or(panel.Frequency);
    idle_ = true;
    receiver_.Tune(kHz);
}

KeypadResult KeypadEntry::Shown(QChar key) const {
    KeypadResult result;
    result.taken = true;
    result.label = entry_;
    result.focus = ButtonOfKey(key);
    // Enter stays enabled while an entry is open. Once the entry ends (Enter, or Backspace to
    // empty), the display is told to update.
    result.enterEnabled = !idle_;
    result.updateDisplay = idle_;
    return result;
}

}  // namespace orvane
