/*
 * Keeps the running tweens and, on each Advance, writes their eased values to their targets. The
 * creating methods all go through Add, which reuses finished Tween objects, and then record the
 * start and end values. Advance and Kill only mark a tween as killed; the sweep at the end of
 * Advance takes it off the list and keeps it for reuse. Targets are stored as handles that Advance
 * resolves again on every pass, so a destroyed target ends its tween rather than leaving a
 * dangling pointer.
 */
#include "engine/flow/tween.hpp"

#include "engine/scene/transform.hpp"

namespace eng {

namespace {
TweenValue FromVec(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec(const TweenValue& v) { return {v[0], v[1], v[2]}; }
}  // namespace

// Progress outside [0, 1] is clamped first. Default shares the OutQuad curve, which runs fast then
// slow: t = 0.5 already gives 0.75.
float Evaluate(Ease e, float t) {
    t = Mathf::Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::Default:
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

// The returned reference is to a heap object, so it survives growth of the list, but not the
// tween's end, after which the object may be recycled for another tween.
Tween& Tweens::Add(Tween::Kind kind, Handle target, float duration) {
    std::unique_ptr<Tween> tw;
    if (!spare_.empty()) {
        tw = std::move(spare_.back());
        spare_.pop_back();
        *tw = Tween{};
    } else {
        tw = std::make_unique<Tween>();
    }
    tw->kind = kind;
    tw->target = target;
    tw->duration = duration;
    // Copied at creation, so changing defaultEase later leaves running tweens alone.
    tw->ease = defaultEase;
    tweens_.push_back(std::move(tw));
    return *tweens_.back();
}

Tween& Tweens::Move(Transform* t, Vec3 to, float duration) {
    Tween& tw = Add(Tween::Kind::Position, t->handle(), duration);
    tw.from = FromVec(t->position());
    tw.to = FromVec(to);
    return tw;
}

Tween& Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
    Tween& tw = Add(Tween::Kind::LocalPosition, t->handle(), duration);
    tw.from = FromVec(t->localPosition());
    tw.to = FromVec(to);
    return tw;
}

Tween& Tweens::Jump(Transform* t, Vec3 to, float power, float duration) {
    Tween& tw = Add(Tween::Kind::Jump, t->handle(), duration);
    tw.from = FromVec(t->position());
    tw.to = FromVec(to);
    tw.jumpPower = power;
    return tw;
}

Tween& Tweens::Rotate(Transform* t, Vec3 euler, float duration) {
    Tween& tw = Add(Tween::Kind::Rotation, t->handle(), duration);
    tw.fromRot = t->rotation();
    tw.toRot = Quat::Euler(euler);
    return tw;
}

Tween& Tweens::LocalRotate(Transform* t, Vec3 euler, float duration) {
    Tween& tw = Add(Tween::Kind::LocalRotation, t->handle(), duration);
    tw.fromRot = t->localRotation();
    tw.toRot = Quat::Euler(euler);
    return tw;
}

Tween& Tweens::Scale(Transform* t, Vec3 to, float duration) {
    Tween& tw = Add(Tween::Kind::Scale, t->handle(), duration);
    tw.from = FromVec(t->localScale());
    tw.to = FromVec(to);
    return tw;
}

Tween& Tweens::To(Object* target, TweenValue from, TweenValue to, float duration,
                  std::function<void(const TweenValue&)> apply) {
    // With a null target, Kill has nothing to match, so the tween runs for its full duration.
    Tween& tw = Add(Tween::Kind::Custom, target ? target->handle() : Handle{}, duration);
    tw.from = from;
    tw.to = to;
    tw.apply = std::move(apply);
    return tw;
}

void Tweens::ApplyValue(Tween& tw, float e) {
    Object* obj = HandleTable::Resolve(tw.target);
    if (tw.kind == Tween::Kind::Custom) {
        TweenValue v;
        for (int i = 0; i < 4; ++i) v[i] = tw.from[i] + (tw.to[i] - tw.from[i]) * e;
        if (tw.apply) tw.apply(v);
        return;
    }
    auto* t = static_cast<Transform*>(obj);
    Vec3 v = Vec3::LerpUnclamped(ToVec(tw.from), ToVec(tw.to), e);
    switch (tw.kind) {
        case Tween::Kind::Position:
            t->SetPosition(v);
            break;
        case Tween::Kind::LocalPosition:
            t->SetLocalPosition(v);
            break;
        case Tween::Kind::Jump: {
            // The hop follows linear time so the peak sits in the middle whatever the ease.
            float lt = tw.duration > 0 ? Mathf::Clamp01(tw.elapsed / tw.duration) : 1.0f;
            // The factor 4 * lt * (1 - lt) is 0 at both ends and 1 halfway: a power of 2 lifts by
            // 1.5 at lt = 0.25 and by 2 at lt = 0.5.
            t->SetPosition(v + Vec3::up() * (tw.jumpPower * 4.0f * lt * (1.0f - lt)));
            break;
        }
        case Tween::Kind::Rotation:
            t->SetRotation(Quat::SlerpUnclamped(tw.fromRot, tw.toRot, e));
            break;
        case Tween::Kind::LocalRotation:
            t->SetLocalRotation(Quat::SlerpUnclamped(tw.fromRot, tw.toRot, e));
            break;
        case Tween::Kind::Scale:
            t->SetLocalScale(v);
            break;
        case Tween::Kind::Custom:
            break;
    }
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Handle h = target->handle();
    int n = 0;
    for (auto& tw : tweens_) {
        if (tw->killed || !(tw->target == h)) continue;
        // Set before the callbacks run, so a nested Kill of the same target passes over this
        // tween.
        tw->killed = true;
        ++n;
        if (complete) {
            // Jump takes its height from elapsed, not from the eased value; without this it would
            // finish in mid-air.
            tw->elapsed = tw->duration;
            ApplyValue(*tw, 1.0f);
            if (tw->onComplete) {
                auto done = std::move(tw->onComplete);
                done();
            }
        }
    }
    return n;
}

void Tweens::Advance(float dt) {
    // Completions may add tweens; those start advancing next frame.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Callbacks may grow tweens_ and move its unique_ptrs, but the Tween itself stays where it
        // is.
        Tween* tw = tweens_[i].get();
        if (tw->killed) continue;
        bool customWithoutTarget = tw->kind == Tween::Kind::Custom && tw->target.index == 0;
        // ApplyValue dereferences the Transform unchecked, so a dead target has to be caught here.
        // onComplete is not called in this case.
        if (!customWithoutTarget && !HandleTable::Resolve(tw->target)) {
            tw->killed = true;
            continue;
        }
        tw->elapsed += dt;
        // A zero duration is done at once, which also keeps it out of the division below.
        bool done = tw->elapsed >= tw->duration;
        ApplyValue(*tw, done ? 1.0f : Evaluate(tw->ease, tw->elapsed / tw->duration));
        if (done) {
            tw->killed = true;
            if (tw->onComplete) {
                auto finish = std::move(tw->onComplete);
                finish();
            }
        }
    }
    size_t w = 0;
    // Runs to the current size, not n, so tweens added by callbacks are kept. Survivors close the
    // gaps in order: with the second of three killed, the third moves to slot 1 and the size
    // becomes 2.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->killed) {
            // Releases whatever the callbacks captured now, not when the spare is next reused.
            tweens_[i]->apply = nullptr;
            tweens_[i]->onComplete = nullptr;
            spare_.push_back(std::move(tweens_[i]));
        } else {
            tweens_[w++] = std::move(tweens_[i]);
        }
    }
    tweens_.resize(w);
}

size_t Tweens::activeCount() const {
    size_t n = 0;
    // Killed tweens stay listed until the next sweep, so the list's size would count too many.
    for (auto& tw : tweens_) n += tw->killed ? 0 : 1;
    return n;
}

}  // namespace eng
