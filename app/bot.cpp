#include "app/bot.hpp"

#include <limits>

#include "app/city_route.hpp"
#include "app/thumb.hpp"
#include "engine/io/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/city/ai_character_control.hpp"
#include "game/city/building_control.hpp"
#include "game/city/character_control.hpp"
#include "game/city/city_ai_control.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/match/ui_functions.hpp"
#include "game/pickups/eat_trigger.hpp"
#include "game/services/coin_manager.hpp"

namespace app {

namespace {

// Plays like a person: taps the controls that lead on (start, continue, and with --buy the
// upgrades it can afford), and in play steers the crowd towards the nearest smaller crowd and
// away from bigger ones close by, dragging the floating joystick: press, then hold off centre.
// The charging player heads for the nearest crowd whatever its size, and flees nothing.
class SeekBot : public Bot {
public:
    explicit SeekBot(const AppOptions& options)
        : buy_(options.buy), decline_(options.reward == "decline"), charge_(options.bot == "charge") {}

    void Drive(eng::Scene& scene) override {
        if (thumb_.Busy()) return;
        if (eng::Button* b = NextControl(scene)) return thumb_.Tap(*b);
        Steer(scene);
    }

private:
    // The controls, found once per scene (inactive ones too) rather than searched every frame.
    struct Controls {
        eng::Ref<eng::Button> start, next, speed, unit, cityContinue, getIt, noThanks, rewardNext;
        eng::Ref<game::UIFunctions> match;
        eng::Ref<game::CharacterControl> giant;
        eng::Ref<game::CityAIControl> inhabitants;
        std::vector<eng::Ref<game::BuildingControl>> plots;
    };

    void FindControls(eng::Scene& scene) {
        if ((controls_.start || controls_.next) || eng::Time::frameCount < nextControlLook_) return;
        nextControlLook_ = eng::Time::frameCount + 30;
        controls_ = {};
        scene.ForEachObject([&](eng::GameObject& o) {
            if (o.isTemplate()) return;
            auto* b = o.GetComponent<eng::Button>();
            if (!b) return;
            if (o.name == "StartButton")
                controls_.start = b;
            else if (o.name == "ContinueButton")
                controls_.next = b;
            else if (o.name == "SpeedButton")
                controls_.speed = b;
            else if (o.name == "UnitButton")
                controls_.unit = b;
            else if (o.name == "Continue")
                controls_.cityContinue = b;
            else if (o.name == "GetItButton")
                controls_.getIt = b;
            else if (o.name == "NoThanksButton")
                controls_.noThanks = b;
            else if (o.name == "NextButton")
                controls_.rewardNext = b;
        });
        controls_.match = scene.FindObjectOfType<game::UIFunctions>();
        controls_.giant = scene.FindObjectOfType<game::CharacterControl>(true);
        controls_.inhabitants = scene.FindObjectOfType<game::CityAIControl>(true);
        for (auto* p : scene.FindObjectsOfType<game::BuildingControl>(true)) controls_.plots.emplace_back(p);
    }

    // Shown, interactable and not faded out (panels fade in from nothing and take no taps then).
    static eng::Button* Tappable(const eng::Ref<eng::Button>& b) {
        if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return nullptr;
        return eng::CanvasGroup::GroupAlpha(*b->gameObject()) > 0.5f ? b.get() : nullptr;
    }

    eng::Button* NextControl(eng::Scene& scene) {
        FindControls(scene);
        if (eng::Button* b = Tappable(controls_.next)) return b;
        if (eng::Button* b = Tappable(decline_ ? controls_.noThanks : controls_.getIt)) return b;
        if (eng::Button* b = Tappable(controls_.rewardNext)) return b;
        if (eng::Button* b = Tappable(controls_.cityContinue)) return b;
        eng::Button* start = Tappable(controls_.start);
        if (!start) return nullptr;
        game::UIFunctions* ui = controls_.match.get();
        game::CoinManager* coins = game::CoinManager::instance.get();
        if (buy_ && ui && coins) {
            if (coins->GetCoins() >= ui->speedCost())
                if (eng::Button* b = Tappable(controls_.speed)) return b;
            if (ui->canAddUnit() && coins->GetCoins() >= ui->addUnitCost())
                if (eng::Button* b = Tappable(controls_.unit)) return b;
        }
        return start;
    }

    void Steer(eng::Scene& scene) {
        game::CharacterControl* giant = controls_.giant.get();
        bool inCity =
            giant && (giant->gameObject()->activeInHierarchy() ||
                      (giant->isCellCreated() && giant->oldCell() && giant->oldCell()->activeInHierarchy()));
        thumb_.Drag(inCity ? CityDirection(*giant) : Direction(scene));
    }

private:
    // The city: eat inhabitants for a while, pay into the cheapest unfinished plot (becoming the
    // cell when the score runs out, and eating an inhabitant as the cell to re-form), then walk
    // the streets to the ramp.
    eng::Vec2 CityDirection(game::CharacterControl& giant) {
        if (giant.isJump()) return {};
        if (!(cityGiant_ == &giant)) {
            cityGiant_ = &giant;
            cityStart_ = eng::Time::time;
        }
        const bool cell = giant.isCellCreated() && giant.oldCell() && giant.oldCell()->activeInHierarchy();
        eng::Vec3 at = cell ? giant.oldCell()->transform()->position() : giant.transform()->position();
        eng::Vec2 wanted = CityGoal(cell, at);
        return Unstuck(at, wanted);
    }

    // Pressed against a building, a person steers sideways for a moment.
    eng::Vec2 Unstuck(eng::Vec3 at, eng::Vec2 wanted) {
        if (eng::Time::time >= nextStuckCheck_) {
            nextStuckCheck_ = eng::Time::time + 1.0;
            bool stuck = eng::Vec2{at.x - lastAt_.x, at.z - lastAt_.z}.magnitude() < 0.5f;
            lastAt_ = at;
            if (stuck && wanted.sqrMagnitude() > 0) {
                sidestepUntil_ = eng::Time::time + 1.5;
                sidestepSign_ = -sidestepSign_;
            }
        }
        if (eng::Time::time < sidestepUntil_) return eng::Vec2{-wanted.y, wanted.x} * sidestepSign_;
        return wanted;
    }

    eng::Vec2 CityGoal(bool cell, eng::Vec3 at) {
        double t = eng::Time::time - cityStart_;
        if (cell || t < kCityEating) return Towards(at, NearestInhabitant(at));
        if (t < kCityPaying)
            for (auto& plot : controls_.plots)
                if (plot && !plot->complete()) return Towards(at, plot->transform()->position());
        return Towards(at, NextPointToRamp(at));
    }

    eng::Vec3 NearestInhabitant(eng::Vec3 at) const {
        eng::Vec3 best = at;
        float bestDist = std::numeric_limits<float>::max();
        if (game::CityAIControl* city = controls_.inhabitants.get())
            for (auto& a : city->_allUnits) {
                if (!a || a->isKilled() || !a->gameObject()->activeInHierarchy()) continue;
                eng::Vec3 p = a->transform()->position();
                float d = (p - at).sqrMagnitude();
                if (d < bestDist) {
                    bestDist = d;
                    best = p;
                }
            }
        return best;
    }

    static eng::Vec2 Towards(eng::Vec3 from, eng::Vec3 to) {
        return eng::Vec2{to.x - from.x, to.z - from.z}.normalized();
    }

    eng::Vec2 TowardsFood(eng::Scene& scene, eng::Vec3 at) {
        if (eng::Time::frameCount >= nextFoodLook_) {
            nextFoodLook_ = eng::Time::frameCount + 30;
            food_.clear();
            for (game::EatTrigger* f : scene.FindObjectsOfType<game::EatTrigger>())
                food_.emplace_back(f->transform());
        }
        eng::Vec2 best{};
        float bestDist = std::numeric_limits<float>::max();
        for (auto& f : food_) {
            if (!f || !f->gameObject()->activeInHierarchy()) continue;
            eng::Vec3 d = f->position() - at;
            float dist = d.x * d.x + d.z * d.z;
            if (dist < bestDist) {
                bestDist = dist;
                best = eng::Vec2{d.x, d.z}.normalized();
            }
        }
        return best;
    }

    bool buy_, decline_, charge_;
    Controls controls_;
    eng::Ref<game::CharacterControl> cityGiant_;  // tells one city phase from the next
    double cityStart_ = 0;
    eng::Vec3 lastAt_{};
    double nextStuckCheck_ = 0, sidestepUntil_ = 0;
    float sidestepSign_ = 1;
    uint64_t nextControlLook_ = 0;
    eng::Ref<game::CrowdControl> lastCrowd_;  // tells one match from the next (addresses get reused)
    double matchStart_ = 0;
    std::vector<eng::Ref<eng::Transform>> food_;
    uint64_t nextFoodLook_ = 0;
    Thumb thumb_;
    static constexpr float kDangerRange = 30;  // bigger crowds closer than this are fled
    static constexpr double kPatience = 130;   // seconds of a match before the bot stops fleeing
    static constexpr double kCityEating = 30;  // seconds of the city spent eating inhabitants
    static constexpr double kCityPaying = 55;  // ...then paying into plots until this time

    eng::Vec2 Direction(eng::Scene& scene) {
        game::GameManager* gm = game::GameManager::instance.get();
        if (!gm) return {};
        game::CrowdControl* me = nullptr;
        std::vector<game::CrowdControl*> others;
        for (auto& roster : gm->playerParentCsList) {
            if (!roster || !roster->_crowdControl) continue;
            game::CrowdControl* c = roster->_crowdControl.get();
            if (roster->gameObject()->CompareTag("MainUnits"))
                me = c;
            else
                others.push_back(c);
        }
        if (!me) return {};
        if (!(lastCrowd_ == me)) {  // a new match
            lastCrowd_ = me;
            matchStart_ = eng::Time::time;
        }
        // A person who cannot catch up in time takes their chance against the nearest crowd.
        const bool desperate = charge_ || eng::Time::time - matchStart_ > kPatience;
        eng::Vec3 at = me->transform()->position();
        eng::Vec2 pull{}, flee{};
        float best = std::numeric_limits<float>::max();
        for (game::CrowdControl* c : others) {
            eng::Vec3 d = c->transform()->position() - at;
            eng::Vec2 flat{d.x, d.z};
            float dist = flat.magnitude();
            if (c->UnitCount() < me->UnitCount() || desperate) {
                if (dist < best) {
                    best = dist;
                    pull = flat.normalized();
                }
            } else if (c->UnitCount() > me->UnitCount() && dist < kDangerRange && dist > 1e-3f) {
                flee -= flat.normalized() * ((kDangerRange - dist) / kDangerRange * 2.0f);
            }
        }
        // Nothing smaller to chase: grow on the nearest food.
        if (pull.sqrMagnitude() < 1e-6f) pull = TowardsFood(scene, at);
        eng::Vec2 wanted = pull + flee;
        // Nothing to chase and nothing to fear: roam back towards the middle of the arena.
        if (wanted.sqrMagnitude() < 1e-6f && eng::Vec2{at.x, at.z}.magnitude() > 20.0f)
            wanted = eng::Vec2{-at.x, -at.z};
        return wanted.normalized();
    }
};

}  // namespace

std::unique_ptr<Bot> MakeBot(const AppOptions& options) {
    if (options.bot == "seek" || options.bot == "charge") return std::make_unique<SeekBot>(options);
    return nullptr;
}

}  // namespace app
