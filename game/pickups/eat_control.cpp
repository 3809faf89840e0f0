#include "game/pickups/eat_control.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
// Every layout drops this many special kinds, and one more on a coin toss.
constexpr int kDroppedKinds = 3;
}  // namespace

void EatControl::Start() {
    // Until the first-play gift is given the authored food stays: the very first game is the same
    // for everyone.
    if (!IsFlagSet(keys::kFirstPlay)) return;

    _combination.clear();
    for (int i = 1; i < static_cast<int>(_eatTemplates.size()); ++i) _combination.push_back(i);
    eng::Random& random = eng::Random::Global();
    for (int removed = 0;; ++removed) {
        const int r = random.Range(0, 2);
        // Fewer special kinds than drops (too few templates) simply leaves none.
        if (removed >= r + kDroppedKinds || _combination.empty()) break;
        const int at = random.Range(0, static_cast<int>(_combination.size()));
        _combination.erase(_combination.begin() + at);
    }

    for (eng::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
    SetEat(_maxSize);
}

void EatControl::SetEat(int count) {
    for (int entry : _combination) AddEat(entry);
    const int common = count - static_cast<int>(_combination.size());
    for (int i = 0; i < common; ++i) AddEat(0);
}

void EatControl::AddEat(int inde) {
    eng::Log::Info("INSTANTIATED");
    eng::Random& random = eng::Random::Global();
    const int templates = static_cast<int>(_eatTemplates.size());
    if (inde == -1) inde = random.Range(0, templates);
    const float x = random.Range(-_border, _border);
    const float z = random.Range(-_border, _border);
    if (inde < 0 || inde >= templates) return;
    const eng::GameObject* original = _eatTemplates[static_cast<size_t>(inde)].get();
    if (!original) return;

    eng::Transform* item = scene().Instantiate(original, transform())->transform();
    const eng::Vec3 scale = item->localScale();
    item->SetPosition({x, original->transform()->position().y, z});
    const eng::Vec3 euler = item->eulerAngles();
    item->SetEulerAngles({euler.x, static_cast<float>(random.Range(-180, 180)), euler.z});
    item->SetLocalScale({0, 0, 0});
    scene().tweens().Scale(item, scale, kGrowTime);
}

}  // namespace game
