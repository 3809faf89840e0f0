// A fresh temporary folder per test, and file helpers for the store tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng {

// Copies the raw bytes, whitespace and nuls included. A file that cannot be opened gives an empty
// string.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the old content. The stream is a temporary, so the file is closed and the bytes are
// handed over before the function returns.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "throng-store-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and dir
        // can be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Only the path is set; each test decides what, if anything, exists there.
        file = dir / "prefs.db";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Files in the folder whose name starts with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    }

    std::filesystem::path dir, file;
};

}  // namespace eng
