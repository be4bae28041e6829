/*
 * Finds the quality system among the running project cascade's systems and turns the settings it
 * last applied into one line of text. Each way of finding nothing has its own wording, so the
 * result holds exactly one string.
 */
#include "app/QualityReport.h"

#include <memory>

#include "base/text/Format.h"
#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "game/quality/PerformanceQualitySystem.h"
#include "game/quality/QualityLevelTypes.h"

namespace App {

using Halvoran::Text::FormatWith;

std::vector<std::string> QualityReport::Describe() {
    const auto* controller = Game::ProjectSystemCascadeController::Instance();
    const auto* cascade = controller ? controller->CascadeData() : nullptr;
    if (!cascade) return {"Quality: no project cascade running"};
    for (const auto& system : cascade->InitializeSystems) {
        // The cast picks the system out by its type. Null entries and other systems are passed
        // over, and the first match decides the result even when it has applied nothing.
        const auto quality = std::dynamic_pointer_cast<Game::PerformanceQualitySystem>(system);
        if (!quality) continue;
        const auto& applied = quality->LastApplied();
        if (!applied) return {"Quality: nothing applied (see the log)"};
        return {FormatWith("Quality: {0} (engine level {1}), target frame rate {2} ({3})",
                           Game::QualityLevelName(applied->entry.qualityLevelTypes),
                           static_cast<int>(applied->entry.qualityLevelTypes), applied->entry.targetFPS,
                           std::string(Game::PerformanceQualityChoiceText(applied->choice)))};
    }
    return {"Quality: the project cascade has no quality system"};
}

}  // namespace App
