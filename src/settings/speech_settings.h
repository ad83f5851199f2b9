#pragma once

#include "platform/result.h"
#include "platform/speaker.h"

namespace orvane {

class Profile;

// The help topic of the speech settings dialog and of speaking on request.
inline constexpr int kSpeechHelp = 661;

// Reads section SPEECH into voice. A missing key keeps its default; a rate that is no number
// keeps it and one out of range is brought into it, either way named in the result.
Result ReadSpeechSection(const Profile& profile, SpeechVoice& voice);
// Writes section SPEECH; the other sections stay as they are.
Result WriteSpeechSection(Profile& profile, const SpeechVoice& voice);

}  // namespace orvane
