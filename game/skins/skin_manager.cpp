#include "game/skins/skin_manager.hpp"

#include "game/services/saved_keys.hpp"

namespace game {

void SkinManager::Start() {
    int index = ReadInt(keys::kCurrentIndex);
    SetFlag(keys::kDefaultSkin, true);
    if (index < 0) {
        WriteInt(keys::kCurrentIndex, 0, false);
        index = 0;
    }
    StartCoroutine(SkinChanger(index));
}

eng::Task SkinManager::SkinChanger(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _allSkins.size()) co_return;
    eng::GameObject* skin = _allSkins[static_cast<size_t>(index)].get();
    CrowdControl* crowd = _mainCrowd.get();
    // A missing template would leave the units built from the authored one: keep that look whole.
    if (!skin || !crowd) co_return;
    crowd->ChangeSKin(skin);
    co_await eng::NextFrame();
    if (CrowdControl* still = _mainCrowd.get()) still->SetUnit();
}

}  // namespace game
