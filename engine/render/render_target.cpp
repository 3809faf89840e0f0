/*
 * Owns an offscreen framebuffer whose colour can be read back as a bitmap. Create must succeed
 * before Bind, drawing and Read, and the GL context must be current throughout, the destructor
 * included. With multisampling, Read first resolves into a second framebuffer; otherwise it reads
 * the drawn one directly.
 */
#include "engine/render/render_target.hpp"

#include <algorithm>

namespace eng {

RenderTarget::~RenderTarget() { Release(); }

// GL ignores the name 0 when deleting, so this also works on a target never created, and zeroing
// the names makes a repeated call harmless.
void RenderTarget::Release() {
    const GLuint fbos[] = {drawFbo_, resolveFbo_};
    const GLuint rbs[] = {colour_, depth_, resolved_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    drawFbo_ = resolveFbo_ = colour_ = depth_ = resolved_ = 0;
}

bool RenderTarget::Create(int width, int height, int samples, std::string* error) {
    Release();
    width_ = width;
    height_ = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 where the context offers 4 gives 4; a result of 1 or less turns
    // multisampling off.
    samples = std::min(samples, static_cast<int>(maxSamples));
    multisampled_ = samples > 1;

    glGenFramebuffers(1, &drawFbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled_ ? samples : 0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth takes the same sample count as colour, since differing counts make the framebuffer
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled_ ? samples : 0, GL_DEPTH_COMPONENT24,
                                     width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && multisampled_) {
        // glReadPixels cannot read multisampled storage, hence the single-sampled copy.
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok && error) *error = "the offscreen framebuffer is incomplete";
    return ok;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void RenderTarget::BindScreen() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void RenderTarget::Finish() { glFinish(); }

Bitmap RenderTarget::Read() const {
    if (multisampled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The blit needed this framebuffer as its draw side; reading needs it on the read side.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    }
    Bitmap b(width_, height_);
    // Keeps GL from padding rows, whatever alignment was set earlier.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, b.pixels.data());
    // Forces every pixel opaque, whatever alpha the drawing left.
    for (size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;
    // Leaves the window's framebuffer bound, so call Bind again before drawing more here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return b;
}

}  // namespace eng
