/*
 * Keeps all logging state in one function-local static, built on first use, so logging works even
 * while other files' globals are being constructed. Write gives a line to the captures, then the
 * file, and only then tests the echo switches, which therefore affect stderr alone.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
struct LogState {
    bool echo = true;
    bool echoInfo = true;
    std::FILE* file = nullptr;
    // Not owned: each capture adds itself when built and removes itself when destroyed.
    std::vector<Log::Capture*> captures;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    for (Capture* c : s.captures) c->entries_.push_back({level, std::string(text)});
    const char* prefix = level == Level::Error ? "error: " : (level == Level::Warning ? "warning: " : "");
    // A string_view need not end in a null, so the length is passed as the precision of %.*s.
    const int size = static_cast<int>(text.size());
    // Flushed line by line, so the file still tells what happened when the program dies.
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, size, text.data());
        std::fflush(s.file);
    }
    if (!s.echo || (level == Level::Info && !s.echoInfo)) return;
    std::fprintf(stderr, "%s%.*s\n", prefix, size, text.data());
}

bool Log::OpenFile(const std::string& path) {
    // Closes first, so a failed open leaves no file at all rather than the previous one.
    CloseFile();
    State().file = std::fopen(path.c_str(), "w");
    return State().file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool on) { State().echo = on; }
bool Log::echo() { return State().echo; }
void Log::SetEchoInfo(bool on) { State().echoInfo = on; }

Log::Capture::Capture() { State().captures.push_back(this); }

Log::Capture::~Capture() {
    auto& cs = State().captures;
    // Removal is by address, so captures can end in any order.
    cs.erase(std::remove(cs.begin(), cs.end(), this), cs.end());
}

std::vector<std::string> Log::Capture::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.text);
    return out;
}

int Log::Capture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; }));
}

}  // namespace eng
