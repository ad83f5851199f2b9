#pragma once

#include "common/freq_text.h"

#include <QChar>
#include <QString>

#include <optional>

namespace orvane {

class Receiver;

// The key characters the keypad entry takes; other windows pass one of them in the low byte of
// command 1220.
namespace KeypadKey {
inline constexpr char Point = '.';
inline constexpr char Backspace = '\b';
inline constexpr char Enter = '\r';
}  // namespace KeypadKey

// Tags of the keypad buttons and their hidden menu items.
namespace KeypadTag {
inline constexpr int Digit0 = 500;  // 500..509: "0".."9"
inline constexpr int Digit9 = 509;
inline constexpr int Point = 512;
inline constexpr int Enter = 513;
inline constexpr int Backspace = 514;
}  // namespace KeypadTag

// The keypad button that takes the focus to show which key was taken.
enum class KeypadButton {
    None,
    Btn0,
    Btn1,
    Btn2,
    Btn3,
    Btn4,
    Btn5,
    Btn6,
    Btn7,
    Btn8,
    Btn9,
    BtnDec,
    BtnBS,
    BtnEnter
};

// What the window does after a key.
struct KeypadResult {
    bool taken = false;  // false: the key was ignored and nothing changes on the panel
    QString label;       // the text FreqLbl shows (the entry as typed)
    KeypadButton focus = KeypadButton::None;  // gets the focus
    bool enterEnabled = false;                // the hidden Enter menu (Keys3) is enabled
    bool updateDisplay = false;  // the entry ended: UpdateDisplay puts the frequency back
};

// Receiver frequency ranges in kHz, bounds included: HF, low VHF, high VHF.
inline constexpr double kHfLow = 100.0;
inline constexpr double kHfHigh = 30000.0;
inline constexpr double kVhfLowLow = 35000.0;
inline constexpr double kVhfLowHigh = 55000.0;
inline constexpr double kVhfHighLow = 108000.0;
inline constexpr double kVhfHighHigh = 174000.0;

// True when the receiver tunes kHz (100..30000, 35000..55000, 108000..174000).
bool InReceiverRange(double kHz);

// The kHz value an entry stands for: below 100 it was typed in MHz; 108..174 is MHz too while
// the panel shows MHz; otherwise kHz. A value is converted at most once.
double EntryToKHz(double value, FrequencyUnit freqUnit);

// The frequency a finished entry tunes, or none when it is no number or lies outside the
// receiver's ranges.
std::optional<double> KeypadFrequency(const QString& entry, FrequencyUnit freqUnit);

// The keypad button of a key character (None for a character that is no keypad key).
KeypadButton ButtonOfKey(QChar key);

// The key of a keypad tag, or none when the tag's key is not taken in this state: digits and
// Enter need both focus flags, "." is always passed on, backspace only during an entry.
std::optional<QChar> KeyOfTag(int tag, bool editFocus, bool listFocus, bool entryInProgress);

// The front panel's keypad entry machine: collects a frequency typed on the keypad or the
// keyboard and tunes it on Enter. Also holds the two focus flags of the panel's combo boxes,
// which decide whether typed keys belong to the keypad.
class KeypadEntry {
public:
    explicit KeypadEntry(Receiver& receiver) : receiver_(receiver) {}

    bool idle() const { return idle_; }
    bool inProgress() const { return !idle_; }
    const QString& entry() const { return entry_; }
    // The hidden Enter menu (Keys3) is enabled exactly while an entry is in progress.
    bool enterEnabled() const { return !idle_; }

    // Edit-focus flag: false while an editable combo box (StepLst, OffsetLst) has the focus.
    bool editFocus() const { return editFocus_; }
    void setEditFocus(bool on) { editFocus_ = on; }
    // List-focus flag: false while one of the drop-down list boxes has the focus.
    bool listFocus() const { return listFocus_; }
    void setListFocus(bool on) { listFocus_ = on; }

    // The cursor keys and the tuning buttons step only when this holds.
    bool stepsAllowed() const { return editFocus_ && idle_; }

    // One key: a digit, ".", backspace or Enter (the KeypadKey characters).
    KeypadResult SetTuner(QChar key);
    // A keypad button or hidden menu item with its tag.
    KeypadResult NumpadClick(int tag);
    // A character typed on the main window: only "." starts or extends an entry here.
    KeypadResult FormKeyPress(QChar key);
    // Command 1220: the key character in the low byte of the parameter.
    KeypadResult KeyFromCommand(qint64 param);

    // Ends an entry without tuning (a step does this). True when an entry was in progress.
    bool Cancel();

private:
    bool Accepting() const;
    KeypadResult Start(QChar key);
    void Append(QChar key);
    void Backspace();
    void Enter();
    KeypadResult Shown(QChar key) const;

    Receiver& receiver_;
    QString entry_;
    bool idle_ = true;
    bool editFocus_ = true;
    bool listFocus_ = true;
};

}  // namespace orvane
