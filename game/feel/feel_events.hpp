// Moments the game's effects react to: sparks on a contact, a gulp when the giant eats, ticks while
// a plot fills. Posting changes nothing in play; with no listener it costs a check. Listeners run
// at once, on the main loop, and must not change the game's state.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

enum class FeelKind {
    /// Units of two crowds touched; `a` is the winner's colour, `b` the loser's.
    Contact,
    /// The giant (or its cell, at `at`, `size` its scale) ate an inhabitant worth `amount` points.
    GiantEat,
    /// A plot took one point; `amount` is its fill in percent.
    PlotFill,
    /// The arena ended; `amount` is 1 for a win, 0 for a loss.
    Finish,
    /// The giant landed after its jump.
    Landing,
};

struct FeelEvent {
    FeelKind kind = FeelKind::Contact;
    eng::Vec3 at{};
    eng::Color a{}, b{};
    int amount = 0;
    /// The player's crowd or giant took part.
    bool player = false;
    /// The scale of the one who acted, where the effect is sized or placed by it.
    float size = 1;
};

class FeelEvents {
public:
    using Listener = std::function<void(const FeelEvent&)>;

    /// Hands the event to every listener.
    static void Post(const FeelEvent& event);
    /// Adds a listener; keep the id to remove it.
    static int Listen(Listener listener);
    static void Unlisten(int id);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& entries();
};

}  // namespace game
