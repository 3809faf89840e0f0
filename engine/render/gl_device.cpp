/*
 * Draws a prepared frame through OpenGL ES 3.0. Init builds five programs and the fixed vertex
 * arrays; after that Draw uploads the frame's instances once, renders each view into its own
 * rectangle and lays the UI over the whole target. Meshes, textures and the UI atlas are uploaded
 * on first use and again when their revision changes. The methods share GL's global state, so the
 * order of binds, depth writes and scissoring matters, and a GL context must be current for every
 * call, the destructor included.
 */
#include "engine/render/gl_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.hpp"
#include "engine/render/shaders.hpp"

namespace eng {

namespace {
// Attribute strides and offsets are written against these sizes. A field added to one of the
// structs stops the build here until the matching pointers are revised.
static_assert(sizeof(MeshVertex) == 48, "the mesh vertex layout below assumes 48 bytes");
static_assert(sizeof(InstanceData) == 80, "the instance layout below assumes 80 bytes");
static_assert(sizeof(SpriteInstance) == 32, "the sprite layout below assumes 32 bytes");
static_assert(sizeof(ImpostorInstance) == 96, "the impostor layout below assumes 96 bytes");
static_assert(sizeof(UiVertex) == 28, "the UI vertex layout below assumes 28 bytes");

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* At(size_t offset) { return reinterpret_cast<const void*>(offset); }

// Returns 0 on failure, with the driver's log in error. GL joins the pieces in order into one
// source, so shared declarations have to come before the code that uses them; the null length
// array means each piece ends at its terminator.
GLuint Compile(GLenum kind, std::initializer_list<const char*> pieces, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, static_cast<GLsizei>(pieces.size()), pieces.begin(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void SetVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }

/// World units one pixel of the view covers on the ground (about: at the eye's height above it).
float WorldPerPixel(const ViewPass& view, float ground) {
    // p11 is the projection's vertical scale, so 2 / p11 is the visible height at distance 1, or
    // the whole height for an orthographic view. With p11 = 1, an eye 20 above the ground and 200
    // pixels, one pixel covers 2 * 20 / 200 = 0.2 units.
    const float p11 = view.projection.at(1, 1);
    if (p11 == 0 || view.height <= 0) return 0;
    // The last diagonal element is 1 in an orthographic projection and 0 in a perspective one.
    const bool orthographic = view.projection.at(3, 3) == 1.0f;
    // The floor of 1 keeps the result positive when the eye is at or below ground level.
    const float distance = orthographic ? 1.0f : std::max(view.eye.y - ground, 1.0f);
    return 2.0f * distance / (p11 * static_cast<float>(view.height));
}
void SetColor(GLint at, Color c) { glUniform3f(at, c.r, c.g, c.b); }

/// Makes a vertex array of four 2D corners in attribute 0, for instanced squares, and leaves
/// it bound for their per-instance attributes.
void BindCornerArray(const float (&corners)[8], GLuint& buffer, GLuint& vao) {
    glGenBuffers(1, &buffer);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // glVertexAttribPointer records whichever buffer is bound at the time, so the bind has to come
    // before it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

/// Points the per-instance attributes 5-9 of the bound VAO at the instance buffer from first.
void PointInstances(GLuint buffer, size_t first) {
    // ES 3.0 has no draw call that takes a first instance, so a batch is selected by moving the
    // attribute offsets. A batch that starts at instance 100 begins at byte 100 * 80 = 8000.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t base = first * sizeof(InstanceData);
    for (int i = 0; i < 3; ++i)
        glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), At(base + 16 * i));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          At(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          At(base + offsetof(InstanceData, pose)));
}

/// Grows buffer to hold bytes and fills it, orphaning last frame's storage.
void Stream(GLenum target, GLuint buffer, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // Allocating with no data gives the buffer fresh storage, so the driver needn't wait for draws
    // that still read the old contents. For index buffers the bind above also changes the bound
    // vertex array, so the right one must be bound before the call.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

bool GlDevice::Program::Build(std::initializer_list<const char*> vertex,
                              std::initializer_list<const char*> fragment, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are merely marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        if (error) *error = std::string("program link: ") + log;
        // The id stays set after a failed link; the device's destructor deletes it.
        return false;
    }
    return true;
}

std::string GlDevice::Describe() {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString can return null, for example without a current context, and a std::string
        // can't be built from that.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " (" + str(GL_VERSION) + ")";
}

bool GlDevice::Init(std::string* error) {
    using namespace shaders;
    // Stops at the first program that fails, so error describes that one.
    if (!mesh_.Build({kMeshInputs, kLight, kMeshVertex}, {kFragmentStart, kLight, kMeshFragment}, error) ||
        !figure_.Build({kMeshInputs, kLight, kFigureVertex}, {kFragmentStart, kFigureFragment}, error) ||
        !sprite_.Build({kSpriteVertex}, {kSpriteFragment}, error) ||
        !impostor_.Build({kImpostorVertex}, {kFragmentStart, kLight, kImpostorFragment}, error) ||
        !ui_.Build({kUiVertex}, {kUiFragment}, error))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &spriteBuffer_);

    // Corners run around the square, as the triangle fan in DrawSprites needs.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    BindCornerArray(corners, quad_, spriteVao_);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // A divisor of 1 advances the attribute once per instance instead of once per corner. The
    // pointers themselves are set in DrawSprites, because shadows, particles and dots start at
    // different places in the buffer.
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    // One square, from the ground before the feet to over the head.
    const float impostorCorners[] = {-1, 0, 1, 0, -1, 1, 1, 1};
    // These corners zigzag, as the triangle strip in DrawImpostors needs; the fan's order would
    // leave part of the square uncovered.
    BindCornerArray(impostorCorners, impostorCorners_, impostorVao_);
    glGenBuffers(1, &impostorBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, impostorBuffer_);
    // Six vectors of 16 bytes make up the 96-byte instance. Impostors are drawn from the start of
    // their buffer, so these pointers are set once and stay valid when the buffer is refilled.
    for (GLuint a = 1; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ImpostorInstance), At(16 * (a - 1)));
    }

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertices_);
    glGenBuffers(1, &uiIndices_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    // The index buffer binding is part of the vertex array, so this has to happen while uiVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), At(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), At(offsetof(UiVertex, mode)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), At(offsetof(UiVertex, outline)));
    // Unbound so that a later index buffer bind can't replace the one stored in the UI's vertex
    // array.
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    // GL holds an error until it is asked for, so one check here covers the setup above, and would
    // also report an error left over from before Init.
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up the renderer";
        return false;
    }
    return true;
}

GlDevice::~GlDevice() {
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& t : textures_) glDeleteTextures(1, &t.id);
    const GLuint buffers[] = {instanceBuffer_,  spriteBuffer_, quad_,     impostorBuffer_,
                              impostorCorners_, uiVertices_,   uiIndices_};
    // The count must match the number of entries in buffers.
    glDeleteBuffers(7, buffers);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &impostorVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteTextures(1, &atlas_);
    glDeleteProgram(mesh_.id);
    glDeleteProgram(figure_.id);
    glDeleteProgram(sprite_.id);
    glDeleteProgram(impostor_.id);
    glDeleteProgram(ui_.id);
}

// Returns the GPU copy of a mesh, uploading it when its revision is new, or null for an id outside
// the library. The pointer goes into meshes_, so a later call that grows the vector can invalidate
// it; use it before asking for another mesh.
const GlDevice::GpuMesh* GlDevice::Mesh(const MeshLibrary& meshes, int id) {
    if (id < 0 || id >= meshes.size()) return nullptr;
    if (meshes_.size() < static_cast<size_t>(meshes.size()))
        meshes_.resize(static_cast<size_t>(meshes.size()));
    GpuMesh& g = meshes_[static_cast<size_t>(id)];
    if (g.revision == meshes.Revision(id)) return &g;
    const MeshData& data = meshes.Get(id);
    // GL names are made once; a later revision refills the same buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
    }
    // Bound before the index buffer below, so that this vertex array records it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(MeshVertex, tint)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(MeshVertex, u)));
    // Enabled here without a source. PointInstances has to set their pointers before each draw,
    // since batches start at different offsets.
    for (GLuint a = 5; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(data.indices.size());
    g.revision = meshes.Revision(id);
    return &g;
}

// Returns 0 for a name the library doesn't know, which DrawBatches takes as untextured. An upload
// leaves the texture bound on the active unit, so the caller binds what it needs afterwards.
GLuint GlDevice::Texture(const TextureLibrary& textures, const std::string& name) {
    int id = textures.Find(name);
    if (id == TextureLibrary::kNone) return 0;
    if (textures_.size() < static_cast<size_t>(textures.size()))
        textures_.resize(static_cast<size_t>(textures.size()));
    GpuTexture& t = textures_[static_cast<size_t>(id)];
    if (t.revision == textures.Revision(id)) return t.id;
    const Bitmap& b = textures.Get(id);
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Four bytes per pixel keep each row a multiple of 4, which fits GL's default unpack alignment
    // at any width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 b.pixels.data());
    // Built from the level just uploaded, so it has to be repeated with each new revision or
    // distant surfaces would show the old picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t.revision = textures.Revision(id);
    return t.id;
}

void GlDevice::UploadAtlas(const UiAtlas& atlas) {
    if (atlasRevision_ == atlas.revision()) return;
    const Bitmap& b = atlas.bitmap();
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 b.pixels.data());
    // The atlas has no mipmaps. GL's default minifying filter expects them and would treat the
    // texture as incomplete, so a plain linear filter is required.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasRevision_ = atlas.revision();
}

void GlDevice::UploadInstances(const RenderFrame& frame) {
    // Every view draws the same instances: one upload per frame serves them all.
    staging_.clear();
    batchOffsets_.clear();
    for (const DrawBatch& b : frame.meshes.batches()) {
        // Empty batches get an entry too, so index i here matches index i in batches(). Batches of
        // 3, 0 and 5 instances start at 0, 3 and 3.
        batchOffsets_.push_back(staging_.size());
        staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    }
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, staging_.data(), staging_.size() * sizeof(InstanceData));
    // Shadows, particles and dots share one buffer, one after the other.
    sprites_.clear();
    sprites_.insert(sprites_.end(), frame.shadows.begin(), frame.shadows.end());
    // Offsets count sprites, not bytes. With 10 shadows and 4 particles, particles start at 10 and
    // dots at 14.
    particleOffset_ = sprites_.size();
    sprites_.insert(sprites_.end(), frame.particles.begin(), frame.particles.end());
    dotOffset_ = sprites_.size();
    sprites_.insert(sprites_.end(), frame.dots.begin(), frame.dots.end());
    Stream(GL_ARRAY_BUFFER, spriteBuffer_, sprites_.data(), sprites_.size() * sizeof(SpriteInstance));
    Stream(GL_ARRAY_BUFFER, impostorBuffer_, frame.impostors.data(),
           frame.impostors.size() * sizeof(ImpostorInstance));
}

// Returns the number of draw calls issued. Instances must be uploaded before the first view, which
// reads the offsets found there, and the UI comes last so that it covers the views.
int GlDevice::Draw(const RenderFrame& frame, const MeshLibrary& meshes, const TextureLibrary& textures,
                   const UiAtlas& atlas) {
    int calls = 0;
    // glClear obeys the scissor rectangle and the depth mask, so both are opened up first;
    // otherwise parts of the target or its depth could keep the previous frame's values.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UploadInstances(frame);
    for (const ViewPass& view : frame.views) calls += DrawView(frame, view, meshes, textures);
    UploadAtlas(atlas);
    calls += DrawUi(frame);
    glBindVertexArray(0);
    return calls;
}

int GlDevice::DrawView(const RenderFrame& frame, const ViewPass& view, const MeshLibrary& meshes,
                       const TextureLibrary& textures) {
    int calls = 0;
    const Lighting& light = frame.lighting;
    glViewport(view.x, view.y, view.width, view.height);
    // The viewport doesn't limit glClear but the scissor does, so a view clears its own rectangle
    // and leaves its neighbours alone.
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Mesh triangles wind clockwise on screen when seen from outside (the view flips z).
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Opaque meshes go first with depth writes on, so that the blended passes below are hidden
    // behind them where they should be.
    calls += DrawBatches(mesh_, frame, view, false, meshes, textures);
    if (!view.mapStyle) calls += DrawBatches(figure_, frame, view, true, meshes, textures);  // a map has dots
    glDisable(GL_CULL_FACE);

    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the target's alpha is kept at the 1 written by the
    // clear, so the finished picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (!view.mapStyle) calls += DrawImpostors(frame, view);
    // Shadows and particles are still tested against depth but no longer write it, so one
    // transparent sprite can't cut out another behind it.
    glDepthMask(GL_FALSE);
    if (view.mapStyle) {
        // On a map the dots show even where scenery stands above them.
        glDisable(GL_DEPTH_TEST);
        calls += DrawSprites(view, light, static_cast<GLintptr>(dotOffset_), frame.dots.size(), 2);
    } else {
        calls += DrawSprites(view, light, 0, frame.shadows.size(), 0);
        calls += DrawSprites(view, light, static_cast<GLintptr>(particleOffset_), frame.particles.size(), 1);
    }
    glDepthMask(GL_TRUE);
    // DrawUi sets its own viewport but not the scissor; left on, it would clip the UI to the last
    // view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

// Uniforms go to the program in use, so program must have been made current before this call.
void GlDevice::SetLight(Program& program, const Lighting& light, const ViewPass& view) {
    SetVec3(program.Uniform("uLightDirection"), light.lightDirection.normalized());
    SetColor(program.Uniform("uLightColor"), light.lightColor);
    SetColor(program.Uniform("uSkyAmbient"), light.skyAmbient);
    SetColor(program.Uniform("uGroundAmbient"), light.groundAmbient);
    SetVec3(program.Uniform("uEye"), view.eye);
    glUniform2f(program.Uniform("uFog"), light.fogStart, light.fogEnd);
    // Fog takes the view's clear colour, so distant things fade into the background.
    SetColor(program.Uniform("uFogColor"), view.clearColor);
    // A minimap dims its scenery so the crowds' dots stand out.
    glUniform1f(program.Uniform("uBrightness"), view.mapStyle ? 0.7f : 1.0f);
}

// Called once per program over the same batch list: with figures set it draws untextured figure
// batches, otherwise the rest. Returns the draw calls made.
int GlDevice::DrawBatches(Program& program, const RenderFrame& frame, const ViewPass& view, bool figures,
                          const MeshLibrary& meshes, const TextureLibrary& textures) {
    const Lighting& light = frame.lighting;
    glUseProgram(program.id);
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    SetLight(program, light, view);
    if (!figures) {
        glUniform1i(program.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
    }
    // The figure program takes no texture, so the location is looked up for the mesh program
    // alone.
    const GLint textured = figures ? -1 : program.Uniform("uTextured");
    int calls = 0;
    const auto& batches = frame.meshes.batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        // A figure batch without a texture gives true in the last test below and so belongs to the
        // figures pass; a textured figure or plain scenery gives false and belongs to the other.
        // No batch is drawn twice in a view, and a map skips figures in both cases.
        const DrawBatch& b = batches[i];
        // Textured bodies keep the per-pixel program, which samples the texture.
        if (b.instances.empty() || (view.mapStyle && b.figure) ||
            (b.figure && b.material.texture.empty()) != figures)
            continue;
        // May upload and then leaves no vertex array bound, so it has to run before the bind
        // below.
        const GpuMesh* g = Mesh(meshes, b.mesh);
        if (!g || g->count == 0) continue;
        if (!figures) {
            GLuint tex = b.material.texture.empty() ? 0 : Texture(textures, b.material.texture);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1f(textured, tex ? 1.0f : 0.0f);
        }
        glBindVertexArray(g->vao);
        PointInstances(instanceBuffer_, batchOffsets_[i]);
        glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++calls;
    }
    return calls;
}

// Draws count sprites beginning at sprite first of the shared buffer. Mode 0 is for shadows, 1 for
// particles and 2 for dots.
int GlDevice::DrawSprites(const ViewPass& view, const Lighting& light, GLintptr first, size_t count,
                          int mode) {
    if (count == 0) return 0;
    glUseProgram(sprite_.id);
    glUniformMatrix4fv(sprite_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    glUniform1i(sprite_.Uniform("uMode"), mode);
    SetVec3(sprite_.Uniform("uRight"), view.right);
    SetVec3(sprite_.Uniform("uUp"), view.up);
    // Dots are drawn larger than the bodies, and never under a few pixels, so a crowd reads as
    // a patch of its colour however far the map looks.
    glUniform1f(sprite_.Uniform("uRadiusScale"), mode == 2 ? 2.2f : 1.0f);
    glUniform1f(sprite_.Uniform("uMinRadius"),
                mode == 2 ? 3.0f * WorldPerPixel(view, light.groundHeight) : 0.0f);
    glUniform1f(sprite_.Uniform("uShadowStrength"), light.shadowStrength);
    SetVec3(sprite_.Uniform("uEye"), view.eye);
    glUniform2f(sprite_.Uniform("uFog"), light.fogStart, light.fogEnd);
    SetColor(sprite_.Uniform("uFogColor"), view.clearColor);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    // Turns the sprite index into bytes: particles that start at sprite 10 begin at byte 320.
    const size_t base = static_cast<size_t>(first) * sizeof(SpriteInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), At(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                          At(base + offsetof(SpriteInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
    return 1;
}

int GlDevice::DrawImpostors(const RenderFrame& frame, const ViewPass& view) {
    if (frame.impostors.empty()) return 0;
    const Lighting& light = frame.lighting;
    glUseProgram(impostor_.id);
    glUniformMatrix4fv(impostor_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
    // Every figure stands square to the view's level axes: looking straight down, its up.
    const Vec3 look{-view.view.at(2, 0), -view.view.at(2, 1), -view.view.at(2, 2)};
    const float level = std::sqrt(look.x * look.x + look.z * look.z);
    // Looking almost straight down, the level part of look is too short to give a steady
    // direction, so the view's up vector, flattened to the ground, takes its place. If that is
    // zero as well, the next line falls back to -z.
    const Vec3 away = level > 1e-3f ? Vec3{look.x, 0, look.z} : Vec3{view.up.x, 0, view.up.z};
    const Vec3 toward = away.magnitude() > 0 ? -away.normalized() : Vec3{0, 0, -1};
    SetVec3(impostor_.Uniform("uToward"), toward);
    // A quarter turn of uToward in the ground plane: toward (0, 0, -1) gives right (1, 0, 0).
    SetVec3(impostor_.Uniform("uRight"), Vec3{-toward.z, 0, toward.x});
    glUniform1f(impostor_.Uniform("uGround"), light.groundHeight + Lighting::kShadowLift);
    // A step away from the eye rises on screen as far as tan(pitch) steps up do.
    glUniform1f(impostor_.Uniform("uRise"), std::min(2.0f, -look.y / std::max(level, 1e-3f)));
    glUniform1f(impostor_.Uniform("uShadowStrength"), light.shadowStrength);
    SetLight(impostor_, light, view);
    glBindVertexArray(impostorVao_);
    // Needs no attribute setup: Init pointed the vertex array at the start of the impostor buffer.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.impostors.size()));
    return 1;
}

int GlDevice::DrawUi(const RenderFrame& frame) {
    const UiMesh& ui = frame.ui;
    if (ui.indices.empty()) return 0;
    // The last view left the viewport at its own rectangle, while the UI is laid out over the full
    // target.
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(ui_.id);
    glUniform2f(ui_.Uniform("uTargetSize"), static_cast<float>(frame.width),
                static_cast<float>(frame.height));
    glUniform1i(ui_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Must precede the index upload: Stream binds the index buffer, and that binding lands in
    // whichever vertex array is current.
    glBindVertexArray(uiVao_);
    Stream(GL_ARRAY_BUFFER, uiVertices_, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, uiIndices_, ui.indices.data(), ui.indices.size() * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ui.indices.size()), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace eng
