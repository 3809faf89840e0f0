// The steering on a real player crowd: the crowd's count rule sets its speed, and the node has moved
// before the crowd hands its units their points in the same frame.
#include <gtest/gtest.h>

#include "engine/io/input.hpp"
#include "engine/ui/joystick.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

namespace game {
namespace {

constexpr eng::Vec2 kTouch{300, 400};

class SteeringCrowdTest : public ::testing::Test {
protected:
    void Build(int units) {
        arena.Load([&](eng::Scene& s) {
            eng::GameObject* unit = crowd_test::MakeUnitTemplate(s);
            player = crowd_test::MakeCrowd(s, unit, {0, 0, 0}, units, true, "Player");
            eng::Joystick* stick = s.CreateObject("joystick")->AddComponent<eng::Joystick>();
            stick->radius = 100;
            steering = player.crowd->GetComponent<CrowdMovementMain>();
            steering->_joystick = stick;
        });
        Frame(false, kTouch);
    }
    void Frame(bool held, eng::Vec2 at) {
        eng::Input::BeginFrame(held, at);
        arena.scene.Frame(crowd_test::kFrame);
    }
    eng::Vec3 NodePos() const { return player.crowd->transform()->position(); }

    crowd_test::CrowdArena arena;
    crowd_test::CrowdRig player;
    eng::Ref<CrowdMovementMain> steering;
};

TEST_F(SteeringCrowdTest, CrowdSizeSetsTheSteeringSpeed) {
    struct Case {
        int units;
        float speed;
    };
    // 15 units raise the base speed by 0.3, which the crowd's lower limit lifts to 7.
    for (Case c : {Case{14, 6.5f}, Case{15, 7.0f}}) {
        Build(c.units);
        ASSERT_EQ(player.count(), c.units);
        Frame(true, kTouch);
        Frame(true, kTouch + eng::Vec2{0, 30});
        const float z = NodePos().z;
        Frame(true, kTouch + eng::Vec2{0, 30});
        EXPECT_NEAR(NodePos().z - z, c.speed * crowd_test::kFrame, 1e-5f) << c.units << " units";
    }
}

TEST_F(SteeringCrowdTest, FormationFollowsTheNodeInTheSameFrame) {
    Build(5);
    Frame(true, kTouch);
    for (int i = 0; i < 20; ++i) Frame(true, kTouch + eng::Vec2{100, 0});
    // The crowd's points are children of its node: point 0 has moved exactly as far as the node.
    const eng::Vec3 pointOffset = player.crowd->allPoints[0]->position() - NodePos();
    Frame(true, kTouch + eng::Vec2{100, 0});
    EXPECT_NEAR((player.crowd->allPoints[0]->position() - NodePos() - pointOffset).magnitude(), 0, 1e-4f);
    EXPECT_GT(NodePos().x, 2.5f);
}

}  // namespace
}  // namespace game
