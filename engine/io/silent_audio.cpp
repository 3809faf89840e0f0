/*
 * Keeps sources in a vector that only grows, so an id stays valid as long as the device.
 */
#include "engine/io/silent_audio.hpp"

#include <cassert>

namespace eng {

AudioSourceId SilentAudio::CreateSource(std::string_view name, float volume) {
    sources_.push_back({std::string(name), volume, false});
    // Taken after the push, so the first source gets id 1 and 0 remains "no source".
    return AudioSourceId{static_cast<int>(sources_.size())};
}

SilentAudio::Source& SilentAudio::at(AudioSourceId source) {
    assert(source.value > 0 && source.value <= static_cast<int>(sources_.size()) && "unknown audio source");
    return sources_[source.value - 1];
}

const SilentAudio::Source& SilentAudio::at(AudioSourceId source) const {
    return const_cast<SilentAudio*>(this)->at(source);
}

}  // namespace eng
