/*
 * Streams 16-bit samples to a WAV file whose length is not known in advance. The constructor
 * writes a header with a data size of zero, Write and WriteSilence append behind it, and Finish
 * goes back to the start to write the header again with the real size. A failed write sets a flag
 * that makes later writes do nothing and Finish return false.
 */
#include "engine/backends/openal/wav_writer.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace eng {

namespace {
// WAV is little-endian whatever the host is.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate, int channels)
    : file_(std::fopen(path.c_str(), "wb")), sampleRate_(sampleRate), channels_(channels) {
    if (file_) WriteHeader(0);
}

WavWriter::~WavWriter() { Finish(); }

// Always 44 bytes long, so the second writing covers the first exactly and leaves the samples
// alone.
void WavWriter::WriteHeader(uint32_t dataBytes) {
    std::vector<uint8_t> h;
    PutTag(h, "RIFF");
    // The RIFF size counts what follows its own field: 44 header bytes less the first 8, plus the
    // data.
    Put32(h, 36 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);
    Put16(h, 1);  // integer PCM
    Put16(h, static_cast<uint32_t>(channels_));
    Put32(h, static_cast<uint32_t>(sampleRate_));
    // Bytes per second: 44100 Hz mono gives 88200.
    Put32(h, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(h, static_cast<uint32_t>(channels_ * 2));
    Put16(h, 16);
    PutTag(h, "data");
    Put32(h, dataBytes);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
}

void WavWriter::Write(std::span<const int16_t> samples) {
    if (!ok()) return;
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t s : samples) Put16(bytes, static_cast<uint16_t>(s));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    samples_ += static_cast<int64_t>(samples.size());
}

void WavWriter::WriteSilence(int64_t count) {
    // One shared block serves any length: 10000 samples go out as 4096, 4096 and 1808.
    static const std::array<int16_t, 4096> zeros{};
    while (count > 0) {
        const auto n = static_cast<size_t>(std::min<int64_t>(count, zeros.size()));
        Write(std::span(zeros.data(), n));
        count -= static_cast<int64_t>(n);
    }
}

bool WavWriter::Finish() {
    if (!file_) return false;
    // RIFF sizes are 32-bit: a longer run keeps its samples but a clamped header.
    const auto dataBytes = static_cast<uint32_t>(std::min<int64_t>(samples_ * 2, 0xffffffffLL - 36));
    if (std::fseek(file_, 0, SEEK_SET) != 0)
        failed_ = true;
    else
        WriteHeader(dataBytes);
    if (std::fclose(file_) != 0) failed_ = true;
    // Makes ok() false, so later writes are ignored and the destructor's Finish returns at once.
    file_ = nullptr;
    return !failed_;
}

}  // namespace eng
