// An audio device that plays nothing but keeps its sources, for machines without sound.
#pragma once

#include <string>
#include <vector>

#include "engine/io/audio.hpp"

namespace eng {

/// Keeps sources with their names, volumes and mute flags; every playback is silent.
class SilentAudio : public AudioDevice {
public:
    void RegisterClip(std::string_view, const std::vector<float>&, int) override {}
    AudioSourceId CreateSource(std::string_view name, float volume) override;
    void PlayOneShot(AudioSourceId, std::string_view, float = 1.0f) override {}
    void PlayLoop(AudioSourceId, std::string_view, float = 1.0f) override {}
    void SetMuted(AudioSourceId source, bool muted) override { at(source).muted = muted; }
    bool muted(AudioSourceId source) const override { return at(source).muted; }

    /// The name the source was created with.
    const std::string& sourceName(AudioSourceId source) const { return at(source).name; }
    /// The volume the source was created with.
    float sourceVolume(AudioSourceId source) const { return at(source).volume; }

private:
    struct Source {
        std::string name;
        float volume = 1.0f;
        bool muted = false;
    };
    Source& at(AudioSourceId source);
    const Source& at(AudioSourceId source) const;

    std::vector<Source> sources_;
};

}  // namespace eng
