// The engine log: one line per message to stderr, to the log file when one is open, and to every
// open capture so tests (and the headless runner's report) can read what was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Entry {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    /// Whether lines also go to stderr (on by default; tests turn it off).
    static void SetEcho(bool on);
    static bool echo();
    /// Whether Info lines are echoed too (on by default); quiet runs still show warnings and errors.
    static void SetEchoInfo(bool on);

    /// Also writes every line, whatever its level and the echo, to the file at path (replacing
    /// it) until CloseFile or the next OpenFile; false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    /// Records every line written while it lives. Captures may nest; each sees every line.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& entries() const { return entries_; }
        /// The texts alone, in order.
        std::vector<std::string> lines() const;
        /// How many lines equal text exactly.
        int Count(std::string_view text) const;
        bool Contains(std::string_view text) const { return Count(text) > 0; }
        void Clear() { entries_.clear(); }

    private:
        friend class Log;
        std::vector<Entry> entries_;
    };

    /// Turns stderr echo off while it lives and restores the previous setting after.
    class Silence {
    public:
        Silence() : previous_(echo()) { SetEcho(false); }
        ~Silence() { SetEcho(previous_); }
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;

    private:
        bool previous_;
    };
};

}  // namespace eng
