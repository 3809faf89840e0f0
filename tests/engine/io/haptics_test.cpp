/*
 * Runs one sequence of haptic calls, switched off and on midway, and compares two records of it:
 * the pulses that went out and the full list of calls. Calls made while inactive show up only in
 * the second.
 */
#include <gtest/gtest.h>

#include "engine/flow/time.hpp"
#include "engine/io/recording_haptics.hpp"

namespace eng {
namespace {

using Kind = HapticCall::Kind;

TEST(RecordingHaptics, SendsPulsesOnlyWhileActiveButRecordsEveryCall) {
    RecordingHaptics haptics;
    EXPECT_TRUE(haptics.active());
    haptics.LightImpact();
    haptics.SetActive(false);
    haptics.MediumImpact();
    haptics.LightImpact();
    haptics.SetActive(true);
    Time::time = 3.25;
    haptics.MediumImpact();
    // Puts the global clock back for later tests; the recorded call keeps its 3.25.
    Time::time = 0;

    EXPECT_EQ(haptics.pulses(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium}));
    ASSERT_EQ(haptics.calls().size(), 6u);
    const Kind kinds[] = {Kind::LightImpact, Kind::SetActive, Kind::MediumImpact,
                          Kind::LightImpact, Kind::SetActive, Kind::MediumImpact};
    // A SetActive call is recorded with the state it sets, so the second entry is already false
    // and the fifth already true.
    const bool active[] = {true, false, false, false, true, true};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(haptics.calls()[i].kind, kinds[i]) << "call " << i;
        EXPECT_EQ(haptics.calls()[i].active, active[i]) << "call " << i;
    }
    EXPECT_DOUBLE_EQ(haptics.calls()[5].time, 3.25);

    // Empties both records but leaves the on/off state alone.
    haptics.Clear();
    EXPECT_TRUE(haptics.pulses().empty());
    EXPECT_TRUE(haptics.calls().empty());
    EXPECT_TRUE(haptics.active());
}

}  // namespace
}  // namespace eng
