// The finish banner's words. The match controller shows the win or the loss picture on the banner;
// this writes the caption that goes with the picture on show.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace content {

class BannerCaption : public eng::Component {
public:
    eng::Ref<eng::Image> banner;
    eng::Ref<eng::Text> caption;
    /// The picture that means a win; any other is a loss.
    std::string winPicture;
    std::string winText, loseText;
    eng::Color winColor, loseColor;

    void LateUpdate() override;

    THRONG_FIELDS(banner, caption, winPicture, winText, loseText, winColor, loseColor)
};

}  // namespace content
