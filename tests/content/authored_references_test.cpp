// Every reference a builder authors is set: the game skips a missing one without a word, so a
// builder that forgets one leaves a feature quietly dead. Both scenes of the build are walked,
// templates included, on a first launch; the few references that may stay empty are listed.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/match/scene_indices.hpp"
#include "tests/content/built_scene.hpp"

namespace content {
namespace {

using namespace eng;

// Class.field of the references a scene may leave empty, and why.
const std::set<std::string> kOptional = {
    "CrowdControl._cameraControl",       // only the player's crowd moves the camera
    "PlayerParent._killManager",         // and counts its kills
    "VirtualCamera.lookAt",              // the cameras follow without aiming at a target
    "CharacterControl._cellUnit",        // the giant is given its cell and burst in the player's
    "CharacterControl._particleSystem",  // skin when the city opens
    "PlayerParts._multiplyPart",         // city cells never multiply
};

std::string ClassName(const Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 ? name.get() : typeid(c).name();
    return full.substr(full.rfind("::") == std::string::npos ? 0 : full.rfind("::") + 2);
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (Transform* t = o.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// "path: Class.field" for every empty reference of the scene at buildIndex that is not optional.
std::vector<std::string> EmptyReferencesOf(int buildIndex) {
    Log::Silence quiet;
    Random::InitState(5);
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services({.store = &store, .audio = &audio, .haptics = &haptics});
    std::vector<std::string> empty;
    {
        Scene scene;
        PhysicsWorld physics{scene};
        LoadBuiltScene(scene, physics, audio, buildIndex);
        scene.ForEachObject([&](const GameObject& o) {
            for (const auto& c : o.components())
                for (const std::string& field : c->EmptyReferences()) {
                    std::string name = ClassName(*c) + "." + field;
                    if (!kOptional.count(name)) empty.push_back(PathOf(o) + ": " + name);
                }
        });
    }
    return empty;
}

TEST(AuthoredReferences, BothScenesSetEveryReferenceThatIsNotOptional) {
    EXPECT_EQ(EmptyReferencesOf(game::kLoadingScene), std::vector<std::string>{});
    EXPECT_EQ(EmptyReferencesOf(game::kGameScene), std::vector<std::string>{});
}

}  // namespace
}  // namespace content
