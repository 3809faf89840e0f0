/*
 * Hands out source ids and resolves them back to the stored sources.
 */
#include "engine/io/silent_audio.hpp"

#include <string>

#include "engine/core/check.hpp"

namespace eng {

AudioSourceId SilentAudio::CreateSource(std::string_view name, float volume) {
    sources_.push_back({std::string(name), volume, false});
    // The size after the push is the id: the first source gets 1 and sits at index 0.
    return AudioSourceId{static_cast<int>(sources_.size())};
}

SilentAudio::Source& SilentAudio::at(AudioSourceId source) {
    if (!THRONG_CHECK(source.value > 0 && source.value <= static_cast<int>(sources_.size()),
                      "unknown audio source " + std::to_string(source.value))) {
        // An unknown id still yields a reference, to one blank source shared by all bad lookups.
        static Source unknown;
        unknown = {};  // whatever an earlier mistake wrote to it
        return unknown;
    }
    return sources_[source.value - 1];
}

const SilentAudio::Source& SilentAudio::at(AudioSourceId source) const {
    return const_cast<SilentAudio*>(this)->at(source);
}

}  // namespace eng
