// What --stats measures in a run: the game scene's frames, never the loading screen's.
#include <gtest/gtest.h>

#include "app/desktop_renderer.hpp"
#include "app/platform.hpp"
#include "app/session.hpp"
#include "engine/render/renderer.hpp"
#include "game/match/scene_indices.hpp"

namespace {

TEST(StatsRun, CountsOnlyTheFramesPlayedInTheGameScene) {
    app::AppOptions options;
    options.headless = true;
    options.quiet = true;
    app::Session session(options, app::HeadlessPlatform(options));
    auto renderer = app::MakeGameRenderer();
    eng::FrameStats stats;
    const eng::Vec2 size{540, 960};
    int loading = 0, game = 0;
    // The scene is read before the frame is played, so a frame that changes scene counts for the
    // one it began in. The 400 frames make about 6.7 s, which must outlast loading.
    for (int i = 0; i < 400; ++i) {
        (session.scene().activeSceneIndex() == game::kGameScene ? game : loading) += 1;
        app::PlayAndPrepare(session, *renderer, 1.0f / 60, size, &stats);
    }
    // Without frames of both kinds, the equality below would not show that loading frames are left
    // out.
    ASSERT_GT(loading, 0);
    ASSERT_GT(game, 0);
    EXPECT_EQ(stats.frames(), game);
}

}  // namespace
