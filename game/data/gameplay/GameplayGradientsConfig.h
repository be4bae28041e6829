#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"
#include "platform/engine/Gradient.h"

namespace Game {

// A named colour gradient of the match's result texts.
struct CustomGradient {
    std::string Name;
    ::Engine::Gradient Gradient;

    HALVORAN_FIELDS(CustomGradient) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(Gradient);
    }
};

// The colour gradients of the result texts by name ("strike", "perfectLabel", ...); a settings
// asset.
struct GameplayGradientsConfig {
    std::vector<CustomGradient> textGradients;

    // The gradient of the first entry with exactly that name; none without one.
    std::optional<::Engine::Gradient> GetTextGradient(const std::string& name) const {
        for (const auto& entry : textGradients)
            if (entry.Name == name) return entry.Gradient;
        return std::nullopt;
    }

    // The gradient named after the result ("strike", "spare", "split", "foul", "miss",
    // "correctHit"); None and unknown values look up the empty name.
    std::optional<::Engine::Gradient> GetTextGradient(ThrowResult result) const {
        switch (result) {
            case ThrowResult::STRIKE: return GetTextGradient("strike");
            case ThrowResult::SPARE: return GetTextGradient("spare");
            case ThrowResult::SPLIT: return GetTextGradient("split");
            case ThrowResult::FOUL: return GetTextGradient("foul");
            case ThrowResult::MISS: return GetTextGradient("miss");
            case ThrowResult::JUST_HIT: return GetTextGradient("correctHit");
            default: return GetTextGradient(std::string());
        }
    }

    HALVORAN_FIELDS(GameplayGradientsConfig) { HALVORAN_FIELD(textGradients); }
};

}  // namespace Game
