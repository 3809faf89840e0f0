// Plays everything on two devices at once: the headless runner records what it played for the
// report while a second device renders it to a file.
#pragma once

#include <vector>

#include "engine/io/audio.hpp"

namespace eng {

class TeeAudio : public AudioDevice {
public:
    /// Both devices stay owned by the caller and must outlive this one.
    TeeAudio(AudioDevice& first, AudioDevice& second) : first_(first), second_(second) {}
    void RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) override;
    void RegisterClipTakes(std::string_view name, const std::vector<std::vector<float>>& takes,
                           int sampleRate) override;
    AudioSourceId CreateSource(std::string_view name, float volume) override;
    void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    void PlayLoop(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    void SetMuted(AudioSourceId source, bool muted) override;
    bool muted(AudioSourceId source) const override;

private:
    struct Pair {
        AudioSourceId first, second;
    };
    const Pair* Find(AudioSourceId id) const;
    AudioDevice& first_;
    AudioDevice& second_;
    std::vector<Pair> sources_;  // our id n is sources_[n - 1]
};

}  // namespace eng
