#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvosk::Quillora {

// The tester screen's unlock: one continuous drag through the screen's corner zones in the
// order of a configured sequence of corner codes ("TL;BR;TR;BL;TL;"). Screen pixels, y up.
class TesterUnlock {
public:
    enum class Corner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

    static constexpr std::string_view TopLeft = "TL";
    static constexpr std::string_view TopRight = "TR";
    static constexpr std::string_view BottomLeft = "BL";
    static constexpr std::string_view BottomRight = "BR";
    static constexpr float DefaultCornerSize = 0.2f;

    // The sequence in its standard form: upper case, a ";" after each code, "UL", "DL", "DR"
    // and "UR" written as "TL", "BL", "BR" and "TR"; none (with the error logged to the engine's
    // log) when it is empty or not a list of corner codes.
    static std::optional<std::vector<std::string>> ParseSequence(std::string_view sequence);

    // A sequence that does not parse leaves the screen locked for good.
    explicit TesterUnlock(std::string_view sequence, float cornerSize = DefaultCornerSize);

    bool IsValid() const { return !sequence_.empty(); }
    // Computes the zones for the screen.
    void SetScreen(float width, float height);
    Corner CornerOf(float x, float y) const;

    // A new touch (or mouse press): forgets what was entered.
    void Reset();
    // The pointer is at the point; true when the entered codes now end with the sequence (the
    // tracking is then reset, and the caller toggles the panel).
    bool Track(float x, float y);

    const std::vector<std::string>& Entered() const { return inputSequence_; }
    // The codes to enter, in their standard form; empty for a sequence that did not parse.
    const std::vector<std::string>& Codes() const { return sequence_; }

private:
    std::vector<std::string> sequence_;
    float cornerSize_;
    float width_ = 0;
    float height_ = 0;
    Corner lastCorner_ = Corner::None;
    std::vector<std::string> inputSequence_;
};

}  // namespace Tarvosk::Quillora
