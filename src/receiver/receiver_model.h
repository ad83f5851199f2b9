#pragma once

#include "platform/serial_port.h"

namespace orvane {

// The receiver models the program drives. None stands for "not chosen yet" (a first start
// before the Options dialog has been completed): no link can be opened for it.
enum class ReceiverModel { None, R8, R8A };

// What one model can do and how it talks: the capability record every layer asks instead of
// testing the model itself.
struct ReceiverTraits {
    ReceiverModel model;
    const char* name;        // "Drake R8", "Drake R8A"
    int statusLength;        // characters of the status record "RA" (0: no link)
    int shortReply;          // reply length of the short commands
    int frequencyReply;      // reply length of the frequency command "F"
    bool crAfterCommands;    // commands that end in CR on this model (frequency, steps)
    LineSetup lineSetup;     // serial line set-up
    int channelCount;        // memory channels 0..channelCount-1
    int channelDigits;       // digits of a channel number in commands and on the panel
    int scanBankDigits;      // digits per bank in the SCANLIST text
    int scanBankCount;       // banks of ten channels
    bool hasChannelNames;    // "NC" names a channel
    bool hasMemoryTune;      // "CTO"/"CTF"
    bool hasDisplayUnit;     // the kHz/MHz display switch
    bool hasVfoCopyCommand;  // "AEB" (the R8 copies A to B command by command)
    bool hasClocks;          // "TL"/"TU" clock setting
    bool hasMeterInRecord;   // the status record carries the S-meter level
    bool sendsScanRecords;   // marks the records it sends by itself while scanning
};

inline constexpr ReceiverTraits kNoReceiverTraits{
    ReceiverModel::None, "", 0, 2, 2, true, LineSetup::R8A, 0, 2, 2, 0,
    false, false, false, false, false, false, false};
inline constexpr ReceiverTraits kR8Traits{
    ReceiverModel::R8, "Drake R8", 25, 1, 2, false, LineSetup::R8, 100, 2, 1, 10,
    false, false, false, false, false, false, false};
inline constexpr ReceiverTraits kR8ATraits{
    ReceiverModel::R8A, "Drake R8A", 37, 2, 2, true, LineSetup::R8A, 440, 3, 2, 44,
    true, true, true, true, true, true, true};

constexpr const ReceiverTraits& Traits(ReceiverModel model)
{
    switch (model) {
    case ReceiverModel::R8: return kR8Traits;
    case ReceiverModel::R8A: return kR8ATraits;
    case ReceiverModel::None: break;
    }
    return kNoReceiverTraits;
}

// The RADIO key of the settings file: 1 = R8, 2 = R8A, anything else = not chosen. These two
// functions are the only place where the file's codes meet the model.
namespace radio_code {
inline constexpr int R8 = 1;
inline constexpr int R8A = 2;
}  // namespace radio_code

constexpr ReceiverModel ModelFromRadioCode(int code)
{
    if (code == radio_code::R8) return ReceiverModel::R8;
    if (code == radio_code::R8A) return ReceiverModel::R8A;
    return ReceiverModel::None;
}

constexpr int RadioCodeOf(ReceiverModel model)
{
    switch (model) {
    case ReceiverModel::R8: return radio_code::R8;
    case ReceiverModel::R8A: return radio_code::R8A;
    case ReceiverModel::None: break;
    }
    return 0;
}

}  // namespace orvane
