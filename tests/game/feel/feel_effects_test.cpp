// The juice listens to the game and shows it: contact sparks and pops, a floating "+N", the win's
// confetti and coins, plot ticks and the camera shake, without touching play.
#include "game/feel/feel_effects.hpp"

#include <gtest/gtest.h>

#include "engine/io/recording_audio.hpp"
#include "engine/ui/canvas.hpp"
#include "game/services/sound_manager.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;
using eng::Vec3;

namespace {

// A player's crowd beside a smaller rival, the sound service on a recording device and the
// effects with a few sparks, two floaters, confetti, two coins and a camera.
class Feel : public ::testing::Test {
protected:
    // Creates every object and wires the effects inside one scene load, then runs a single frame
    // before the test body begins. The pointers the fixture keeps belong to the scene and stay
    // null until this has run.
    void Build(int playerUnits, int rivalUnits) {
        arena.Load([&](Scene& s) {
            GameObject* service = s.CreateObject("SoundManager");
            auto* sounds = service->AddComponent<game::SoundManager>();
            // The two sources carry distinct names, because the tests tell the channel of a sound
            // by the source name in the recorded request.
            sounds->sources = {{game::VolumeLevels::Medium, audio.CreateSource("Medium", 1.0f)},
                               {game::VolumeLevels::Silent, audio.CreateSource("Silent", 0.5f)}};
            player = MakeCrowd(s, MakeUnitTemplate(s, eng::Color::blue()), {0, 0, 0}, playerUnits, true, "P");
            // Placed 40 units away, so the contacts in these tests come from Touch or posted
            // events, not from the crowds standing against each other.
            rival = MakeCrowd(s, MakeUnitTemplate(s, eng::Color::red()), {40, 0, 0}, rivalUnits, false, "R");

            GameObject* cam = s.CreateObject("Camera");
            brain = cam->AddComponent<eng::CameraBrain>();
            GameObject* rig = s.CreateObject("Rig");
            rig->transform()->SetPosition({0, 30, -20});
            rig->AddComponent<eng::VirtualCamera>()->follow = nullptr;

            GameObject* root = s.CreateObject("Feel");
            feel = root->AddComponent<game::FeelEffects>();
            // Four systems are twice what one contact lights. A count that stays at two after a
            // second contact therefore shows it was held back, not that the pool ran dry.
            for (int i = 0; i < 4; ++i) {
                auto* ps = s.CreateObject("Spark", root->transform())->AddComponent<eng::ParticleSystem>();
                // Off, so that a playing system means the effects started it; BurstColours relies
                // on this.
                ps->playOnAwake = false;
                ps->looping = false;
                ps->duration = 0.05f;
                ps->burstCount = 5;
                ps->emissionRate = 0;
                feel->_sparks.emplace_back(ps);
            }
            for (int i = 0; i < 2; ++i) {
                // Each floater has its own world-space canvas as parent, and it is that parent's
                // height the contact test compares with the crowd's.
                GameObject* holder = s.CreateObject("Label", root->transform());
                holder->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
                auto* rect = s.CreateObject("Text", holder->transform())->AddComponent<eng::RectTransform>();
                feel->_floaters.emplace_back(rect->gameObject()->AddComponent<eng::Text>());
            }
            GameObject* hud = s.CreateObject("HUD");
            hud->AddComponent<eng::Canvas>();
            auto* area = s.CreateObject("Coins", hud->transform())->AddComponent<eng::RectTransform>();
            // Stretched over the whole canvas, so the parent rect of a confetti piece is the
            // screen the win test measures against.
            area->SetAnchors({0, 0}, {1, 1});
            for (int i = 0; i < 2; ++i) {
                auto* coin = s.CreateObject("Coin", area->transform())->AddComponent<eng::RectTransform>();
                coin->SetSizeDelta({10, 10});
                feel->_flyingCoins.emplace_back(coin);
            }
            for (int i = 0; i < 12; ++i) {
                auto* piece = s.CreateObject("Piece", area->transform())->AddComponent<eng::RectTransform>();
                piece->SetSizeDelta({8, 8});
                feel->_confetti.emplace_back(piece);
            }
            auto* counter = s.CreateObject("Counter", hud->transform())->AddComponent<eng::RectTransform>();
            counter->SetAnchors({1, 1}, {1, 1});
            counter->SetSizeDelta({100, 40});
            feel->_coinTarget = counter;
            feel->_player = player.crowd;
            feel->_cameraBrain = brain;
        });
        arena.Frames(1);
    }

    // Counts over the whole recording, which is not cleared between steps, so expected numbers are
    // running totals for the test.
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const eng::AudioRequest& r : audio.requests()) n += r.clip == clip;
        return n;
    }
    // Colours come out in pool order, not sorted, so a comparison also fixes which crowd's burst
    // takes the first system. The sparks last 0.05 s; read them before running frames.
    std::vector<eng::Color> BurstColours() const {
        std::vector<eng::Color> out;
        for (auto& ps : feel->_sparks)
            if (ps->isPlaying()) out.push_back(ps->startColor);
        return out;
    }
    // Calls both units' trigger handlers directly, each with the other's collider, without a
    // physics step. One touch thus reaches the game from both sides, yet must count as a single
    // contact.
    static void Touch(game::PLayerMovement* u, game::PLayerMovement* h) {
        u->GetComponent<game::PlayerModifier>()->OnTriggerEnter(h->GetComponent<eng::SphereCollider>());
        h->GetComponent<game::PlayerModifier>()->OnTriggerEnter(u->GetComponent<eng::SphereCollider>());
    }

    // Declared before the arena, which takes its address: members are built in this order and
    // destroyed in reverse, so the device outlives its user.
    eng::RecordingAudio audio;
    CrowdArena arena{&audio};
    CrowdRig player, rival;
    eng::CameraBrain* brain = nullptr;
    game::FeelEffects* feel = nullptr;
};

// Returns the first floater visible through its whole parent chain, or null when none is, so
// hiding either the label or its holder counts as hidden.
const eng::Text* ShownFloater(const game::FeelEffects& feel) {
    for (auto& t : feel._floaters)
        if (t->gameObject()->activeInHierarchy()) return t.get();
    return nullptr;
}

}  // namespace

TEST_F(Feel, AContactBurstsInBothCrowdsColoursPopsAndTheGrowthFloatsUpAsOneNumber) {
    // The player is the larger crowd, 12 against 10, so it wins the contact and its colour is
    // expected first.
    Build(12, 10);
    for (auto& c : {player.crowd, rival.crowd}) c->StartGame();
    // The expected tints move each channel 0.3 of the way to white: blue {0, 0, 1} becomes {0.3,
    // 0.3, 1} and red {1, 0, 0} becomes {1, 0.3, 0.3}.
    Touch(player.unit(0), rival.unit(0));
    // The winner's colour and the loser's, each a touch lighter.
    EXPECT_EQ(BurstColours(), (std::vector<eng::Color>{{0.3f, 0.3f, 1}, {1, 0.3f, 0.3f}}));
    EXPECT_EQ(Plays(game::FeelEffects::kContactClip), 1);
    EXPECT_EQ(audio.requests().back().source, "Silent");

    // A second contact at once is seen but not burst again, and the pop waits its turn.
    Touch(player.unit(1), rival.unit(1));
    EXPECT_EQ(BurstColours().size(), 2u);
    EXPECT_EQ(Plays(game::FeelEffects::kContactClip), 1);

    // Both splits land within one window: one "+2" rises from above the crowd.
    ASSERT_EQ(ShownFloater(*feel), nullptr);
    arena.RunFor(0.8f);
    // Checks the growth itself first, 12 + 2 = 14, so a wrong label below cannot be blamed on a
    // missing split.
    ASSERT_EQ(player.count(), 14);
    const eng::Text* label = ShownFloater(*feel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+2");
    EXPECT_GT(label->transform()->parent()->position().y, player.crowd->transform()->position().y);
    arena.RunFor(1.0f);
    EXPECT_EQ(ShownFloater(*feel), nullptr);
}

TEST_F(Feel, ContactsBetweenRivalsBurstRarelyAndStaySilent) {
    Build(12, 10);
    game::FeelEvents::Post({.kind = game::FeelKind::Contact, .a = eng::Color::green()});
    game::FeelEvents::Post({.kind = game::FeelKind::Contact, .a = eng::Color::green()});
    // Each event lights two systems, one per crowd. Two events would light all four if the second
    // were not held back.
    EXPECT_EQ(BurstColours().size(), 2u);
    EXPECT_EQ(Plays(game::FeelEffects::kContactClip), 0);
}

TEST_F(Feel, AWinThrowsConfettiAndCoinsThatTickIntoTheCounterAndShakesTheCamera) {
    Build(5, 3);
    game::FeelEvents::Post({.kind = game::FeelKind::Finish, .amount = 1, .player = true});
    // No frame has run since the event, so the positions read below are the ones the confetti
    // starts from.
    const eng::Rect screen = feel->_confetti[0]->parentRect()->WorldRect();
    // The confetti sets off above the top edge, all along it...
    float left = screen.xMax(), right = screen.xMin();
    // The bounds start swapped, left at the right edge and right at the left edge, so the pieces
    // themselves pull them apart into the real spread.
    for (auto& piece : feel->_confetti) {
        EXPECT_TRUE(piece->gameObject()->activeSelf());
        const eng::Vec3 at = piece->transform()->position();
        EXPECT_GT(at.y, screen.yMax());
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    EXPECT_GT(right - left, screen.width / 2);
    for (auto& coin : feel->_flyingCoins) EXPECT_TRUE(coin->gameObject()->activeSelf());
    // The shake reaches the camera brain during a frame, so one must run before it can be seen
    // there.
    arena.Frames(1);
    EXPECT_GT(feel->shakeLeft(), 0);
    EXPECT_NE(brain->shake, Vec3{});

    arena.RunFor(1.5f);
    // ...and is falling through the screen a moment later.
    int onScreen = 0;
    for (auto& piece : feel->_confetti) {
        const eng::Vec3 at = piece->transform()->position();
        // A piece counts only while it is both active and inside the screen; at least 6 of the 12
        // must be.
        onScreen += piece->gameObject()->activeSelf() && screen.Contains({at.x, at.y});
    }
    EXPECT_GE(onScreen, static_cast<int>(feel->_confetti.size()) / 2);
    for (auto& coin : feel->_flyingCoins) EXPECT_FALSE(coin->gameObject()->activeSelf());
    // One tick for each of the two coins.
    EXPECT_EQ(Plays(game::FeelEffects::kCoinClip), 2);
    EXPECT_EQ(feel->shakeLeft(), 0);
    // Exactly zero, since any remainder would leave the camera displaced after the shake.
    EXPECT_EQ(brain->shake, Vec3{});
    arena.RunFor(6.0f);
    for (auto& piece : feel->_confetti) EXPECT_FALSE(piece->gameObject()->activeSelf());
}

TEST_F(Feel, ALossCelebratesNothing) {
    Build(5, 3);
    // An amount of 0 marks the loss, where the win test posts 1.
    game::FeelEvents::Post({.kind = game::FeelKind::Finish, .amount = 0, .player = true});
    arena.Frames(2);
    for (auto& piece : feel->_confetti) EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_EQ(feel->shakeLeft(), 0);
}

TEST_F(Feel, PlotTicksClimbWithTheFillAndTheGiantGulps) {
    Build(5, 3);
    // The expected ticks fit eight steps, fill * 8 / 100 capped at 7: 10 gives 0, 50 gives 4, 99
    // gives 7, and 100 would give 8 but stays at 7.
    for (int fill : {0, 10, 50, 99, 100}) {
        game::FeelEvents::Post({.kind = game::FeelKind::PlotFill, .amount = fill, .player = true});
        arena.RunFor(0.1f);
    }
    std::vector<std::string> ticks;
    // Takes every request, not just ticks, so any other sound in this stretch fails the
    // comparison.
    for (const eng::AudioRequest& r : audio.requests()) ticks.push_back(r.clip);
    EXPECT_EQ(ticks,
              (std::vector<std::string>{"PlotTick0", "PlotTick0", "PlotTick4", "PlotTick7", "PlotTick7"}));

    game::FeelEvents::Post({.kind = game::FeelKind::GiantEat, .amount = 3, .player = true});
    EXPECT_EQ(Plays(game::FeelEffects::kGulpClip), 1);
    EXPECT_EQ(audio.requests().back().source, "Medium");
}

TEST_F(Feel, AfterTheEffectsAreGoneEventsReachNothing) {
    Build(5, 3);
    // Deactivated rather than destroyed, so the component can still be read at the end of the
    // test.
    feel->gameObject()->SetActive(false);
    game::FeelEvents::Post({.kind = game::FeelKind::GiantEat, .player = true});
    game::FeelEvents::Post({.kind = game::FeelKind::Landing, .player = true});
    EXPECT_TRUE(audio.requests().empty());
    EXPECT_EQ(feel->shakeLeft(), 0);
}
