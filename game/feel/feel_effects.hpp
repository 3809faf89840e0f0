// The game's juice: sparks and a pop on contacts, a floating "+N" as the player's crowd grows,
// confetti and coins flying to the counter on a win, a gulp when the giant eats, rising ticks while
// a plot fills and a short camera shake on big moments; the count of an eliminated crowd is taken
// away. It only listens and shows: nothing here feeds back into play, and its own random draws
// never touch the game's.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/feel/feel_events.hpp"
#include "game/services/sound_types.hpp"

namespace game {

class FeelEffects : public eng::Component {
public:
    /// Clip names the content registers.
    static constexpr std::string_view kContactClip = "ContactPop";
    static constexpr std::string_view kGulpClip = "GiantGulp";
    static constexpr std::string_view kCoinClip = "CoinTick";
    /// Plot ticks rise in pitch with the plot's fill: "PlotTick0" (empty) to "PlotTick7" (nearly full).
    static constexpr std::string_view kPlotClipPrefix = "PlotTick";
    static constexpr int kPlotTicks = 8;
    /// At most one contact burst this often, and one contact pop for the player's contacts.
    static constexpr float kBurstGap = 0.06f;
    static constexpr float kContactSoundGap = 0.09f;
    static constexpr float kPlotSoundGap = 0.08f;
    /// Growth that arrives within this window floats up as one "+N".
    static constexpr float kGrowthWindow = 0.3f;
    static constexpr float kFloatTime = 0.9f;
    /// A "+N" younger than this takes the next growth into its number.
    static constexpr float kMergeAge = 0.45f;
    /// Growth of at least this many units in one window shakes the camera.
    static constexpr int kBigGrowth = 12;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Seconds of camera shake left.
    float shakeLeft() const { return shakeLeft_; }

    // Set in the scene.
    /// Contact bursts, used in turn; each one bursts in the winner's colour.
    std::vector<eng::Ref<eng::ParticleSystem>> _sparks;
    /// Paper pieces on a canvas over every panel; on a win they rain from the top of the screen.
    std::vector<eng::Ref<eng::RectTransform>> _confetti;
    /// The crowd whose growth floats up.
    eng::Ref<CrowdControl> _player;
    /// World-space labels (a Text on each) used in turn for "+N".
    std::vector<eng::Ref<eng::Text>> _floaters;
    /// Height above the crowd's count label where a "+N" starts, and how far it rises.
    float _floatStart = 1.2f;
    float _floatRise = 2.5f;
    /// Smallest font size of a "+N", in world units.
    float _floatFont = 1.6f;
    /// The camera that shakes.
    eng::Ref<eng::CameraBrain> _cameraBrain;
    /// Coin discs that fly from the middle of the screen to the coin counter on a win.
    std::vector<eng::Ref<eng::RectTransform>> _flyingCoins;
    eng::Ref<eng::RectTransform> _coinTarget;

    THRONG_FIELDS(_sparks, _confetti, _player, _floaters, _floatStart, _floatRise, _floatFont, _cameraBrain,
                  _flyingCoins, _coinTarget)

private:
    struct Floater {
        float age = -1;  // < 0: idle
        int amount = 0;
        bool fixed = false;  // floats up from `at` instead of riding with the crowd's count
        eng::Vec3 at{};
    };
    struct Coin {
        eng::Vec2 from{}, to{};
        float age = -1, delay = 0;
    };
    struct Piece {
        eng::Vec2 at{}, velocity{};
        float age = -1, delay = 0;  // age < 0: idle
        float angle = 0, spin = 0;  // degrees, degrees per second
        float flip = 0, phase = 0;  // turns per second of its tumble, and where it starts
    };

    void OnFeel(const FeelEvent& e);
    void Burst(eng::Vec3 at, eng::Color winner);
    void Celebrate();
    void FloatAt(eng::Vec3 at, int amount);
    static void HideCount(const CrowdControl& crowd);
    void Play(std::string_view clip, VolumeLevels channel, float volume = 1.0f);
    void Shake(float strength, float seconds);
    void UpdateGrowth(float dt);
    void UpdateFloaters(float dt);
    void UpdateCoins(float dt);
    void ThrowConfetti();
    void UpdateConfetti(float dt);
    void UpdateShake(float dt);

    int listener_ = 0;
    float now_ = 0;
    float lastBurst_ = -1e9f, lastContactSound_ = -1e9f, lastPlotSound_ = -1e9f;
    int lastCount_ = -1, pendingGrowth_ = 0;
    float growthAge_ = 0;
    size_t nextSpark_ = 0, nextFloater_ = 0;
    std::vector<Floater> floaters_;
    std::vector<Coin> coins_;
    std::vector<Piece> pieces_;
    float shakeLeft_ = 0, shakeTime_ = 0, shakeStrength_ = 0;
    eng::Random random_{0x7e11};
};

}  // namespace game
