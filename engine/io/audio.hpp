// Sound output as the game drives it: clips registered once by name, named sources (channels) with
// their own volume and mute flag, fire-and-forget one-shot playbacks that may overlap, and loops
// that play under them for the device's life.
#pragma once

#include <string_view>
#include <vector>

namespace eng {

/// A source created on an audio device; the default value names no source.
struct AudioSourceId {
    int value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(AudioSourceId, AudioSourceId) = default;
};

/// The platform's audio output. Main loop only; playback itself runs in the platform's audio system.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Copies a mono clip (samples in [-1, 1] at sampleRate Hz) under name; a later clip of the same
    /// name replaces it.
    virtual void RegisterClip(std::string_view name, const std::vector<float>& monoSamples,
                              int sampleRate) = 0;
    /// Registers several takes of one clip under name (the same pop at a few pitches, say): each
    /// playback of name plays the next take in turn. A device that keeps one take plays the first.
    virtual void RegisterClipTakes(std::string_view name, const std::vector<std::vector<float>>& takes,
                                   int sampleRate) {
        if (!takes.empty()) RegisterClip(name, takes.front(), sampleRate);
    }
    /// A new source with its volume in [0, 1], unmuted.
    virtual AudioSourceId CreateSource(std::string_view name, float volume) = 0;
    /// Starts one playback of clip on source at volume times the source's volume; returns at once.
    virtual void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) = 0;
    /// Plays clip over and over on source at volume times the source's volume, for as long as the
    /// device lives; it has a voice of its own, so one-shots never cut it short.
    virtual void PlayLoop(AudioSourceId source, std::string_view clip, float volume = 1.0f) = 0;
    /// A muted source keeps playing silently.
    virtual void SetMuted(AudioSourceId source, bool muted) = 0;
    /// The source's mute flag.
    virtual bool muted(AudioSourceId source) const = 0;

    /// The device the game plays on: the installed services' one (engine/io/services.hpp).
    static AudioDevice& Current();
};

}  // namespace eng
