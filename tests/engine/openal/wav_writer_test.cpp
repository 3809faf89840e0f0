/*
 * Writes short files with WavWriter and reads them back with ReadWav to check both samples and
 * header. The sizes in the header are known only at the end, so Finish, or failing that the
 * destructor, has to run before the file is read.
 */
#include "engine/backends/openal/wav_writer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/engine/openal/wav_read.hpp"

namespace eng {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("throng-openal-" + name)).string();
}

TEST(WavWriter, StreamsSamplesAndFillsInTheSizesWhenFinished) {
    const std::string path = TempPath("writer.wav");
    {
        // The inner scope destroys the writer before the file is opened for reading.
        WavWriter w(path, 22050, 1);
        ASSERT_TRUE(w.ok());
        const int16_t first[] = {0, 1000, -1000, 32767, -32768};
        w.Write(first);
        w.WriteSilence(5000);  // more than one block of zeros
        const int16_t last[] = {7};
        w.Write(last);
        EXPECT_EQ(w.samplesWritten(), 5006);
        EXPECT_TRUE(w.Finish());
        // ok() means that the writer can still take samples, so it turns false even after a
        // successful Finish.
        EXPECT_FALSE(w.ok());
    }
    testing::WavFile f = testing::ReadWav(path);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, 22050);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.dataSize, 5006u * 2);
    // The RIFF size leaves out the first 8 bytes of the file: 44 + 10012 - 8 = 10048.
    EXPECT_EQ(f.riffSize, 36u + 5006 * 2);
    ASSERT_EQ(f.samples.size(), 5006u);
    EXPECT_EQ(f.samples[1], 1000);
    EXPECT_EQ(f.samples[2], -1000);
    EXPECT_EQ(f.samples[3], 32767);
    EXPECT_EQ(f.samples[4], -32768);
    EXPECT_EQ(f.samples[5005], 7);
    for (size_t i = 5; i < 5005; ++i) ASSERT_EQ(f.samples[i], 0) << i;
    std::remove(path.c_str());
}

TEST(WavWriter, TheDestructorFinishesAFileLeftOpen) {
    const std::string path = TempPath("unfinished.wav");
    {
        WavWriter w(path, 44100, 1);
        // No call to Finish follows: leaving the scope must fill in the sizes, 100 samples of 2
        // bytes making 200.
        w.WriteSilence(100);
    }
    testing::WavFile f = testing::ReadWav(path);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.dataSize, 200u);
    EXPECT_EQ(f.samples.size(), 100u);
    std::remove(path.c_str());
}

TEST(WavWriter, AFileThatCannotBeCreatedIsReportedNotFatal) {
    WavWriter w("/nonexistent-folder/x.wav", 44100, 1);
    EXPECT_FALSE(w.ok());
    // Writing to a writer that never opened must be harmless, and Finish then reports the failure.
    w.WriteSilence(10);
    EXPECT_FALSE(w.Finish());
}

}  // namespace
}  // namespace eng
