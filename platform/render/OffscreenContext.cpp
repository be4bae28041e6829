/*
 * Makes an OSMesa context, loads its OpenGL functions and gives it a block of memory to draw into.
 * Create does this in a fixed order: context, first Bind, function table, description, since each
 * step needs the one before. Bind then sets the size, and Read copies out what was drawn at that
 * size. The context writes straight into buffer_, so the buffer may be resized only together with
 * a new OSMesaMakeCurrent.
 */
#include "platform/render/OffscreenContext.h"

#include <algorithm>
#include <cstring>

#include <GL/osmesa.h>

namespace Engine::Render {

// Defined here so that the header needs nothing from OSMesa.
struct OffscreenContext::Handle {
    OSMesaContext context = nullptr;
};

namespace {

OSMesaContext MakeCoreContext(int major, int minor) {
    // Pairs of a name and its value, ended by a single 0. No stencil or accumulation buffer is
    // asked for.
    const int attributes[] = {OSMESA_FORMAT,
                              OSMESA_RGBA,
                              OSMESA_DEPTH_BITS,
                              24,
                              OSMESA_STENCIL_BITS,
                              0,
                              OSMESA_ACCUM_BITS,
                              0,
                              OSMESA_PROFILE,
                              OSMESA_CORE_PROFILE,
                              OSMESA_CONTEXT_MAJOR_VERSION,
                              major,
                              OSMESA_CONTEXT_MINOR_VERSION,
                              minor,
                              0};
    return OSMesaCreateContextAttribs(attributes, nullptr);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    OSMesaContext context = MakeCoreContext(4, 5);
    if (!context) context = MakeCoreContext(3, 3);
    if (!context) {
        error = "OSMesa gives no OpenGL 3.3 core context";
        return nullptr;
    }
    // Owned from here on, so that each failure below destroys the context on its way out. The
    // constructor is private, which make_unique could not reach.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->handle_ = std::make_unique<Handle>();
    made->handle_->context = context;
    // The entry points are only handed out for a current context: bind a pixel to start with.
    if (!made->Bind(1, 1)) {
        error = "OSMesa cannot make its context current";
        return nullptr;
    }
    std::string missing;
    const auto lookup = [](const char* name) { return reinterpret_cast<GlFunctions::Proc>(OSMesaGetProcAddress(name)); };
    if (!made->gl_.Load(lookup, missing)) {
        error = "the OpenGL driver lacks " + missing;
        return nullptr;
    }
    const auto text = [&](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(made->gl_.GetString(name));
        return std::string(value ? value : "?");
    };
    made->description_ = text(GL_VERSION) + " / " + text(GL_RENDERER);
    return made;
}

OffscreenContext::~OffscreenContext() {
    if (handle_ && handle_->context) OSMesaDestroyContext(handle_->context);
}

bool OffscreenContext::Bind(int width, int height) {
    // A size of 0 or less becomes 1, so Width and Height can differ from what was asked.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The same size keeps the old pixels, so the drawing has to clear them; a new size starts from
    // zeros.
    if (width == width_ && height == height_ && OSMesaGetCurrentContext() == handle_->context) return true;
    buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!OSMesaMakeCurrent(handle_->context, buffer_.data(), GL_UNSIGNED_BYTE, width, height)) {
        // No request can match 0 after the clamping above, so the next Bind tries again instead of
        // taking the shortcut.
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

UI::SnapshotImage OffscreenContext::Read() {
    // Finish acts on the current context, so this one must be current, as Bind leaves it.
    gl_.Finish();
    UI::SnapshotImage image{width_, height_, std::vector<std::uint8_t>(buffer_.size())};
    // OSMesa keeps the bottom row first, as OpenGL counts rows; the picture starts at the top.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* from = buffer_.data() + static_cast<std::size_t>(height_ - 1 - row) * rowBytes;
        std::uint8_t* to = image.pixels.data() + static_cast<std::size_t>(row) * rowBytes;
        std::memcpy(to, from, rowBytes);
        // What was blended in leaves its own alpha behind; a screen shows none of it.
        for (std::size_t alpha = 3; alpha < rowBytes; alpha += 4) to[alpha] = 255;
    }
    return image;
}

}  // namespace Engine::Render
