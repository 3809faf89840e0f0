// The GL side of the renderer: programs, GPU copies of meshes and textures, and the submission
// of a prepared RenderFrame. Needs a current OpenGL ES 3.0 (or WebGL2) context for its whole
// life; one draw call per mesh batch, one per sprite list, one for the far people and one for
// the whole UI.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl.hpp"
#include "engine/render/library.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/ui_atlas.hpp"

namespace eng {

class GlDevice {
public:
    GlDevice() = default;
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Compiles the programs and makes the fixed buffers; false with a message on failure.
    bool Init(std::string* error = nullptr);
    /// Draws frame into the bound framebuffer (frame.width x frame.height); returns the draw
    /// calls made. Meshes and textures are uploaded on first use and again when replaced.
    int Draw(const RenderFrame& frame, const MeshLibrary& meshes, const TextureLibrary& textures,
             const UiAtlas& atlas);
    /// "GL_RENDERER (GL_VERSION)", for logs.
    static std::string Describe();

private:
    struct Program {
        GLuint id = 0;
        /// Each stage from its pieces, joined in order.
        bool Build(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
                   std::string* error);
        /// The location of a uniform named by a string literal, asked of GL once (a WebGL query
        /// is a trip into JavaScript).
        GLint Uniform(const char* name) {
            for (const auto& [known, at] : uniforms)
                if (known == name) return at;
            return uniforms.emplace_back(name, glGetUniformLocation(id, name)).second;
        }
        std::vector<std::pair<const char*, GLint>> uniforms;
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
        uint32_t revision = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint32_t revision = 0;
    };

    const GpuMesh* Mesh(const MeshLibrary& meshes, int id);
    GLuint Texture(const TextureLibrary& textures, const std::string& name);
    void UploadAtlas(const UiAtlas& atlas);
    void UploadInstances(const RenderFrame& frame);
    int DrawView(const RenderFrame& frame, const ViewPass& view, const MeshLibrary& meshes,
                 const TextureLibrary& textures);
    /// Draws the view's batches of bodies (figures) or of the rest with program.
    int DrawBatches(Program& program, const RenderFrame& frame, const ViewPass& view, bool figures,
                    const MeshLibrary& meshes, const TextureLibrary& textures);
    int DrawSprites(const ViewPass& view, const Lighting& lighting, GLintptr offset, size_t count, int mode);
    int DrawImpostors(const RenderFrame& frame, const ViewPass& view);
    /// The uniforms the shared light code reads: sun, sky, eye, fog and brightness.
    static void SetLight(Program& program, const Lighting& light, const ViewPass& view);
    int DrawUi(const RenderFrame& frame);

    Program mesh_, figure_, sprite_, impostor_, ui_;
    std::vector<GpuMesh> meshes_;
    std::vector<GpuTexture> textures_;
    GLuint instanceBuffer_ = 0, spriteBuffer_ = 0, quad_ = 0, spriteVao_ = 0;
    GLuint impostorBuffer_ = 0, impostorCorners_ = 0, impostorVao_ = 0;
    GLuint uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
    GLuint atlas_ = 0;
    uint32_t atlasRevision_ = 0;
    std::vector<InstanceData> staging_;
    std::vector<SpriteInstance> sprites_;
    std::vector<size_t> batchOffsets_;           // first instance of each batch in the instance buffer
    size_t particleOffset_ = 0, dotOffset_ = 0;  // where each list starts in the sprite buffer
};

}  // namespace eng
