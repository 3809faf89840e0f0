#include "content/skins_ui/skin_picture.hpp"

#include "content/ui_kit.hpp"

namespace content::skins_ui {

using namespace eng;

RectTransform* SkinPicture(Scene& scene, const std::string& name, Transform* parent, const Skin& skin,
                           float size, Vec2 position) {
    RectTransform* picture = Element(scene, name, parent, {size, size}, position);
    AddImage(Element(scene, "Body", picture->transform(), {size, size}, {0, 0}), skin.body, "circle");
    const float accent = size * 0.42f;
    AddImage(Element(scene, "Accent", picture->transform(), {accent, accent}, {size * 0.3f, size * 0.3f}),
             skin.accent, "circle");
    return picture;
}

}  // namespace content::skins_ui
