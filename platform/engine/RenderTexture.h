#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A texture that something draws into (a camera, a video player). There is no GPU behind it:
// what game code needs is the size and who writes to it. An asset like Texture2D, kept until
// destroyed. Main thread only.
class RenderTexture final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    RenderTexture(CreationKey, int width, int height, std::string name)
        : Object(std::move(name)), width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

    // Negative sizes count as 0.
    static Ref<RenderTexture> Create(int width, int height, std::string name = {}) {
        return KeepAsset(std::make_shared<RenderTexture>(CreationKey{}, width, height, std::move(name)));
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace Engine
