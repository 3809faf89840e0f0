// The root of a UI: a screen-space overlay in pixels (or a rectangle placed in the world), with
// a scale that lets layouts authored for one resolution fit others.
//
// A root overlay canvas drives its own Transform: its centre sits at the centre of the screen
// and its scale is the scale factor, so the world position of any element below it is in
// screen pixels (origin bottom-left, y up) while sizes stay in authored units.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher orders draw above lower ones (root canvases only).
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    /// Units per pixel with a constant pixel size.
    float constantScale = 1.0f;
    /// The resolution layouts were authored for (ScaleWithScreenSize).
    Vec2 referenceResolution{1080, 1920};
    /// 0 follows the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight = 0.0f;

    /// The screen size in pixels this canvas covers: the input's screen unless set.
    Vec2 pixelSize() const;
    /// Fixes the pixel size (tests, off-screen targets); zero follows the screen again.
    void SetPixelSize(Vec2 pixels) { pixelOverride_ = pixels; }
    /// Pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas rectangle in canvas units (pixel size over scale factor).
    Vec2 size() const { return pixelSize() / scaleFactor(); }

    /// Not below another canvas.
    bool isRootCanvas() const;
    /// A root overlay canvas, which places itself on the screen.
    bool drivesTransform() const;
    /// Places a root overlay canvas on the screen.
    void Refresh();
    /// Brings every rectangle below up to date (once a frame, and by renderers before drawing).
    void RefreshLayout();
    /// Enabled graphics on active objects below, in draw order (parents before children,
    /// children in sibling order); later ones cover earlier ones. Don't keep the pointers.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    /// Enabled root overlay canvases of a scene, bottom first (by sortingOrder, ties stable).
    static std::vector<Canvas*> OverlayCanvasesInDrawOrder(Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { RefreshLayout(); }

    THRONG_FIELDS(renderMode, sortingOrder, scaleMode, constantScale, referenceResolution, matchWidthOrHeight,
                  pixelOverride_)

private:
    static void SyncBelow(GameObject* go);
    Vec2 pixelOverride_{};
};

}  // namespace eng
