// An audio device that writes down what the game asked for: tests and the headless runner read it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/silent_audio.hpp"

namespace eng {

/// One playback request as the device received it.
struct AudioRequest {
    double time = 0;     ///< game time (`Time::time`) of the request, in seconds
    std::string source;  ///< the source's name
    std::string clip;    ///< the clip's name, registered or not
    float volume = 1;    ///< the volume passed with the request, before the source's own volume
    bool muted = false;  ///< the source was muted, so the playback was silent
};

/// A registered clip's shape (the samples themselves are not kept).
struct RecordedClip {
    int sampleCount = 0;
    int sampleRate = 0;
};

/// A silent device that records every playback request and every registered clip.
class RecordingAudio : public SilentAudio {
public:
    void RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) override;
    void PlayOneShot(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;
    void PlayLoop(AudioSourceId source, std::string_view clip, float volume = 1.0f) override;

    /// Every one-shot request so far, oldest first.
    const std::vector<AudioRequest>& requests() const { return requests_; }
    /// Every loop started, oldest first; kept apart so the one-shots read the same with or without.
    const std::vector<AudioRequest>& loops() const { return loops_; }
    /// Registered clips by name.
    const std::map<std::string, RecordedClip, std::less<>>& clips() const { return clips_; }
    /// Forgets the requests (sources and clips stay).
    void ClearRequests() { requests_.clear(); }

private:
    std::vector<AudioRequest> requests_;
    std::vector<AudioRequest> loops_;
    std::map<std::string, RecordedClip, std::less<>> clips_;
};

}  // namespace eng
