#include "app/bot.hpp"

#include <limits>

#include "engine/io/input.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"

namespace app {

namespace {

// Steers the player's crowd towards the nearest smaller crowd and away from bigger ones close
// by, the way a player drags the floating joystick: press, then hold the finger off centre.
class SeekBot : public Bot {
public:
    void Drive(eng::Scene& scene) override {
        eng::Vec2 dir = Direction(scene);
        eng::Vec2 centre = eng::Input::screenSize() * 0.5f;
        if (dir.sqrMagnitude() < 1e-6f) {
            eng::Input::BeginFrame(false, centre);
            return;
        }
        // The first held frame places the joystick; later frames pull it in the wanted direction.
        bool wasHeld = eng::Input::pointerHeld();
        eng::Input::BeginFrame(true, wasHeld ? centre + dir * kPull : centre);
    }

private:
    static constexpr float kPull = 220;       // pixels off the joystick's centre: full deflection
    static constexpr float kDangerRange = 30;  // bigger crowds closer than this are fled

    static eng::Vec2 Direction(eng::Scene&) {
        game::GameManager* gm = game::GameManager::instance.get();
        if (!gm) return {};
        game::CrowdControl* me = nullptr;
        std::vector<game::CrowdControl*> others;
        for (auto& roster : gm->playerParentCsList) {
            if (!roster || !roster->_crowdControl) continue;
            game::CrowdControl* c = roster->_crowdControl.get();
            if (roster->gameObject()->CompareTag("MainUnits")) me = c;
            else others.push_back(c);
        }
        if (!me) return {};
        eng::Vec3 at = me->transform()->position();
        eng::Vec2 pull{}, flee{};
        float best = std::numeric_limits<float>::max();
        for (game::CrowdControl* c : others) {
            eng::Vec3 d = c->transform()->position() - at;
            eng::Vec2 flat{d.x, d.z};
            float dist = flat.magnitude();
            if (c->UnitCount() < me->UnitCount()) {
                if (dist < best) {
                    best = dist;
                    pull = flat.normalized();
                }
            } else if (c->UnitCount() > me->UnitCount() && dist < kDangerRange && dist > 1e-3f) {
                flee -= flat.normalized() * ((kDangerRange - dist) / kDangerRange * 2.0f);
            }
        }
        eng::Vec2 wanted = pull + flee;
        // Nothing to chase and nothing to fear: roam back towards the middle of the arena.
        if (wanted.sqrMagnitude() < 1e-6f && eng::Vec2{at.x, at.z}.magnitude() > 20.0f)
            wanted = eng::Vec2{-at.x, -at.z};
        return wanted.normalized();
    }
};

}  // namespace

std::unique_ptr<Bot> MakeBot(const std::string& name) {
    if (name == "seek") return std::make_unique<SeekBot>();
    return nullptr;
}

}  // namespace app
