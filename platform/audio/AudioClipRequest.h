#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The engine's web request for a sound file: "file://" addresses (the streaming-assets folder on
// most platforms) and plain local paths are read from the disk, http and https go through the
// polled web request. The result is there from the first frame that begins after sending, or
// once the transfer ends; the clip is decoded from the bytes whatever the format asked for
// (Unknown lets the decoder detect it). Polled on the main thread.
class AudioClipRequest {
public:
    using Result = PolledWebRequest::Result;

    static std::unique_ptr<AudioClipRequest> GetAudioClip(std::string url, AudioType type = AudioType::Unknown);

    AudioClipRequest(std::string url, AudioType type);
    ~AudioClipRequest();
    AudioClipRequest(const AudioClipRequest&) = delete;
    AudioClipRequest& operator=(const AudioClipRequest&) = delete;

    const std::string& Url() const { return url_; }
    AudioType Type() const { return type_; }

    // False when it was sent before.
    bool SendWebRequest();
    bool IsDone();
    Result GetResult();
    // Empty unless the result is an error.
    std::string Error();
    // The decoded clip once done with success; none when the bytes are no sound it can decode.
    Ref<AudioClip> GetContent();

private:
    void Advance();

    std::string url_;
    AudioType type_;
    bool sent_ = false;
    bool done_ = false;
    std::int64_t sentFrame_ = 0;
    Result result_ = Result::InProgress;
    std::string error_;
    Ref<AudioClip> clip_;
    std::unique_ptr<PolledWebRequest> web_;
};

}  // namespace Engine
