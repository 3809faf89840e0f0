// The runner's report: one JSON object per line, whatever text the game hands it.
#include "app/report.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::filesystem::path TempFile(const char* name) {
    // The process id keeps test processes running at the same time from sharing a file.
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

TEST(Report, TextThatIsNotUtf8IsWrittenWithReplacementsInsteadOfThrowing) {
    const auto file = TempFile("report-utf8");
    {
        // The inner block destroys the report before the file is opened for reading.
        app::Report report(file.string());
        ASSERT_TRUE(report.ok());
        // The bad text is an object key here and a value in the next call, so both paths are
        // covered.
        report.WriteNested("crowds", "sizes", {{"A\xED\xA0\x80", 3}});
        report.Write("rename", {{"name", std::string("\xF4\x90\x80\x80")}});
    }
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Each invalid byte gets its own replacement character: three here, four in the name below.
    EXPECT_EQ(nlohmann::json::parse(line)["sizes"]["A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"], 3);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    std::filesystem::remove(file);
}

}  // namespace
