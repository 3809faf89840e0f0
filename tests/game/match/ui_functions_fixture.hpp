// A game scene for the match controller built in code: the coin balance, the sound service on a
// recording device, the publisher manager, crowds, and a small UI with every panel, a live board of
// `rows` rows, a finish table in two layouts, the name field and the two upgrade buttons, wired to
// the controller by the game's own wiring.
//
// Crowds come in two kinds. Stub crowds are a crowd and a roster with their components switched
// off: they never move, split or end themselves, a test sets their size, and destroying their
// holder makes the roster ask for a refresh as a real one does. A real player's crowd (`realPlayer`)
// is the crowd fixture's, with units, steering and the start-units rule.
//
//   MatchTest: Load({.ai = {4, 3, 2}, .player = 5}); Frames(1);  // every component has started
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/input.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/crowd/unit_parts.hpp"
#include "game/match/ui_functions.hpp"
#include "game/match/ui_functions_parts.hpp"
#include "game/opponents/ai_crowd_movement.hpp"
#include "game/publisher/qv_manager.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"
#include "tests/game/services/recording_store.hpp"
#include "tests/game/ui_rects.hpp"

namespace match_test {

inline constexpr float kFrame = 0.02f;  // one physics step per frame

/// One crowd of the arena.
struct Crowd {
    eng::Ref<eng::GameObject> holder;
    eng::Ref<game::CrowdControl> crowd;
    eng::Ref<game::PlayerParent> roster;
    eng::Ref<game::AICrowdMovement> steering;  // AI crowds only

    // Gives an empty string once the crowd is destroyed, so it can still be asked after Eliminate.
    std::string name() const { return crowd ? crowd->gameObject()->name : std::string(); }
    // Writes the count only and creates or removes no units, so it suits stub crowds. The crowd
    // must still exist.
    void SetSize(int n) const { crowd->unitCountMax = n; }
};

/// What a test asks of the scene.
struct Options {
    // The length of the list is the number of AI crowds; an empty list leaves the player alone.
    std::vector<int> ai = {4, 3, 2};  // AI crowd sizes, in _allCrowds order after the player
    int player = 5;
    bool realPlayer = false;  // the crowd fixture's crowd with `player` units
    int rows = 5;             // rows of the live board
    int tableRows = 6;        // name cells per finish layout
    int coinCells = -1;       // coin cells per layout; -1: as many as tableRows
    bool uiFirst = false;     // the controller's object is made before the crowds, so it starts first
};

/// The UI as built: the controller's parts, and the objects of the HUD a test looks at.
struct MatchUi : game::UIFunctionsParts {
    eng::Ref<game::UIFunctions> ui;
    eng::Ref<eng::GameObject> hud, aiScores;
    eng::Ref<eng::VirtualCamera> camera;

    // Relies on the label being the first child of its row, as BuildUi makes it. The index is not
    // checked, so r must be below Options::rows.
    eng::Text* RowLabel(size_t r) const {
        return rows[r]->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>();
    }
};

// Used for the stub's skin and for the real crowd's unit template, so the player has one colour in
// both kinds of crowd.
inline const eng::Color kPlayerColor{0.1f, 0.4f, 0.9f, 1};

// A template that carries nothing but a colour. A stub crowd points to it as its unit, so its
// colour can be found without any unit in the scene.
inline eng::GameObject* MakeSkin(eng::Scene& s, eng::Color colour) {
    eng::GameObject* skin = s.CreateTemplate("Skin");
    skin->AddComponent<game::PlayerModifier>()->_skinColor = colour;
    return skin;
}

/// A crowd whose size the test sets; see the file comment.
inline Crowd MakeStubCrowd(eng::Scene& s, const std::string& name, int size, eng::Color colour, bool ai) {
    eng::GameObject* holder = s.CreateObject(name + " holder");
    eng::GameObject* node = s.CreateObject(name, holder->transform());
    eng::GameObject* units = s.CreateObject("Units", holder->transform());
    Crowd c;
    c.holder = holder;
    auto* crowd = node->AddComponent<game::CrowdControl>();
    auto* roster = units->AddComponent<game::PlayerParent>();
    crowd->SetEnabled(false);
    roster->SetEnabled(false);
    game::WireCrowd(*crowd, *roster, nullptr, MakeSkin(s, colour), !ai);
    crowd->unitCountMax = size;
    c.crowd = crowd;
    c.roster = roster;
    if (ai) {
        auto* steering = node->AddComponent<game::AICrowdMovement>();
        steering->SetEnabled(false);
        c.steering = steering;
    }
    return c;
}

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Random::InitState(11);
        scene.SetPhysics(&physics);
    }

    /// Builds the game scene as a load does (a second call reloads it); components start with
    /// the first frame.
    void Load(Options o = {}) {
        // Stored before the load because Build reads it. A second call without arguments goes back
        // to the defaults and does not keep the earlier options.
        options = o;
        scene.RegisterScene(1, [this](eng::Scene& s) { Build(s); });
        scene.LoadSceneNow(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. For 0.1 s the division gives about
    // 5, and even a result just under 5 becomes 5 frames, not 4.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    game::UIFunctions& ui() const { return *m.ui; }
    game::CoinManager& coins() const { return *game::CoinManager::instance; }
    /// Every crowd, the player's first.
    std::vector<Crowd> all() const {
        std::vector<Crowd> out{player};
        out.insert(out.end(), ai.begin(), ai.end());
        return out;
    }
    /// Names of _allCrowds in the controller's current order.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        // A destroyed crowd keeps its slot in the result, so positions here match those in
        // _allCrowds.
        for (const auto& c : ui()._allCrowds) out.push_back(c ? c->gameObject()->name : "<gone>");
        return out;
    }
    /// The events of one kind, in order.
    std::vector<eng::TelemetryFields> Events(const std::string& kind) const {
        std::vector<eng::TelemetryFields> out;
        for (const auto& [e, f] : events)
            if (e == kind) out.push_back(f);
        return out;
    }
    // Counts from the start of the test; a reload does not empty the list of requests.
    int AudioCount(const std::string& clip) const {
        int n = 0;
        for (const auto& r : audio.requests()) n += r.clip == clip;
        return n;
    }
    /// Takes a crowd out: its size drops to 0, one refresh sees that, then its object goes.
    void Eliminate(const Crowd& c) {
        c.SetSize(0);
        Frames(1);
        // The entry stays in player or ai with empty handles, so the indices of the other crowds
        // do not shift.
        scene.Destroy(c.holder.get());
        Frames(1);
    }

    game::test::RecordingStore store;
    eng::RecordingHaptics haptics;
    eng::RecordingAudio audio;
    std::vector<std::pair<std::string, eng::TelemetryFields>> events;
    eng::ServicesScope services{
        {.store = &store,
         .audio = &audio,
         .haptics = &haptics,
         .telemetry = [this](std::string_view e,
                             const eng::TelemetryFields& f) { events.emplace_back(std::string(e), f); },
         .screen = {1080, 1920}}};
    eng::Log::Silence quiet;
    eng::Scene scene;
    eng::PhysicsWorld physics{scene};
    Options options;
    Crowd player;
    std::vector<Crowd> ai;
    MatchUi m;

private:
    // Services come first, then the crowds, then the UI, because BuildUi links the controller to
    // the coin manager and to every crowd.
    void Build(eng::Scene& s) {
        s.CreateObject("GameManager")->AddComponent<game::GameManager>();
        s.CreateObject("Coins")->AddComponent<game::CoinManager>();
        // The sound service and the publisher manager are made only when no instance exists, so a
        // reload does not add a second one. The game manager and the coin manager are made on each
        // load.
        if (!game::SoundManager::Instance) {
            auto* sounds = s.CreateObject("Sounds")->AddComponent<game::SoundManager>();
            // Each sound type gets a clip with the type's own name, so AudioCount can be asked for
            // that name.
            for (game::SoundTypes t : game::kAllSoundTypes)
                sounds->units.push_back({t, std::string(game::SoundTypesName(t))});
            sounds->sources.push_back({game::VolumeLevels::Medium, audio.CreateSource("Medium", 1)});
            sounds->sources.push_back({game::VolumeLevels::Silent, audio.CreateSource("Silent", 0.4f)});
        }
        if (!game::QVManager::instance) s.CreateObject("QVManager")->AddComponent<game::QVManager>();

        // The crowds are appended below; without this a reload would leave the old scene's handles
        // in front of the new ones.
        ai.clear();
        // Only the bare object is made early, which sets its place in the order. Its components
        // are added in BuildUi, once there are crowds to link to.
        eng::GameObject* root = options.uiFirst ? s.CreateObject("Main UI") : nullptr;
        if (options.realPlayer) {
            eng::GameObject* unit = crowd_test::MakeUnitTemplate(s, kPlayerColor);
            crowd_test::CrowdRig rig =
                crowd_test::MakeCrowd(s, unit, {0, 0, 0}, options.player, true, "Player");
            player = {rig.holder, rig.crowd, rig.roster, {}};
        } else {
            player = MakeStubCrowd(s, "Player", options.player, kPlayerColor, false);
        }
        // Both kinds of crowd are created as "Player" and renamed here, so Order shows "You" for
        // either. The holder keeps its name.
        player.crowd->gameObject()->name = "You";
        for (size_t i = 0; i < options.ai.size(); ++i) {
            // Spreads the red part evenly between 0 and 1: three AI crowds get 0.25, 0.5 and 0.75.
            // Every AI crowd thus has its own colour, and with a blue of 0.2 none equals the
            // player's.
            const float shade = static_cast<float>(i + 1) / static_cast<float>(options.ai.size() + 1);
            ai.push_back(
                MakeStubCrowd(s, "AI" + std::to_string(i), options.ai[i], {shade, 0.2f, 0.2f, 1}, true));
        }
        BuildUi(s, root ? root : s.CreateObject("Main UI"));
    }

    void BuildUi(eng::Scene& s, eng::GameObject* root) {
        using game::test::Label;
        using game::test::Rect;
        m = {};
        root->AddComponent<eng::Canvas>();
        eng::Transform* canvas = root->transform();
        m.ui = root->AddComponent<game::UIFunctions>();

        m.startPanel = Rect(s, "Menu", canvas, {1080, 1920})->gameObject();
        m.hud = Rect(s, "HUD", canvas, {1080, 1920})->gameObject();
        m.finishPanel = Rect(s, "Finish", canvas, {1080, 1920})->gameObject();
        m.aiScores = Rect(s, "AI scores", canvas, {1080, 1920})->gameObject();
        m.camera = s.CreateObject("Arena camera")->AddComponent<eng::VirtualCamera>();

        m.board = Rect(s, "Board", canvas, {600, 600})->gameObject();
        m.ratingBar = m.board;
        for (int r = 0; r < options.rows; ++r) {
            eng::RectTransform* row = Rect(s, "Row " + std::to_string(r), m.board->transform(), {400, 80},
                                           {0, -100.0f * static_cast<float>(r)});
            Label(s, "Label", row->transform());
            m.rows.emplace_back(row->gameObject());
        }

        m.banner = Rect(s, "Banner", m.finishPanel->transform(), {800, 300})
                       ->gameObject()
                       ->AddComponent<eng::Image>();
        m.winBanner = "win";
        m.loseBanner = "lose";
        m.playerRowColor = eng::Color::yellow();
        m.portrait = Rect(s, "Portrait", m.finishPanel->transform(), {900, 900})->gameObject();
        m.landscape = Rect(s, "Landscape", m.finishPanel->transform(), {1400, 600})->gameObject();
        const int coinCells = options.coinCells < 0 ? options.tableRows : options.coinCells;
        for (int layout = 0; layout < 2; ++layout) {
            eng::Transform* table = (layout == 0 ? m.portrait : m.landscape)->transform();
            auto& names = layout == 0 ? m.names : m.names2;
            auto& coins = layout == 0 ? m.coins : m.coins2;
            for (int k = 0; k < std::max(options.tableRows, coinCells); ++k) {
                eng::RectTransform* row = Rect(s, "Place " + std::to_string(k + 1), table, {800, 100});
                row->gameObject()->AddComponent<eng::Image>();
                if (k < options.tableRows) names.emplace_back(Label(s, "Name", row->transform()));
                if (k < coinCells) coins.emplace_back(Label(s, "Coins", row->transform()));
            }
        }
        m.continueButton = Rect(s, "Continue", m.finishPanel->transform(), {300, 120})->gameObject();
        m.continueButton->SetActive(false);

        eng::RectTransform* field = Rect(s, "Name field", m.startPanel->transform(), {500, 90});
        m.nameField = field->gameObject()->AddComponent<eng::InputField>();
        m.nameLabel = Label(s, "Label", field->transform());

        auto button = [&](const std::string& name, game::UpgradeParts& b) {
            eng::RectTransform* r = Rect(s, name, m.startPanel->transform(), {300, 300});
            b.face = r->gameObject()->AddComponent<eng::Image>();
            b.plate = Rect(s, "Plate", r->transform(), {200, 60})->gameObject()->AddComponent<eng::Image>();
            b.price = Label(s, "Price", b.plate->transform());
            b.level = Label(s, "Level", r->transform());
            b.lockedFace = name + "-locked";
            b.openedFace = name + "-open";
        };
        button("speed", m.speed);
        button("units", m.units);
        m.lockedPlate = "plate-locked";
        m.openedPlate = "plate-open";

        game::UIFunctionsLinks links;
        links.player = player.crowd;
        links.arenaCamera = m.camera;
        links.aiScores = m.aiScores;
        for (const Crowd& c : ai) links.aiCrowds.emplace_back(c.crowd);
        links.playOnly = {m.hud, {}};  // an empty slot is allowed
        game::WireUIFunctions(*m.ui, links, m);
    }
};

}  // namespace match_test
