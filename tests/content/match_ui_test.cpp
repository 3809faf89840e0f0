// The match UI as the game scene builds it: where its elements land on the screen.
#include "content/match/match_ui.hpp"

#include <gtest/gtest.h>

#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/crowd/player_parent.hpp"

namespace content {
namespace {

using namespace eng;

// Edges that touch count as inside, and so does an overhang of up to 0.001 units, so float
// rounding in the layout can't fail a label that exactly fills its row.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 1e-3f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMin() >= outer.yMin() - e && inner.yMax() <= outer.yMax() + e;
}

class MatchUiTest : public ::testing::Test {
protected:
    // The builder given to RegisterScene fills ui when LoadSceneNow(1) runs it, so the load has to
    // come last here and before a test body reads ui.controller.
    void SetUp() override {
        scene.RegisterScene(1, [this](Scene& s) {
            GameObject* hud = s.CreateObject("HUD");
            auto* canvas = hud->AddComponent<Canvas>();
            canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
            canvas->referenceResolution = {1080, 1920};
            canvas->matchWidthOrHeight = 0.5f;
            // A crowd that stays still: only its name and count reach the UI.
            GameObject* node = s.CreateObject("You");
            auto* crowd = node->AddComponent<game::CrowdControl>();
            auto* roster = s.CreateObject("Roster")->AddComponent<game::PlayerParent>();
            crowd->SetEnabled(false);
            roster->SetEnabled(false);
            crowd->_playerParent = roster;
            MatchUiLinks links;
            links.canvas = hud;
            links.player = crowd;
            ui = BuildMatchUi(s, links);
        });
        scene.LoadSceneNow(1);
    }

    // The screen is half the reference resolution on both axes (540/1080 = 960/1920), so width and
    // height ask for the same scale.
    ServicesScope services{{.screen = {540, 960}}};
    Scene scene;
    MatchUi ui;
};

TEST_F(MatchUiTest, BoardLabelsStayInsideTheirRowsWhileTheRowsGlideAndResize) {
    const auto& rows = ui.controller->_ratingBars;
    ASSERT_FALSE(rows.empty());
    // World rects are read anew on each call, so one check serves before, during and after the
    // tweens.
    auto check = [&](const char* when) {
        for (const auto& row : rows) {
            Rect bar = row->GetComponent<RectTransform>()->WorldRect();
            Rect label = row->transform()->GetChild(0)->GetComponent<RectTransform>()->WorldRect();
            EXPECT_TRUE(Inside(label, bar))
                << row->name << " " << when << ": label x " << label.xMin() << ".." << label.xMax() << ", y "
                << label.yMin() << ".." << label.yMax() << "; bar x " << bar.xMin() << ".." << bar.xMax()
                << ", y " << bar.yMin() << ".." << bar.yMax();
            // Inside alone would pass a label collapsed to nothing, so it must also span more than
            // half its bar.
            EXPECT_GT(label.width, bar.width / 2) << row->name << " " << when;
        }
    };
    check("as built");

    // As a refresh does: each row glides to the next row's slot and narrows to a smaller crowd's width.
    const Vec3 slot = rows[rows.size() - 1]->transform()->localPosition();
    for (size_t r = 0; r < rows.size(); ++r) {
        Transform* t = rows[r]->transform();
        auto* rect = rows[r]->GetComponent<RectTransform>();
        // The last row has no next one: it gets slot, its own position, and changes only its
        // width.
        Vec3 to = r + 1 < rows.size() ? rows[r + 1]->transform()->localPosition() : slot;
        scene.tweens().LocalMove(t, to, 0.15f);
        // Row 0 ends at the minimum width and row 3 would end 30 units above it; the height is
        // kept.
        TweenSize(scene.tweens(), rect, {ui.controller->_minRatingWidth + 10.0f * r, rect->sizeDelta().y},
                  0.35f);
    }
    // 0.1 s is two thirds of the 0.15 s move but under a third of the 0.35 s resize, so position
    // and width are caught out of step.
    scene.tweens().Advance(0.1f);
    check("mid-glide");
    // 0.6 s in total is past the end of both tweens.
    scene.tweens().Advance(0.5f);
    check("after the glide");
}

}  // namespace
}  // namespace content
