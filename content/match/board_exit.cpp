/*
 * Deactivates its own object once finishGame() holds; a lost controller changes nothing.
 */
#include "content/match/board_exit.hpp"

namespace content {

void BoardExit::LateUpdate() {
    if (game::UIFunctions* ui = controller.get(); ui && ui->finishGame()) gameObject()->SetActive(false);
}

}  // namespace content
