// Programmer mistakes stop a debug build at once, saying what went wrong; a release build logs the
// same words as an error and leaves the scene as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

using namespace eng;

namespace {

#ifdef NDEBUG
// Matches part of the text, so wording around it may change, but only at error level: the same
// words in a warning do not count.
bool LoggedError(const Log::Capture& log, const std::string& what) {
    for (const Log::Entry& e : log.entries())
        if (e.level == Log::Level::Error && e.text.find(what) != std::string::npos) return true;
    return false;
}

TEST(SceneMistakes, LogWhatWentWrongAndLeaveTheSceneAsItWasInRelease) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent->transform());
    Log::Silence quiet;
    Log::Capture log;

    scene.LoadSceneNow(7);
    EXPECT_TRUE(LoggedError(log, "scene 7 is not registered"));
    // The index is refused before anything is unloaded, so the old object is still found under its
    // name.
    EXPECT_EQ(scene.Find("parent"), parent) << "an unknown scene unloads nothing";

    EXPECT_EQ(scene.Instantiate(nullptr), nullptr);
    EXPECT_TRUE(LoggedError(log, "Instantiate of no object"));

    // Accepting this would make a loop, parent under child and child under parent. Both links are
    // checked afterwards to show that neither was touched.
    parent->transform()->SetParent(child->transform(), true);
    EXPECT_TRUE(LoggedError(log, "parent cannot become a child of its own descendant"));
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}
#else
// Each death check runs its statement in a separate process, so this scene survives and the three
// can follow one another. The text is matched against what that process wrote to stderr.
TEST(SceneMistakes, StopTheDebugBuildWithWhatWentWrong) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent->transform());
    EXPECT_DEATH_IF_SUPPORTED(scene.LoadSceneNow(7), "scene 7 is not registered");
    EXPECT_DEATH_IF_SUPPORTED(scene.Instantiate(nullptr), "Instantiate of no object");
    EXPECT_DEATH_IF_SUPPORTED(parent->transform()->SetParent(child->transform(), true),
                              "parent cannot become a child of its own descendant");
}
#endif

}  // namespace
