#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"

namespace Engine {

enum class VideoSource : std::int32_t { VideoClip = 0, Url = 1 };
enum class VideoRenderMode : std::int32_t {
    CameraFarPlane = 0,
    CameraNearPlane = 1,
    RenderTexture = 2,
    MaterialOverride = 3,
    ApiOnly = 4
};
enum class VideoAudioOutputMode : std::int32_t { None = 0, AudioSource = 1, Direct = 2 };

// The engine's video player: plays a file from an address into its target. Nothing is decoded
// here; a clip is a length of time that passes with the frames (unscaled time), after which the
// player reports the end of the clip and either starts over (looping) or stops.
//
// Like the engine's player it starts on its own: with playOnAwake set (the default), setting a
// non-empty address while the component runs starts playback from the beginning.
//
// Clip lengths are scripted by address (SetClipLength); an address without a script lasts
// DefaultClipLengthSeconds. Every call is recorded with its arguments. Main thread only.
class VideoPlayer final : public Behaviour {
public:
    static constexpr float DefaultClipLengthSeconds = 5.0f;

    // Every player started from this address from now on lasts this long (at least one frame).
    static void SetClipLength(const std::string& url, float seconds);
    static void ResetClipLengths();
    static float ClipLength(const std::string& url);

    VideoSource Source() const { return source_; }
    void SetSource(VideoSource source);
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url);
    VideoRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(VideoRenderMode mode);
    const Ref<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(Ref<RenderTexture> texture);
    VideoAudioOutputMode AudioOutputMode() const { return audioOutputMode_; }
    void SetAudioOutputMode(VideoAudioOutputMode mode);
    bool IsLooping() const { return looping_; }
    void SetIsLooping(bool looping);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value);

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the current pass of the clip.
    double Time() const { return time_; }
    // How many times the end of the clip was reached.
    int LoopPointsReached() const { return loopPoints_; }

    // The end of the clip: raised each time it is reached, looping or not.
    Halvoran::Event<VideoPlayer&>& LoopPointReached() { return loopPointReached_; }

    // Every call as "Name(arguments)", in order.
    const std::vector<std::string>& Calls() const { return calls_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartFromBeginning();

    VideoSource source_ = VideoSource::VideoClip;
    std::string url_;
    VideoRenderMode renderMode_ = VideoRenderMode::CameraFarPlane;
    Ref<RenderTexture> targetTexture_;
    VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::Direct;
    bool looping_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    double time_ = 0.0;
    double length_ = DefaultClipLengthSeconds;
    int loopPoints_ = 0;
    Halvoran::Event<VideoPlayer&> loopPointReached_;
    std::vector<std::string> calls_;
};

}  // namespace Engine
