/*
 * Loads a sound from a web address or a local file and decodes it into a clip, without a thread of
 * its own. SendWebRequest starts it, and each getter first calls Advance, which moves the request
 * on, so it finishes only if someone keeps polling. Once done, the result, error and clip no
 * longer change.
 */
#include "platform/audio/AudioClipRequest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Time.h"

namespace Engine {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Example: "sounds/theme.ogg?v=2" becomes "theme".
std::string NameOf(const std::string& url) {
    const auto slash = url.find_last_of("/\\");
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    if (const auto query = name.find_first_of("?#"); query != std::string::npos) name.resize(query);
    return std::filesystem::path(name).stem().string();
}

Ref<AudioClip> DecodeText(const std::string& bytes, const std::string& name) {
    return AudioClip::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
}

}  // namespace

std::unique_ptr<AudioClipRequest> AudioClipRequest::GetAudioClip(std::string url, AudioType type) {
    return std::make_unique<AudioClipRequest>(std::move(url), type);
}

AudioClipRequest::AudioClipRequest(std::string url, AudioType type) : url_(std::move(url)), type_(type) {}

AudioClipRequest::~AudioClipRequest() = default;

// A request can be sent once; later calls return false and change nothing.
bool AudioClipRequest::SendWebRequest() {
    if (sent_) return false;
    sent_ = true;
    sentFrame_ = Time::FrameCount();
    if (StartsWith(url_, "http://") || StartsWith(url_, "https://")) {
        web_ = PolledWebRequest::Get(url_);
        web_->SendWebRequest();
    }
    return true;
}

void AudioClipRequest::Advance() {
    if (!sent_ || done_) return;
    if (web_) {
        if (!web_->IsDone()) return;
        done_ = true;
        // Everything needed is copied out before web_ is released below. Success means the bytes
        // arrived: if they do not decode, the result stays Success and the clip is empty.
        result_ = web_->GetResult();
        error_ = web_->Error();
        if (result_ == Result::Success) clip_ = DecodeText(web_->Text(), NameOf(url_));
        web_.reset();
        return;
    }
    // Holds a local file back until a later frame, so it is never done in the frame that sent it:
    // sent in frame 120, it can finish from 121 on.
    if (Time::FrameCount() == sentFrame_) return;
    done_ = true;
    std::string path = StartsWith(url_, "file://") ? url_.substr(7) : url_;
    std::ifstream in(path, std::ios::binary);
    std::error_code ignored;
    // Opening a directory can succeed on some systems, hence the second test; the error_code form
    // reports failure without throwing.
    if (!in || !std::filesystem::is_regular_file(path, ignored)) {
        result_ = Result::ConnectionError;
        error_ = "Cannot connect to destination host";
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    result_ = Result::Success;
    clip_ = DecodeText(bytes, NameOf(url_));
}

bool AudioClipRequest::IsDone() {
    Advance();
    return done_;
}

AudioClipRequest::Result AudioClipRequest::GetResult() {
    Advance();
    return done_ ? result_ : Result::InProgress;
}

std::string AudioClipRequest::Error() {
    Advance();
    return error_;
}

Ref<AudioClip> AudioClipRequest::GetContent() {
    Advance();
    return clip_;
}

}  // namespace Engine
