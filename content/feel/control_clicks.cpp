/*
 * Pairs each button with a ClickedUI and a listener that calls it; buttons already having one are
 * skipped, so repeating the pass doubles nothing.
 */
#include "content/feel/control_clicks.hpp"

#include "engine/ui/button.hpp"
#include "game/match/clicked_ui.hpp"

namespace content {

void GiveEveryControlItsClick(eng::Scene& scene) {
    for (eng::Button* button : scene.FindObjectsOfType<eng::Button>(true)) {
        if (button->GetComponent<game::ClickedUI>()) continue;
        eng::Ref<game::ClickedUI> click(button->gameObject()->AddComponent<game::ClickedUI>());
        // The captured Ref is checked at every click, so a component that has gone is skipped.
        button->onClick.AddListener([click] {
            if (game::ClickedUI* c = click.get()) c->ClickingUI();
        });
    }
}

}  // namespace content
