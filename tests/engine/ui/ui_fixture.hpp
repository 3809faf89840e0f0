// A scene with one overlay canvas on a 1080 x 1920 screen, and a helper to add elements.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::test {

struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 size{100, 100}, position{};
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>(); }

    RectTransform* canvasRect() const { return canvas->GetComponent<RectTransform>(); }

    /// A new element under parent (the canvas when null).
    RectTransform* Element(const std::string& name, const Layout& l = {}, RectTransform* parent = nullptr) {
        Transform* p = parent ? parent->transform() : canvas->transform();
        auto* r = scene.CreateObject(name, p)->AddComponent<RectTransform>();
        r->SetAnchors(l.anchorMin, l.anchorMax);
        r->SetPivot(l.pivot);
        r->SetSizeDelta(l.size);
        r->SetAnchoredPosition(l.position);
        return r;
    }

    /// One frame with the pointer held (or not) at p.
    void Frame(bool held, Vec2 p) {
        Input::BeginFrame(held, p);
        scene.Frame(1.0f / 60.0f);
    }

    ServicesScope services{{.screen = {1080, 1920}}};
    Scene scene;
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-3f);
    EXPECT_NEAR(r.yMin(), y0, 1e-3f);
    EXPECT_NEAR(r.xMax(), x1, 1e-3f);
    EXPECT_NEAR(r.yMax(), y1, 1e-3f);
}

}  // namespace eng::test
