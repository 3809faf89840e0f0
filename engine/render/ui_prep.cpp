/*
 * Walks the canvases and appends vertices and indices for their images and texts to one mesh, back
 * to front. Prepare stores the pixel scale and the view first, because Placement::Map reads them
 * for the points it maps. AddCanvas gives each graphic a Placement; the methods below it work in
 * the element's own units and leave projection to Map. When a point cannot be mapped, the image,
 * nine-patch or single glyph it belongs to adds nothing.
 */
#include "engine/render/ui_prep.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/io/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"

namespace eng {

namespace {
uint8_t Byte(float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); }

UiVertex Vertex(Vec2 p, float u, float v, Color c, float mode, Color o = Color::clear()) {
    return {p.x,
            p.y,
            u,
            v,
            {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
            mode,
            {Byte(o.r), Byte(o.g), Byte(o.b), Byte(o.a)}};
}
}  // namespace

void UiPrep::Prepare(Scene& scene, Vec2 targetSize, const ViewPass* mainView, UiMesh& out) {
    Vec2 screen = Input::screenSize();
    // A screen without size gets a scale of 1 instead of a division by zero; 960 target pixels for
    // 1920 screen pixels give 0.5.
    pixelScale_ = {screen.x > 0 ? targetSize.x / screen.x : 1.0f,
                   screen.y > 0 ? targetSize.y / screen.y : 1.0f};
    view_ = mainView;
    // Without a main view the world-space canvases are left out, so Map never meets a null view_.
    if (view_) {
        // Far labels first, so near ones cover them.
        std::vector<std::pair<float, Canvas*>> world;
        for (Canvas* c : scene.registry<Canvas>().items())
            if (c->renderMode == Canvas::RenderMode::WorldSpace && c->isRootCanvas())
                world.emplace_back((c->transform()->position() - view_->eye).sqrMagnitude(), c);
        std::sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [distance, c] : world) AddCanvas(*c, true, out);
    }
    for (Canvas* c : Canvas::OverlayCanvasesInDrawOrder(scene)) AddCanvas(*c, false, out);
}

bool UiPrep::Placement::Map(Vec2 local, const UiPrep& prep, Vec2& out) const {
    Vec3 p = origin + xAxis * local.x + yAxis * local.y;
    if (!world) {
        out = {p.x * prep.pixelScale_.x, p.y * prep.pixelScale_.y};
        return true;
    }
    const ViewPass& v = *prep.view_;
    // The matrix is column-major. Dividing by cw gives -1..1, which is then moved to the viewport:
    // cx / cw = 0.5 with a width of 800 gives v.x + 600.
    const float* m = v.viewProjection.m;
    float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (cw <= 1e-4f) return false;  // behind the eye
    out = {v.x + (cx / cw + 1.0f) * 0.5f * v.width, v.y + (cy / cw + 1.0f) * 0.5f * v.height};
    return true;
}

void UiPrep::AddCanvas(Canvas& canvas, bool world, UiMesh& out) {
    canvas.RefreshLayout();
    for (Graphic* g : canvas.GraphicsInDrawOrder()) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Color color = g->color;
        color.a = g->EffectiveAlpha();
        if (color.a <= 0.0f) continue;
        // The rectangle's corner and axes in world space: one unit of the element along x and y.
        const Rect r = rt->rect();
        const Transform* t = rt->transform();
        Placement at;
        at.world = world;
        at.origin = t->TransformPoint({r.x, r.y, 0});
        // The axes are differences of transformed points, so they carry the element's rotation and
        // scale, and Map needs no Transform.
        at.xAxis = t->TransformPoint({r.x + 1, r.y, 0}) - at.origin;
        at.yAxis = t->TransformPoint({r.x, r.y + 1, 0}) - at.origin;
        if (auto* image = dynamic_cast<Image*>(g))
            AddImage(*image, at, r.size(), color, out);
        else if (auto* text = dynamic_cast<Text*>(g))
            AddText(*text, at, color, out);
    }
}

void UiPrep::AddImage(const Image& image, const Placement& at, Vec2 size, Color color, UiMesh& out) {
    const Sprite* sprite = image.sprite.empty() ? nullptr : atlas_.sprite(image.sprite);
    if (!image.sprite.empty() && !sprite && unknownSprites_.insert(image.sprite).second)
        Log::Warning("render: no sprite named \"" + image.sprite + "\"; its images draw plain");
    if (sprite && sprite->border > 0 && image.type == Image::Type::Simple) {
        AddSliced(*sprite, at, size, color, out);
        return;
    }
    // The points are fractions of the element's size, used for both position and texture.
    std::vector<Vec2> shape = image.VisibleShape();
    if (shape.size() < 3) return;
    if (sprite && sprite->border > 0 && image.fillMethod != Image::FillMethod::Radial360) {
        // A bar filled in a straight line keeps its sprite's corners: the filled part is sliced
        // as a shorter image would be, rather than the whole picture squashed into it.
        Vec2 lo = shape[0], hi = shape[0];
        for (Vec2 p : shape) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // A bar 200 wide, filled to a quarter from the left, has lo.x 0 and hi.x 0.25, so it is
        // sliced as an image 50 wide. With a border of 12 the corners stay 12 and the middle gets
        // 26. Only the origin moves; the axes stay.
        Placement part = at;
        part.origin = at.origin + at.xAxis * (lo.x * size.x) + at.yAxis * (lo.y * size.y);
        AddSliced(*sprite, part, {(hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y}, color, out);
        return;
    }
    const UvRect uv = sprite ? sprite->uv : atlas_.white();
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : shape) {
        Vec2 px;
        if (!at.Map({p.x * size.x, p.y * size.y}, *this, px)) {
            // No indices refer to these vertices yet, so dropping them leaves the mesh as it was.
            out.vertices.resize(base);
            return;
        }
        out.vertices.push_back(
            Vertex(px, Mathf::Lerp(uv.u0, uv.u1, p.x), Mathf::Lerp(uv.v0, uv.v1, p.y), color, 0));
    }
    // A fan around the first point: four points give (0, 1, 2) and (0, 2, 3). It needs a shape
    // that can be seen whole from that point, such as a convex one.
    for (uint32_t i = 1; i + 1 < shape.size(); ++i)
        out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
}

void UiPrep::AddSliced(const Sprite& sprite, const Placement& at, Vec2 size, Color color, UiMesh& out) const {
    // Nine patches: a 4 x 4 grid whose outer rows and columns are the border, one texel to one
    // unit of the element (never more than half the element, so small ones stay whole).
    const float bx = std::min(sprite.border, size.x * 0.5f), by = std::min(sprite.border, size.y * 0.5f);
    const float bu = sprite.border / UiAtlas::kSize;
    const UvRect& uv = sprite.uv;
    // An element 16 wide with a border of 12 gets bx = 8: the columns fall at 0, 8, 8 and 16, and
    // the middle has no width. The texture columns still span the full border, which is squeezed
    // to fit.
    const float xs[4] = {0, bx, size.x - bx, size.x}, ys[4] = {0, by, size.y - by, size.y};
    const float us[4] = {uv.u0, uv.u0 + bu, uv.u1 - bu, uv.u1},
                vs[4] = {uv.v0, uv.v0 + bu, uv.v1 - bu, uv.v1};
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vec2 px;
            if (!at.Map({xs[i], ys[j]}, *this, px)) {
                out.vertices.resize(base);
                return;
            }
            out.vertices.push_back(Vertex(px, us[i], vs[j], color, 0));
        }
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            // In the grid of four per row, a + 1 is the next vertex along x and a + 4 the next
            // along y.
            uint32_t a = base + j * 4 + i;
            out.indices.insert(out.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
}

void UiPrep::AddText(const Text& text, const Placement& at, Color color, UiMesh& out) const {
    if (text.text.empty()) return;
    TextLayout layout = text.Layout(atlas_);
    const float size = layout.fontSize;
    // The outline fades with the text; the field's margin bounds how far it can reach.
    const float reach = std::clamp(text.outlineWidth * atlas_.fieldPerEm(), 0.0f, 0.45f);
    // A width of 0.05 em and a field of 4 per em give a reach of 0.2; the cap of 0.45 keeps it
    // below the edge value of 0.5.
    Color outline = text.outlineColor;
    outline.a = reach > 0 ? outline.a * color.a : 0.0f;
    for (const TextLine& line : layout.lines) {
        // y points up, so the baseline lies below the line's top: top 100, ascent 0.8 and size 20
        // give 84.
        float pen = line.x, baseline = line.top - atlas_.ascent() * size;
        for (size_t i = 0; i < line.text.size();) {
            char32_t cp = Utf8::Next(line.text, i);
            const Glyph& g = atlas_.glyph(cp);
            if (g.visible)
                AddQuad(at, {pen + g.x0 * size, baseline + g.y0 * size},
                        {pen + g.x1 * size, baseline + g.y1 * size}, g.uv, color, outline, 1 + reach, out);
            // Blanks draw nothing but still move the pen.
            pen += atlas_.Advance(cp, size);
        }
    }
}

void UiPrep::AddQuad(const Placement& at, Vec2 lo, Vec2 hi, const UvRect& uv, Color color, Color outline,
                     float mode, UiMesh& out) const {
    Vec2 a, b, c, d;
    // All four corners are mapped before anything is appended, so a failure leaves nothing to
    // undo.
    if (!at.Map(lo, *this, a) || !at.Map({hi.x, lo.y}, *this, b) || !at.Map(hi, *this, c) ||
        !at.Map({lo.x, hi.y}, *this, d))
        return;
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(Vertex(a, uv.u0, uv.v0, color, mode, outline));
    out.vertices.push_back(Vertex(b, uv.u1, uv.v0, color, mode, outline));
    out.vertices.push_back(Vertex(c, uv.u1, uv.v1, color, mode, outline));
    out.vertices.push_back(Vertex(d, uv.u0, uv.v1, color, mode, outline));
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace eng
