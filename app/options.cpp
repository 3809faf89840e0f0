/*
 * Turns the command line into AppOptions. ParseOptions goes through the arguments once, left to
 * right, and stops at the first bad one with a message for the user; an empty optional means all
 * were accepted. Values are written straight into the caller's options, often before their range
 * is checked, so after an error the options are partly filled and should not be used. When an
 * option is repeated, the later value wins.
 */
#include "app/options.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {
// Accepts a string only if the whole of it is a number in T's range: "12x" stops at the x and
// fails, as do an empty string, a leading space and a plus sign. An unsigned T also refuses a
// minus sign.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// The web build's libc++ has no floating-point from_chars.
bool ParseNumber(const std::string& s, double& out) {
    // strtod skips leading spaces, and on an empty string it stops where it began, which the end
    // check below would take for a valid 0; both are refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // Words such as "inf" and "nan" parse too, so callers have to check the range themselves.
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool ParsePair(const std::string& s, int& a, int& b) {
    // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not
    // a number.
    size_t x = s.find('x');
    return x != std::string::npos && ParseNumber(s.substr(0, x), a) && ParseNumber(s.substr(x + 1), b);
}
}  // namespace

std::string Usage() {
    return "usage: throng [--headless] [--seconds S | --frames N | --games N] [--seed N]\n"
           "              [--store FILE] [--report FILE] [--bot none|seek|charge] [--buy]\n"
           "              [--reward take|decline] [--level N] [--stress CxU] [--stats]\n"
           "              [--screenshot FILE] [--size WxH] [--audio-out FILE] [--frame-time SECONDS] "
           "[--game-limit SECONDS] "
           "[--quiet] [--verbose]\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, AppOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option. False when the option stands last.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // The name in the message stays that of the option even after value has moved i on,
        // because a was bound to its argument before.
        auto need = [&](const std::string& what) { return a + " needs " + what; };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--buy")
            o.buy = true;
        else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return need("a non-negative integer");
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 1) return need("a positive integer");
            // Frames, seconds and games are rival ways to end a run, so each one resets the other
            // two and the last given counts: "--seconds 60 --games 2" plays two games with no time
            // limit.
            o.seconds = -1;
            o.games = 0;
        } else if (a == "--seconds") {
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused; infinity passes that test and needs the second one.
            if (!value(v) || !ParseNumber(v, o.seconds) || !(o.seconds > 0) || !std::isfinite(o.seconds))
                return need("a positive number of seconds");
            o.frames = -1;
            o.games = 0;
        } else if (a == "--games") {
            if (!value(v) || !ParseNumber(v, o.games) || o.games < 1) return need("a positive integer");
            o.frames = -1;
            o.seconds = -1;
        } else if (a == "--frame-time") {
            // Outside 10 to 1000 frames a second a run crawls for ever or the game falls apart.
            if (!value(v) || !ParseNumber(v, o.frameTime) || !(o.frameTime >= kMinFrameTime) ||
                !(o.frameTime <= kMaxFrameTime))
                return need("a frame time in seconds from 0.001 to 0.1");
        } else if (a == "--game-limit") {
            if (!value(v) || !ParseNumber(v, o.gameLimit) || !(o.gameLimit > 0) ||
                !std::isfinite(o.gameLimit))
                return need("a positive number of seconds");
        } else if (a == "--store") {
            // An empty name is refused because an empty store field means none was given, and the
            // windowed game then fills in its own path.
            if (!value(o.store) || o.store.empty()) return need("a file name");
        } else if (a == "--report") {
            if (!value(o.report) || o.report.empty()) return need("a file name");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return need("a file name");
        } else if (a == "--audio-out") {
            if (!value(o.audioOut) || o.audioOut.empty()) return need("a file name");
        } else if (a == "--bot") {
            if (!value(o.bot) || (o.bot != "none" && o.bot != "seek" && o.bot != "charge"))
                return need("one of: none, seek, charge");
        } else if (a == "--level") {
            if (!value(v) || !ParseNumber(v, o.level) || o.level < 1 || o.level > kMaxLevel)
                return need("a level from 1 to " + std::to_string(kMaxLevel));
        } else if (a == "--reward") {
            if (!value(o.reward) || (o.reward != "take" && o.reward != "decline"))
                return need("one of: take, decline");
        } else if (a == "--stress") {
            if (!value(v) || !ParsePair(v, o.stressCrowds, o.stressUnits) || o.stressCrowds < 1 ||
                o.stressCrowds > 12 || o.stressUnits < 1 || o.stressUnits > 1000)
                return need("CxU with 1..12 crowds of 1..1000 units, e.g. 6x700");
        } else if (a == "--size") {
            if (!value(v) || !ParsePair(v, o.width, o.height) || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192)
                return need("WxH in pixels, e.g. 540x960");
        } else {
            // Stray words without dashes end up here as well, as there are no positional
            // arguments.
            return "unknown option: " + a;
        }
    }
    return std::nullopt;
}

}  // namespace app
