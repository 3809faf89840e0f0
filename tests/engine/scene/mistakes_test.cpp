// Programmer mistakes stop a debug build at once, saying what went wrong.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

using namespace eng;

namespace {

TEST(SceneMistakes, StopTheDebugBuildWithWhatWentWrong) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent->transform());
    EXPECT_DEATH_IF_SUPPORTED(scene.LoadSceneNow(7), "scene 7 is not registered");
    EXPECT_DEATH_IF_SUPPORTED(scene.Instantiate(nullptr), "Instantiate of no object");
    EXPECT_DEATH_IF_SUPPORTED(parent->transform()->SetParent(child->transform(), true),
                              "parent cannot become a child of its own descendant");
}

}  // namespace
