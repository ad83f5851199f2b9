#pragma once

#include "platform/serial_port.h"
#include "receiver/receiver_vocabulary.h"

namespace orvane {

// The receiver models the program drives. None stands for "not chosen yet" (a first start
// before the Options dialog has been completed): no link can be opened for it.
enum class ReceiverModel { None, R8, R8A };

// What one model can do and how it talks: the capability record every layer asks instead of
// testing the model itself.
struct ReceiverTraits {
    ReceiverModel model;
    const char* name;            // "Drake R8", "Drake R8A"
    int statusLength;            // characters of the status record "RA" (0: no link)
    int statusFrequencyAt;       // 1-based position of the 9-character frequency field
    int shortReply;              // reply length of the short commands (controls, power, tape)
    int frequencyReply;          // reply length of the frequency command "F"
    int scanResumeReply;         // reply length of "RS"
    bool crAfterCommands;        // frequency and channel commands end in CR on this model
    bool pausesAfterUnanswered;  // a pause of RXPACE ms after "U", "D" and "PR"
    LineSetup lineSetup;         // serial line set-up
    int channelCount;            // memory channels 0..channelCount-1
    int channelDigits;           // digits of a channel number in the record, "PR" and the panel
    int scanBankDigits;          // digits per bank in the SCANLIST text
    int scanBankCount;           // banks of ten channels
    bool hasChannelNames;        // "NC" names a channel
    bool hasMemoryTune;          // "CTO"/"CTF"
    bool hasDisplayUnit;         // the kHz/MHz display switch; the record tells the unit
    bool hasVfoCopyCommand;      // "AEB" (the R8 copies A to B command by command)
    bool hasClocks;              // "TL"/"TU" clock setting
    bool hasMeterInRecord;       // the status record carries the S-meter level
    bool sendsScanRecords;       // marks the records it sends by itself while scanning
    FilterSet filters;           // the bandwidth filters it has
};

// Until a model is chosen no link opens; a SCANLIST text reads as the R8A's.
inline constexpr ReceiverTraits kNoReceiverTraits{.model = ReceiverModel::None,
                                                  .name = "",
                                                  .statusLength = 0,
                                                  .statusFrequencyAt = 12,
                                                  .shortReply = 2,
                                                  .frequencyReply = 2,
                                                  .scanResumeReply = 0,
                                                  .crAfterCommands = true,
                                                  .pausesAfterUnanswered = false,
                                                  .lineSetup = LineSetup::R8A,
                                                  .channelCount = 0,
                                                  .channelDigits = 3,
                                                  .scanBankDigits = 2,
                                                  .scanBankCount = 44,
                                                  .hasChannelNames = false,
                                                  .hasMemoryTune = false,
                                                  .hasDisplayUnit = false,
                                                  .hasVfoCopyCommand = false,
                                                  .hasClocks = false,
                                                  .hasMeterInRecord = false,
                                                  .sendsScanRecords = false,
                                                  .filters = kDrakeFilters};
inline constexpr ReceiverTraits kR8Traits{.model = ReceiverModel::R8,
                                          .name = "Drake R8",
                                          .statusLength = 25,
                                          .statusFrequencyAt = 11,
                                          .shortReply = 1,
                                          .frequencyReply = 2,
                                          .scanResumeReply = 1,
                                          .crAfterCommands = false,
                                          .pausesAfterUnanswered = false,
                                          .lineSetup = LineSetup::R8,
                                          .channelCount = 100,
                                          .channelDigits = 2,
                                          .scanBankDigits = 1,
                                          .scanBankCount = 10,
                                          .hasChannelNames = false,
                                          .hasMemoryTune = false,
                                          .hasDisplayUnit = false,
                                          .hasVfoCopyCommand = false,
                                          .hasClocks = false,
                                          .hasMeterInRecord = false,
                                          .sendsScanRecords = false,
                                          .filters = kDrakeFilters};
inline constexpr ReceiverTraits kR8ATraits{.model = ReceiverModel::R8A,
                                           .name = "Drake R8A",
                                           .statusLength = 37,
                                           .statusFrequencyAt = 12,
                                           .shortReply = 2,
                                           .frequencyReply = 2,
                                           .scanResumeReply = 0,
                                           .crAfterCommands = true,
                                           .pausesAfterUnanswered = true,
                                           .lineSetup = LineSetup::R8A,
                                           .channelCount = 440,
                                           .channelDigits = 3,
                                           .scanBankDigits = 2,
                                           .scanBankCount = 44,
                                           .hasChannelNames = true,
                                           .hasMemoryTune = true,
                                           .hasDisplayUnit = true,
                                           .hasVfoCopyCommand = true,
                                           .hasClocks = true,
                                           .hasMeterInRecord = true,
                                           .sendsScanRecords = true,
                                           .filters = kDrakeFilters};

constexpr const ReceiverTraits& Traits(ReceiverModel model) {
    switch (model) {
        case ReceiverModel::R8:
            return kR8Traits;
        case ReceiverModel::R8A:
            return kR8ATraits;
        case ReceiverModel::None:
            break;
    }
    return kNoReceiverTraits;
}

// The RADIO key of the settings file: 1 = R8, 2 = R8A, anything else = not chosen. These two
// functions are the only place where the file's codes meet the model.
namespace radio_code {
inline constexpr int R8 = 1;
inline constexpr int R8A = 2;
}  // namespace radio_code

constexpr ReceiverModel ModelFromRadioCode(int code) {
    if (code == radio_code::R8) return ReceiverModel::R8;
    if (code == radio_code::R8A) return ReceiverModel::R8A;
    return ReceiverModel::None;
}

constexpr int RadioCodeOf(ReceiverModel model) {
    switch (model) {
        case ReceiverModel::R8:
            return radio_code::R8;
        case ReceiverModel::R8A:
            return radio_code::R8A;
        case ReceiverModel::None:
            break;
    }
    return 0;
}

}  // namespace orvane
