// Render preparation for the UI: turns every canvas's images and texts into one triangle list
// in target pixels, textured from the UI atlas. World-space canvases (labels over crowds) are
// projected through the main view and drawn under the overlays. Reads the UI; changes nothing
// but the layout sync the canvases do before drawing.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/render/render_frame.hpp"
#include "engine/render/ui_atlas.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

class Canvas;
class Graphic;
class Image;
class Text;

class UiPrep {
public:
    explicit UiPrep(const UiAtlas& atlas) : atlas_(atlas) {}

    /// Appends the UI of scene for a target of targetSize pixels; mainView (may be null) places
    /// world-space canvases.
    void Prepare(Scene& scene, Vec2 targetSize, const ViewPass* mainView, UiMesh& out);

private:
    /// Maps a point of an element's rectangle (from its bottom-left corner) to target pixels.
    struct Placement {
        Vec3 origin, xAxis, yAxis;
        bool world = false;
        bool Map(Vec2 local, const UiPrep& prep, Vec2& out) const;
    };

    void AddCanvas(Canvas& canvas, bool world, UiMesh& out);
    void AddImage(const Image& image, const Placement& at, Vec2 size, Color color, UiMesh& out);
    /// A sprite with a border as nine patches: fixed corners and edges, a stretched middle.
    void AddSliced(const Sprite& sprite, const Placement& at, Vec2 size, Color color, UiMesh& out) const;
    void AddText(const Text& text, const Placement& at, Color color, UiMesh& out) const;
    /// A glyph's quad from local corners lo..hi with texture region uv.
    void AddQuad(const Placement& at, Vec2 lo, Vec2 hi, const UvRect& uv, Color color, Color outline,
                 float mode, UiMesh& out) const;

    const UiAtlas& atlas_;
    std::unordered_set<std::string> unknownSprites_;  // logged once each
    Vec2 pixelScale_{1, 1};                           // target pixels per screen pixel
    const ViewPass* view_ = nullptr;
};

}  // namespace eng
