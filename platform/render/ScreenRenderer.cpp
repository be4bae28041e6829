/*
 * Draws the 3D world into memory and hands it on as a picture, alone or under the UI canvases. One
 * device, made at the first request, serves all calls, and SharedDevice is the single way to it.
 * If it cannot be made, the reason is kept, a warning is logged once and the pictures come without
 * the world. The state is shared and has no lock.
 */
#include "platform/render/ScreenRenderer.h"

#include <memory>
#include <optional>

#include "base/text/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/render/GpuCache.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/SceneShader.h"
#include "platform/render/WorldPass.h"

namespace Engine::Render {

namespace {

// The context with what lives in it; members go in reverse order, the context last.
struct Device {
    // The shader and the cache refer to the function table inside this context, so it must not be
    // replaced while they exist.
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<SceneShader> shader;
    std::unique_ptr<GpuCache> cache;
};

// Holds a device, a failure or neither; neither means that nothing has been tried yet.
struct DeviceState {
    std::unique_ptr<Device> device;
    // Set once making the device failed: the reason, so that it is said once and not tried
    // again.
    std::optional<std::string> failure;
    bool refused = false;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// On failure the parts already made go with the local device, and `error` has the reason from the
// step that failed.
std::unique_ptr<Device> MakeDevice(std::string& error) {
    auto device = std::make_unique<Device>();
    device->context = OffscreenContext::Create(error);
    if (!device->context) return nullptr;
    device->shader = SceneShader::Create(device->context->Gl(), error);
    if (!device->shader) return nullptr;
    device->cache = std::make_unique<GpuCache>(device->context->Gl());
    return device;
}

Device* SharedDevice() {
    DeviceState& state = State();
    if (state.device) return state.device.get();
    if (state.failure) return nullptr;
    std::string error;
    if (state.refused)
        error = "refused for this test";
    else
        state.device = MakeDevice(error);
    if (state.device) return state.device.get();
    // Stored before the warning, so that later calls return at the test above without logging
    // again.
    state.failure = error;
    Debug::LogWarning(Halvoran::Text::FormatWith(
        "The 3D world cannot be drawn ({0}): pictures of the screen show the UI canvases alone.", error));
    return nullptr;
}

// The world at the screen's size in the device's buffer; none when the buffer cannot be had.
std::optional<UI::SnapshotImage> DrawWorldWith(Device& device) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    // A refused size is not recorded as a failure: the device stays, and the next picture tries
    // again.
    if (!device.context->Bind(width, height)) return std::nullopt;
    WorldPass(device.context->Gl(), *device.shader, *device.cache).Draw(width, height);
    return device.context->Read();
}

UI::SnapshotImage BlackScreen() { return UI::CanvasSnapshot::Draw({}, Screen::Width(), Screen::Height()); }

}  // namespace

bool ScreenRenderer::IsAvailable() { return SharedDevice() != nullptr; }

std::string ScreenRenderer::Description() {
    if (Device* device = SharedDevice()) return device->context->Description();
    // SharedDevice has just set the failure or found it set, so the reason is there to add.
    return "not available: " + State().failure.value_or("");
}

UI::SnapshotImage ScreenRenderer::DrawScreen() {
    // Without a device, or when its buffer is refused, the canvases are drawn with no world behind
    // them.
    if (Device* device = SharedDevice())
        if (auto world = DrawWorldWith(*device)) return UI::CanvasSnapshot::DrawScreen(std::move(*world));
    return UI::CanvasSnapshot::DrawScreen();
}

UI::SnapshotImage ScreenRenderer::DrawWorld() {
    if (Device* device = SharedDevice())
        if (auto world = DrawWorldWith(*device)) return std::move(*world);
    return BlackScreen();
}

// Clears the device and the failure both ways, so the next request decides afresh: it is refused,
// or a new device is built with empty caches and upload counts at zero.
void ScreenRenderer::SetRefusedForTesting(bool refused) {
    DeviceState& state = State();
    state.refused = refused;
    state.device.reset();
    state.failure.reset();
}

}  // namespace Engine::Render
