/*
 * Polls the banner's sprite name every LateUpdate, so whoever swaps the picture need not change
 * the words too.
 */
#include "content/match/banner_caption.hpp"

namespace content {

void BannerCaption::LateUpdate() {
    eng::Image* picture = banner.get();
    eng::Text* text = caption.get();
    if (!picture || !text) return;
    const bool win = picture->sprite == winPicture;
    text->text = win ? winText : loseText;
    text->color = win ? winColor : loseColor;
}

}  // namespace content
