// Reads back the 16-bit PCM WAV files the tests write.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng::testing {

// Header fields and samples of a file that was read. A default one, with valid false and no
// samples, stands for a file that is absent, too short or laid out differently.
struct WavFile {
    bool valid = false;
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    uint32_t riffSize = 0, dataSize = 0;
    std::vector<int16_t> samples;
};

// Joins little-endian bytes from the highest down: 0x22, 0x56 gives 0x5622 = 22050. The caller
// must keep at + bytes within the buffer.
inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

/// The canonical 44-byte-header layout our writer produces.
inline WavFile ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavFile w;
    // The length test runs first, so the fixed offsets below are known to exist.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
        std::string(b.begin() + 36, b.begin() + 40) != "data")
        return w;
    w.valid = Le(b, 20, 2) == 1;  // integer PCM
    w.riffSize = Le(b, 4, 4);
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.sampleRate = static_cast<int>(Le(b, 24, 4));
    w.bitsPerSample = static_cast<int>(Le(b, 34, 2));
    w.dataSize = Le(b, 40, 4);
    // Reads to the end of the file, not to dataSize, so tests can compare the two. The cast
    // restores the sign: 0xFC18 becomes -1000.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(Le(b, i, 2)));
    return w;
}

}  // namespace eng::testing
