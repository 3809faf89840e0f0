/*
 * Reads the pointer at most once per frame and keeps the result for the axis getters; whichever
 * getter or Update comes first does the work. Poll starts a hold on a press in a free spot, plants
 * the base there and turns the finger's offset into a vector. Once the pointer is up, Release
 * zeroes the input and hides the base.
 */
#include "engine/ui/joystick.hpp"

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"

namespace eng {

namespace {
void PlaceAt(RectTransform* r, Vec2 screen) {
    Transform* t = r->transform();
    t->SetPosition({screen.x, screen.y, t->position().z});
}
}  // namespace

float Joystick::Horizontal() {
    Poll();
    return input_.x;
}

float Joystick::Vertical() {
    Poll();
    return input_.y;
}

Vec2 Joystick::Direction() {
    Poll();
    return input_;
}

bool Joystick::visible() {
    Poll();
    return held_;
}

void Joystick::OnDisable() { Release(); }

void Joystick::Release() {
    held_ = false;
    input_ = {};
    ShowBase();
}

void Joystick::ShowBase() {
    if (background && background->gameObject()->activeSelf() != held_)
        background->gameObject()->SetActive(held_);
}

bool Joystick::InArea(Vec2 p) {
    RectTransform* area = GetComponent<RectTransform>();
    return !area || area->ContainsPoint(p);
}

bool Joystick::OverOtherUI(Vec2 p) {
    GameObject* hit = EventSystem::Raycast(scene(), p);
    return hit && !hit->transform()->IsChildOf(transform());
}

// The canvas scale reaches the stick through its Transform: a radius of 100 at scale 2 is 200
// screen pixels.
float Joystick::ScreenRadius() const { return radius * transform()->lossyScale().x; }

void Joystick::Poll() {
    if (polledFrame_ == Time::frameCount) return;
    // Marked before the enabled check, so a stick asked while disabled and enabled later in that
    // frame first reads the pointer in the next one.
    polledFrame_ = Time::frameCount;
    if (!isActiveAndEnabled()) return;

    Vec2 p = Input::pointerPosition();
    if (!held_ && Input::pointerPressed() && InArea(p) && !OverOtherUI(p)) {
        held_ = true;
        origin_ = p;
        ShowBase();
        if (background) PlaceAt(background.get(), origin_);
    }
    if (!held_ || !Input::pointerHeld()) {
        Release();
        return;
    }
    float r = ScreenRadius();
    // A zero radius or scale reads as no deflection instead of dividing by zero. With r = 200, a
    // finger 300 pixels to the right gives 1.5, which is cut to 1 below.
    Vec2 d = r > 0 ? (p - origin_) / r : Vec2{};
    if (d.magnitude() > 1.0f) d = d.normalized();
    // The dead zone does not rescale what lies beyond it: at 0.2, a deflection of 0.19 reads 0 and
    // 0.21 stays 0.21.
    input_ = d.magnitude() < deadZone ? Vec2{} : d;
    if (handle) PlaceAt(handle.get(), origin_ + input_ * r);
}

}  // namespace eng
