// Procedural motion from animator state: walk cycles follow the phase, turns lean, multiplying
// squashes, a disabled animator freezes the pose, and the pose carries every renderer below.
#include "engine/render/body_pose.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "demo_scene.hpp"
#include "engine/io/services.hpp"
#include "engine/render/renderer.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace {

using namespace eng;

/// Advances the animator's phase to t (a fresh animator, speed 1, loop 1 s).
void PlayTo(Scene& scene, float t) {
    for (float done = 0; done < t - 1e-4f; done += 0.05f) scene.Frame(0.05f);
}

Vec3 Apply(const InstanceData& i, Vec3 p) {
    auto row = [&](const float* r) { return r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3]; };
    return {row(i.row0), row(i.row1), row(i.row2)};
}

class Poses : public ::testing::Test {
protected:
    void SetUp() override {
        demo::AddDemoMeshes(renderer_.meshes());
        unit_ = scene_.CreateObject("Unit");
        animator_ = unit_->AddComponent<Animator>();
        for (const char* mesh : {"figure", "hat"}) {
            auto* r = scene_.CreateObject(mesh, unit_->transform())->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->material.color = mesh[0] == 'f' ? Color(1, 0, 0) : Color(0, 1, 0);
        }
    }
    /// The figure's and the hat's instances this frame.
    std::pair<InstanceData, InstanceData> Instances() {
        const RenderFrame& f = renderer_.Prepare(scene_, {100, 100});
        InstanceData figure{}, hat{};
        for (const auto& b : f.meshes.batches())
            if (!b.instances.empty())
                (renderer_.meshes().Name(b.mesh) == "figure" ? figure : hat) = b.instances[0];
        return {figure, hat};
    }

    ServicesScope services_;
    Scene scene_;
    Renderer renderer_;
    GameObject* unit_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(Poses, AWalkerSwingsItsLimbsWithThePhaseAndBobsTwicePerLoop) {
    animator_->controller = "walk";
    struct Case {
        float phase;
        float swingSign;  // sign of the limb swing, 0 for none
    } cases[] = {{0.25f, 1}, {0.5f, 0}, {0.75f, -1}};
    float done = 0;
    for (const auto& c : cases) {
        PlayTo(scene_, c.phase - done);
        done = c.phase;
        auto [figure, hat] = Instances();
        if (c.swingSign == 0)
            EXPECT_NEAR(figure.pose[0], 0, 1e-3f);
        else
            EXPECT_GT(figure.pose[0] * c.swingSign, 0.3f) << c.phase;
        // Mid-stride the body is lifted; at the passing point it is down.
        float lift = figure.row1[3];
        if (c.swingSign == 0)
            EXPECT_NEAR(lift, 0, 1e-3f);
        else
            EXPECT_GT(lift, 0.03f);
    }
}

TEST_F(Poses, ADisabledAnimatorHoldsThePoseWhereItWas) {
    animator_->controller = "walk";
    PlayTo(scene_, 0.2f);
    auto before = Instances().first;
    animator_->SetEnabled(false);
    PlayTo(scene_, 0.3f);
    auto after = Instances().first;
    EXPECT_EQ(after.pose[0], before.pose[0]);
    EXPECT_EQ(after.row1[3], before.row1[3]);
    animator_->SetEnabled(true);
    PlayTo(scene_, 0.15f);
    EXPECT_NE(Instances().first.pose[0], before.pose[0]);
}

TEST_F(Poses, TurningRightLeansTheBodyToItsRightAndLeftToItsLeft) {
    // The unit faces +z, so its right side is +x; the top of a leaning body moves that way.
    struct Case {
        const char* param;
        float side;
    } cases[] = {{"Sag", 1}, {"Cep", -1}};
    for (const auto& c : cases) {
        animator_->SetBool("Sag", false);
        animator_->SetBool("Cep", false);
        animator_->SetBool(c.param, true);
        Vec3 top = Apply(Instances().first, {0, 1.5f, 0});
        EXPECT_GT(top.x * c.side, 0.1f) << c.param;
    }
    animator_->SetBool("Sag", true);
    animator_->SetBool("Cep", true);  // both at once cancel out
    EXPECT_NEAR(Apply(Instances().first, {0, 1.5f, 0}).x, 0, 1e-4f);
}

TEST_F(Poses, MultiplyingSquashesAndStretchesAtAboutTheSameVolume) {
    animator_->SetBool("Multiply", true);
    float lowest = 10, highest = 0;
    for (int i = 0; i < 8; ++i) {
        PlayTo(scene_, 0.125f);
        BodyPose pose = PoseFor(*animator_);
        EXPECT_NEAR(pose.scale.x * pose.scale.y * pose.scale.z, 1.0f, 1e-3f);
        EXPECT_EQ(pose.limbSwing, 0);
        lowest = std::min(lowest, pose.scale.y);
        highest = std::max(highest, pose.scale.y);
    }
    EXPECT_LT(lowest, 0.85f);
    EXPECT_GT(highest, 1.15f);
}

TEST_F(Poses, ThePoseCarriesEveryRendererUnderTheAnimatedNode) {
    animator_->controller = "walk";
    animator_->SetBool("Sag", true);
    unit_->transform()->SetLocalPosition({4, 0, 2});
    unit_->transform()->SetLocalRotation(Quat::Euler(0, 45, 0));
    PlayTo(scene_, 0.3f);
    auto [figure, hat] = Instances();
    // Both hang at the node's origin, so the body's and the hat's matrices are the same.
    const float* a[3] = {figure.row0, figure.row1, figure.row2};
    const float* b[3] = {hat.row0, hat.row1, hat.row2};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(a[i][j], b[i][j]);
    EXPECT_EQ(figure.pose[0], hat.pose[0]);
    EXPECT_NE(figure.pose[0], 0);
}

}  // namespace
