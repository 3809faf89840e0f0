// Command-line options of the throng program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The frame times --frame-time accepts, in seconds.
inline constexpr double kMinFrameTime = 0.001, kMaxFrameTime = 0.1;
/// The highest level --level accepts.
inline constexpr int kMaxLevel = 9999;

struct AppOptions {
    bool headless = false;
    bool stats = false;
    bool quiet = false;    // no progress lines
    bool verbose = false;  // the engine log's info lines on stderr too
    uint64_t seed = 1;
    int frames = -1;      // -1: not given
    double seconds = -1;  // -1: not given
    int games = 0;        // 0: play by time or frames
    double frameTime = 1.0 / 60.0;
    double gameLimit = 900;  // game seconds after which the headless runner ends a game that has not ended
    std::string store;       // SQLite file; empty: in memory (headless) or the data folder (desktop)
    std::string report;      // JSON Lines file; empty: none
    std::string screenshot;  // PNG file; empty: none
    std::string audioOut;    // WAV file; empty: none
    std::string bot = "none";
    int level = 0;  // --level N: a fresh store starting at level N; 0: the store's own level
    std::string reward = "take";
    bool buy = false;
    int stressCrowds = 0, stressUnits = 0;  // --stress CxU
    int width = 540, height = 960;          // --size WxH
};

/// Parses argv into options; on bad input returns a message naming the option and why.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, AppOptions& out);
/// The --help text.
std::string Usage();

}  // namespace app
