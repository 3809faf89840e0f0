/*
 * Builds two pictures on one round control, of which a tap leaves one showing. The tap handler
 * reads the current setting, has the menu component apply the opposite, then sets both pictures to
 * match.
 */
#include "content/match/vibration_switch.hpp"

#include "content/ui_kit.hpp"
#include "game/services/saved_keys.hpp"

namespace content {

using namespace eng;

namespace {

constexpr Vec2 kSwitchSize{130, 130}, kSwitchPos{160, 700};
constexpr Vec2 kPhoneSize{46, 76};
constexpr Vec2 kWaveSize{9, 40};
// Measured from the phone's centre: the phone reaches 23 and a line starts at 40 - 4.5 = 35.5,
// which leaves a gap of 12.5.
constexpr float kWaveX = 40;
// Longer than the phone is tall, yet its tips, about 56 from the centre, stay inside the disc's
// radius of 65.
constexpr Vec2 kStrikeSize{12, 112};
constexpr float kStrikeAngle = 45;

constexpr Color kBackdrop = Color::Rgb(20, 22, 40, 200);
constexpr Color kPhoneOn = Color::white();
constexpr Color kWave = Color::Rgb(255, 196, 64);
constexpr Color kPhoneOff = Color::Rgb(140, 140, 156);
constexpr Color kStrike = Color::Rgb(235, 72, 72);

// One of the two pictures: the phone, with a shake line either side when on, struck through when off.
GameObject* Picture(Scene& scene, Transform* parent, const char* name, bool on) {
    RectTransform* r = Stretched(scene, name, parent);
    AddImage(Element(scene, "Phone", r->transform(), kPhoneSize), on ? kPhoneOn : kPhoneOff, "rounded");
    if (on) {
        for (float side : {-1.0f, 1.0f})
            AddImage(Element(scene, "Shake", r->transform(), kWaveSize, {side * kWaveX, 0}), kWave,
                     "rounded");
    } else {
        RectTransform* strike = Element(scene, "Strike", r->transform(), kStrikeSize);
        strike->transform()->SetLocalEulerAngles({0, 0, kStrikeAngle});
        AddImage(strike, kStrike, "rounded");
    }
    return r->gameObject();
}

}  // namespace

game::SettingsMenu* BuildVibrationSwitch(Scene& scene, Transform* panel) {
    RectTransform* r = Element(scene, "VibrationSwitch", panel, kSwitchSize, kSwitchPos, {0, 0});
    auto* menu = r->gameObject()->AddComponent<game::SettingsMenu>();
    menu->_onIm = Picture(scene, r->transform(), "On", true);
    menu->_offIm = Picture(scene, r->transform(), "Off", false);
    // The handler holds a Ref rather than the raw pointer, so a tap that finds the menu gone does
    // nothing.
    Ref<game::SettingsMenu> switchRef(menu);
    AddControl(r, kBackdrop, "circle", [switchRef] {
        game::SettingsMenu* m = switchRef.get();
        if (!m) return;
        // The new state, taken before either call below; the calls and both pictures use this one
        // value, so they cannot disagree.
        const bool on = !game::IsVibrationOn();
        if (on)
            m->VibraionOn();
        else
            m->VibraionOff();
        if (GameObject* picture = m->_onIm.get()) picture->SetActive(on);
        if (GameObject* picture = m->_offIm.get()) picture->SetActive(!on);
    });
    return menu;
}

}  // namespace content
