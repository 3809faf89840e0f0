// A 16-bit PCM WAV file written as the samples come: the header's sizes are filled in when it is
// finished, so a run of any length streams to disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace eng {

/// Writes interleaved 16-bit samples to a RIFF/WAVE file.
class WavWriter {
public:
    /// Creates (or truncates) path and writes the header; check ok().
    WavWriter(const std::string& path, int sampleRate, int channels = 1);
    /// Finishes the file if that was not done.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// The file is open and every write so far succeeded.
    bool ok() const { return file_ != nullptr && !failed_; }
    /// Appends interleaved samples (a multiple of the channel count).
    void Write(std::span<const int16_t> samples);
    /// Appends count samples of silence.
    void WriteSilence(int64_t count);
    /// Fills in the header's sizes and closes the file; true when the whole file was written.
    bool Finish();

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Samples written so far (all channels).
    int64_t samplesWritten() const { return samples_; }

private:
    void WriteHeader(uint32_t dataBytes);

    std::FILE* file_ = nullptr;
    int sampleRate_;
    int channels_;
    int64_t samples_ = 0;
    bool failed_ = false;
};

}  // namespace eng
