/*
 * Turns taps and drags into one pointer state per frame; Busy has to be asked first, and Tap or
 * Drag called when it returns false, or they would overwrite the release.
 */
#include "app/thumb.hpp"

#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace app {

bool Thumb::Busy() {
    if (tapping_) {
        tapping_ = false;
        wait_ = kTapPause;
        eng::Input::BeginFrame(false, tapAt_);
        return true;
    }
    // After the release frame, 20 more calls keep the pointer up and return true; the next one
    // returns false.
    if (wait_ > 0) {
        --wait_;
        eng::Input::BeginFrame(false, eng::Input::pointerPosition());
        return true;
    }
    return false;
}

void Thumb::Tap(eng::Button& b) {
    tapAt_ = b.GetComponent<eng::RectTransform>()->WorldRect().center();
    tapping_ = true;
    eng::Input::BeginFrame(true, tapAt_);
}

void Thumb::Drag(eng::Vec2 dir) {
    const eng::Vec2 centre = eng::Input::screenSize() * 0.5f;
    if (dir.sqrMagnitude() < 1e-6f) {
        eng::Input::BeginFrame(false, centre);
        return;
    }
    // The first held frame places the joystick; later frames pull it in the wanted direction.
    const bool wasHeld = eng::Input::pointerHeld();
    // A dir of (1, 0) holds the pointer 220 pixels right of the centre.
    eng::Input::BeginFrame(true, wasHeld ? centre + dir * kPull : centre);
}

}  // namespace app
