/*
 * Turns playback calls into log entries stamped with the game clock, with the source's name and
 * mute flag as they stand at the call.
 */
#include "engine/io/recording_audio.hpp"

#include "engine/flow/time.hpp"

namespace eng {

void RecordingAudio::RegisterClip(std::string_view name, const std::vector<float>& monoSamples,
                                  int sampleRate) {
    // A name registered again takes the new shape; a plain insert would keep the old one.
    clips_.insert_or_assign(std::string(name),
                            RecordedClip{static_cast<int>(monoSamples.size()), sampleRate});
}

void RecordingAudio::PlayOneShot(AudioSourceId source, std::string_view clip, float volume) {
    requests_.push_back({Time::time, sourceName(source), std::string(clip), volume, muted(source)});
}

void RecordingAudio::PlayLoop(AudioSourceId source, std::string_view clip, float volume) {
    loops_.push_back({Time::time, sourceName(source), std::string(clip), volume, muted(source)});
}

}  // namespace eng
