/*
 * Turns a configured list of corner codes into a sequence and matches a pointer's path against it.
 * The constructor keeps the parsed codes, SetScreen gives the size that CornerOf scales its zones
 * by, and Track turns points into corners, adds each newly entered one to the input and compares
 * the input with the sequence. Reset must begin each new touch, or the codes of separate drags
 * would join into one.
 */
#include "ads/utilities/TesterUnlock.h"

#include <array>

#include "ads/utilities/StringExtensions.h"
#include "platform/engine/Debug.h"

namespace Tarvosk::Quillora {

namespace {

std::string_view CodeOf(TesterUnlock::Corner corner) {
    switch (corner) {
        case TesterUnlock::Corner::TopLeft: return TesterUnlock::TopLeft;
        case TesterUnlock::Corner::BottomLeft: return TesterUnlock::BottomLeft;
        case TesterUnlock::Corner::TopRight: return TesterUnlock::TopRight;
        case TesterUnlock::Corner::BottomRight: return TesterUnlock::BottomRight;
        case TesterUnlock::Corner::None: break;
    }
    return {};
}

}  // namespace

std::optional<std::vector<std::string>> TesterUnlock::ParseSequence(std::string_view sequence) {
    if (sequence.empty()) {
        Engine::Debug::LogError("Sequence is empty! You must enter a sequence!");
        return std::nullopt;
    }
    std::string text = StringExtensions::ToUpperInvariant(sequence);
    // Adding the missing ";" and then cutting the last one off makes "TL;BR" and "TL;BR;" split
    // alike.
    if (text.back() != ';') text += ';';
    const auto parts = StringExtensions::Split(std::string_view(text).substr(0, text.size() - 1), ';');
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Alternatives{
        {{"UL", TopLeft}, {"DL", BottomLeft}, {"DR", BottomRight}, {"UR", TopRight}}};
    std::vector<std::string> codes;
    for (const auto& part : parts) {
        std::string code = part;
        for (const auto& [alternative, standard] : Alternatives)
            if (code == alternative) code = standard;
        if (code != TopLeft && code != TopRight && code != BottomLeft && code != BottomRight) {
            Engine::Debug::LogError("Sequence is invalid. Not possible to unlock screen with this sequence.");
            return std::nullopt;
        }
        codes.push_back(std::move(code));
    }
    return codes;
}

TesterUnlock::TesterUnlock(std::string_view sequence, float cornerSize) : cornerSize_(cornerSize) {
    if (auto parsed = ParseSequence(sequence)) sequence_ = std::move(*parsed);
}

void TesterUnlock::SetScreen(float width, float height) {
    width_ = width;
    height_ = height;
}

TesterUnlock::Corner TesterUnlock::CornerOf(float x, float y) const {
    // On a 1000 by 500 screen a corner size of 0.2 puts the limits at x 200 and 800 and y 100 and
    // 400, edges included.
    const float left = cornerSize_ * width_;
    const float right = (1 - cornerSize_) * width_;
    const float bottom = cornerSize_ * height_;
    const float top = (1 - cornerSize_) * height_;
    if (x <= left && y >= top) return Corner::TopLeft;
    if (x <= left && y <= bottom) return Corner::BottomLeft;
    if (x >= right && y >= top) return Corner::TopRight;
    if (x >= right && y <= bottom) return Corner::BottomRight;
    return Corner::None;
}

void TesterUnlock::Reset() {
    inputSequence_.clear();
    lastCorner_ = Corner::None;
}

bool TesterUnlock::Track(float x, float y) {
    const Corner corner = CornerOf(x, y);
    if (corner == lastCorner_) return false;
    // Set before the checks below, so that passing through the middle lets the same corner be
    // entered again, while resting in a corner adds one code only.
    lastCorner_ = corner;
    // Without the IsValid check an empty sequence would equal the trimmed input and unlock at the
    // first corner.
    if (corner == Corner::None || !IsValid()) return false;
    inputSequence_.emplace_back(CodeOf(corner));
    if (inputSequence_.size() < sequence_.size()) return false;
    // Keeps the newest codes: with five expected and six entered the oldest goes, so a false start
    // needs no new touch.
    inputSequence_.erase(inputSequence_.begin(),
                         inputSequence_.begin() + static_cast<std::ptrdiff_t>(inputSequence_.size() - sequence_.size()));
    if (inputSequence_ != sequence_) return false;
    Reset();
    return true;
}

}  // namespace Tarvosk::Quillora
