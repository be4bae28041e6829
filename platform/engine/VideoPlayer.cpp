/*
 * Simulates video playback as a timer. Starting a clip looks its length up by address in a table
 * shared by all players and guarded by a mutex; Update then adds unscaled frame time until that
 * length is reached, counts the end, wraps or stops, and raises the event. Setters and Play and
 * Stop log themselves before they act, so calls that have no effect are recorded too.
 */
#include "platform/engine/VideoPlayer.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/engine/Time.h"

namespace Engine {

namespace VideoPlayerScript {

struct ClipLengths {
    std::mutex mutex;
    std::map<std::string, float, std::less<>> byUrl;
};

ClipLengths& VideoClipLengths() {
    static ClipLengths lengths;
    return lengths;
}

const char* VideoFlagText(bool value) { return value ? "true" : "false"; }

}  // namespace VideoPlayerScript

using namespace VideoPlayerScript;

void VideoPlayer::SetClipLength(const std::string& url, float seconds) {
    auto& lengths = VideoClipLengths();
    std::lock_guard lock(lengths.mutex);
    lengths.byUrl[url] = seconds;
}

void VideoPlayer::ResetClipLengths() {
    auto& lengths = VideoClipLengths();
    std::lock_guard lock(lengths.mutex);
    lengths.byUrl.clear();
}

float VideoPlayer::ClipLength(const std::string& url) {
    auto& lengths = VideoClipLengths();
    std::lock_guard lock(lengths.mutex);
    const auto found = lengths.byUrl.find(url);
    return found != lengths.byUrl.end() ? found->second : DefaultClipLengthSeconds;
}

void VideoPlayer::SetSource(VideoSource source) {
    calls_.push_back("SetSource(" + std::to_string(static_cast<int>(source)) + ")");
    source_ = source;
}

void VideoPlayer::SetUrl(std::string url) {
    calls_.push_back("SetUrl(" + url + ")");
    url_ = std::move(url);
    // Restarts even a clip that is already playing, unlike Play, which leaves a running clip
    // alone.
    if (playOnAwake_ && IsActiveAndEnabled() && !url_.empty()) StartFromBeginning();
}

void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
    calls_.push_back("SetRenderMode(" + std::to_string(static_cast<int>(mode)) + ")");
    renderMode_ = mode;
}

void VideoPlayer::SetTargetTexture(Ref<RenderTexture> texture) {
    calls_.push_back("SetTargetTexture(" + (texture ? texture->Name() : std::string("null")) + ")");
    targetTexture_ = std::move(texture);
}

void VideoPlayer::SetAudioOutputMode(VideoAudioOutputMode mode) {
    calls_.push_back("SetAudioOutputMode(" + std::to_string(static_cast<int>(mode)) + ")");
    audioOutputMode_ = mode;
}

void VideoPlayer::SetIsLooping(bool looping) {
    calls_.push_back(std::string("SetIsLooping(") + VideoFlagText(looping) + ")");
    looping_ = looping;
}

void VideoPlayer::SetPlayOnAwake(bool value) {
    calls_.push_back(std::string("SetPlayOnAwake(") + VideoFlagText(value) + ")");
    playOnAwake_ = value;
}

void VideoPlayer::Play() {
    calls_.push_back("Play()");
    if (url_.empty() || !IsActiveAndEnabled()) return;
    if (!playing_) StartFromBeginning();
}

void VideoPlayer::Stop() {
    calls_.push_back("Stop()");
    playing_ = false;
    time_ = 0.0;
}

void VideoPlayer::OnEnable() {
    // Covers an address that was set while the component was disabled, when SetUrl could not start
    // it.
    if (playOnAwake_ && !url_.empty() && !playing_) StartFromBeginning();
}

// Disabling rewinds as well, so there is no resuming: enabling again starts from the beginning,
// and only with playOnAwake_ set.
void VideoPlayer::OnDisable() {
    playing_ = false;
    time_ = 0.0;
}

void VideoPlayer::StartFromBeginning() {
    // The length is taken when the clip starts, as a real player learns it on preparing.
    length_ = std::max(0.0f, ClipLength(url_));
    // A later SetClipLength does not touch this pass, nor further loops of it, because looping
    // does not come back through here.
    time_ = 0.0;
    playing_ = true;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    // The class needs its namespace here, as the member function Time hides its name.
    time_ += Engine::Time::UnscaledDeltaTime();
    if (time_ < length_) return;
    ++loopPoints_;
    if (looping_) {
        // Keeps the overshoot so that loops do not drift: with a length of 2 and a time of 5, two
        // whole passes are dropped and 1 is left, though the frame counts as a single loop point.
        // A zero length ends once per frame, and the test avoids dividing by it.
        time_ = length_ > 0.0 ? time_ - length_ * static_cast<int>(time_ / length_) : 0.0;
    } else {
        playing_ = false;
        time_ = length_;
    }
    // Last: a handler may stop, restart or destroy the player.
    loopPointReached_.Invoke(*this);
}

}  // namespace Engine
