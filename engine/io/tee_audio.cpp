/*
 * Forwards each call to both devices, first_ before second_. The two number their sources
 * independently, so CreateSource stores both ids as a pair and returns an id of its own, which
 * Find later turns back into that pair. Playback and mute calls with an id that was never handed
 * out are dropped.
 */
#include "engine/io/tee_audio.hpp"

namespace eng {

void TeeAudio::RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) {
    first_.RegisterClip(name, monoSamples, sampleRate);
    second_.RegisterClip(name, monoSamples, sampleRate);
}

void TeeAudio::RegisterClipTakes(std::string_view name, const std::vector<std::vector<float>>& takes,
                                 int sampleRate) {
    first_.RegisterClipTakes(name, takes, sampleRate);
    second_.RegisterClipTakes(name, takes, sampleRate);
}

AudioSourceId TeeAudio::CreateSource(std::string_view name, float volume) {
    sources_.push_back({first_.CreateSource(name, volume), second_.CreateSource(name, volume)});
    return AudioSourceId{static_cast<int>(sources_.size())};
}

// With two sources, id 2 gives index 1, while ids 0 and 3 give null. Use the pointer at once: a
// later CreateSource may move the vector's storage.
const TeeAudio::Pair* TeeAudio::Find(AudioSourceId id) const {
    if (id.value < 1 || id.value > static_cast<int>(sources_.size())) return nullptr;
    return &sources_[static_cast<size_t>(id.value - 1)];
}

void TeeAudio::PlayOneShot(AudioSourceId source, std::string_view clip, float volume) {
    if (const Pair* p = Find(source)) {
        first_.PlayOneShot(p->first, clip, volume);
        second_.PlayOneShot(p->second, clip, volume);
    }
}

void TeeAudio::PlayLoop(AudioSourceId source, std::string_view clip, float volume) {
    if (const Pair* p = Find(source)) {
        first_.PlayLoop(p->first, clip, volume);
        second_.PlayLoop(p->second, clip, volume);
    }
}

void TeeAudio::SetMuted(AudioSourceId source, bool muted) {
    if (const Pair* p = Find(source)) {
        first_.SetMuted(p->first, muted);
        second_.SetMuted(p->second, muted);
    }
}

bool TeeAudio::muted(AudioSourceId source) const {
    const Pair* p = Find(source);
    // SetMuted reaches both devices, so first_ answers for the pair; an unknown id reads as not
    // muted.
    return p && first_.muted(p->first);
}

}  // namespace eng
