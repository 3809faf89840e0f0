/*
 * Carries the engine's audio calls to a Web Audio graph on the page: the EM_JS functions hold the
 * JavaScript, and the WebAudio methods hand them ids, volumes and pointers into wasm memory. Sound
 * runs from a buffer source through a gain of its own, then through its channel's gain, to the
 * speakers. A source has to be created before anything plays through it, and a clip registered
 * before it is played. The constructor's open call makes the page state and the destructor's close
 * call drops it.
 */
#include "engine/backends/web/web_audio.hpp"

#include <emscripten.h>

#include "engine/core/log.hpp"

// The page-side state lives in Module.throngAudio: the context, the clips by name, one gain node per
// channel (index = source id), the playbacks still sounding, oldest first, and the loops that wait
// for the context to run.
// clang-format off
EM_JS(int, throng_audio_open, (int voices), {
    var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context || typeof document === "undefined") return 0;
    var audio;
    try {
        audio = { context: new Context(), clips: {}, channels: [], sounding: [], voices: voices, waiting: [] };
    } catch (e) {
        return 0;
    }
    Module.throngAudio = audio;
    // Resuming only works inside the handler of a gesture; touchend and pointerup are the ones
    // phones count, so listen to all of them until the context runs.
    var gestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"];
    var resume = function() {
        if (audio.context.state === "running") {
            gestures.forEach(function(g) { document.removeEventListener(g, resume, true); });
            return;
        }
        // Success calls resume again, which then finds the context running and removes the
        // listeners. A rejection is swallowed and the listeners stay, so the next gesture tries
        // again.
        audio.context.resume().then(resume, function() {});
    };
    gestures.forEach(function(g) { document.addEventListener(g, resume, true); });
    audio.context.onstatechange = function() {
        // splice(0) empties the list as it hands the loops over, so a context that is suspended
        // and runs again does not start them twice.
        if (audio.context.state === "running") audio.waiting.splice(0).forEach(function(start) { start(); });
    };
    audio.close = function() {
        gestures.forEach(function(g) { document.removeEventListener(g, resume, true); });
        audio.context.close();
    };
    return 1;
});

EM_JS(void, throng_audio_clip, (const char* name, int nameSize, const float* samples, int count, int rate), {
    var audio = Module.throngAudio;
    try {
        // createBuffer throws on a length of zero, so an empty clip becomes one silent sample.
        var buffer = audio.context.createBuffer(1, Math.max(count, 1), rate);
        // samples is a byte address while HEAPF32 counts floats, hence the shift: address 4096 is
        // index 1024. set copies the data, so the caller's vector need not outlive the call.
        buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
        audio.clips[UTF8ToString(name, nameSize)] = buffer;
    } catch (e) {
        console.warn("Sound clip " + UTF8ToString(name, nameSize) + " cannot be made: " + e);
    }
});

EM_JS(void, throng_audio_channel, (int id, float volume), {
    var audio = Module.throngAudio;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    gain.connect(audio.context.destination);
    audio.channels[id] = { gain: gain, volume: volume };
});

// The channel's own volume is kept beside the node because muting overwrites the gain: at volume
// 0.6 the gain goes to 0 and back to 0.6.
EM_JS(void, throng_audio_mute, (int id, int muted), {
    var channel = Module.throngAudio.channels[id];
    channel.gain.gain.value = muted ? 0 : channel.volume;
});

// An unknown clip is dropped without a message. With 32 voices sounding, the next one first shifts
// the oldest off the front, so the list never grows past the limit.
EM_JS(void, throng_audio_play, (int id, const char* clip, int clipSize, float volume), {
    var audio = Module.throngAudio;
    var buffer = audio.clips[UTF8ToString(clip, clipSize)];
    if (!buffer || audio.context.state !== "running") return;
    if (audio.sounding.length >= audio.voices) audio.sounding.shift().stop();
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.channels[id].gain);
    var voice = {
        stop: function() {
            // The caller has already taken this voice off the list and the gain is disconnected
            // here, so the ended event that follows stop() has nothing left to do.
            source.onended = null;
            source.stop();
            gain.disconnect();
        }
    };
    source.onended = function() {
        var at = audio.sounding.indexOf(voice);
        if (at >= 0) audio.sounding.splice(at, 1);
        gain.disconnect();
    };
    audio.sounding.push(voice);
    source.start();
});

// The clip is looked up now, not when the loop starts: a waiting loop keeps the buffer it found,
// and a name not yet registered is dropped rather than queued.
EM_JS(void, throng_audio_loop, (int id, const char* clip, int clipSize, float volume), {
    var audio = Module.throngAudio;
    var buffer = audio.clips[UTF8ToString(clip, clipSize)];
    if (!buffer) return;
    // Outside the pool of one-shots: nothing stops a loop.
    var start = function() {
        var source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = true;
        var gain = audio.context.createGain();
        gain.gain.value = volume;
        source.connect(gain);
        gain.connect(audio.channels[id].gain);
        source.start();
    };
    if (audio.context.state === "running")
        start();
    else
        audio.waiting.push(start);
});

EM_JS(void, throng_audio_close, (), {
    if (!Module.throngAudio) return;
    Module.throngAudio.close();
    Module.throngAudio = null;
});
// clang-format on

namespace eng {

WebAudio::WebAudio() : live_(throng_audio_open(kVoices) != 0) {
    if (!live_) Log::Info("No Web Audio in this browser: the game plays silently");
}

WebAudio::~WebAudio() {
    if (live_) throng_audio_close();
}

void WebAudio::RegisterClip(std::string_view name, const std::vector<float>& monoSamples, int sampleRate) {
    if (!live_) return;
    throng_audio_clip(name.data(), static_cast<int>(name.size()), monoSamples.data(),
                      static_cast<int>(monoSamples.size()), sampleRate);
}

AudioSourceId WebAudio::CreateSource(std::string_view name, float volume) {
    // The base hands out the id even when there is no Web Audio, so callers get one either way;
    // the page uses the same id as its channel index.
    const AudioSourceId id = SilentAudio::CreateSource(name, volume);
    if (live_) throng_audio_channel(id.value, volume);
    return id;
}

void WebAudio::PlayOneShot(AudioSourceId source, std::string_view clip, float volume) {
    if (live_) throng_audio_play(source.value, clip.data(), static_cast<int>(clip.size()), volume);
}

void WebAudio::PlayLoop(AudioSourceId source, std::string_view clip, float volume) {
    if (live_) throng_audio_loop(source.value, clip.data(), static_cast<int>(clip.size()), volume);
}

void WebAudio::SetMuted(AudioSourceId source, bool muted) {
    SilentAudio::SetMuted(source, muted);
    if (live_) throng_audio_mute(source.value, muted ? 1 : 0);
}

}  // namespace eng
