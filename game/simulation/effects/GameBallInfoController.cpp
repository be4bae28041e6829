/*
 * Writes the ball labels and scales them in and out as one group. SetBallInfo fills a single label
 * through the localization service, while SetActive switches the whole object at once or runs a
 * tween sequence over the labels. The controller holds one sequence at a time: each switch kills
 * the previous one first, so a late completion cannot act on a newer state.
 */
#include "game/simulation/effects/GameBallInfoController.h"

#include <cstddef>
#include <memory>

#include "framework/logging/Log.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"

namespace Game {

namespace {

using Halvoran::Localization::ILocalizationService;
using Halvoran::Localization::LocalizedSceneText;

bool Running(const std::shared_ptr<ILocalizationService>& localization) {
    return localization && localization->IsInitialized();
}

std::string Translate(const std::shared_ptr<ILocalizationService>& localization, const std::string& key) {
    return Running(localization) ? localization->GetString(key) : key;
}

// Without a running service the bare key comes back and the value is dropped, so level 3 reads
// "ballLvl" with no number.
std::string TranslateFormat(const std::shared_ptr<ILocalizationService>& localization, const std::string& key,
                            const std::string& value) {
    return Running(localization) ? localization->GetStringFormat(key, {value}) : key;
}

}  // namespace

const char* GameBallInfoController::TypeKey(int ballType) {
    switch (ballType) {
        case static_cast<int>(BowlingBallType::HEAVY): return HeavyTypeKey;
        case static_cast<int>(BowlingBallType::ACCURACY): return AccuracyTypeKey;
        case static_cast<int>(BowlingBallType::FAST): return FastTypeKey;
        default: return BallLabelKey;
    }
}

void GameBallInfoController::Initialize() {
    for (const auto& label : infoTexts)
        if (label) Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(*label, std::string());
    // The object stays active until the hide completes: with the default times and at least one
    // label, that is 0.1 + 0.5 = 0.6 seconds later.
    SetActive(false, true);
}

void GameBallInfoController::SetActive(bool active, bool withAnimation) {
    auto& object = GetGameObject();
    if (!withAnimation) {
        // A show or hide still running would undo the switch when it ends.
        KillAndCreateAnimationSequence();
        // An animated hide leaves the labels at scale zero, so an immediate show has to restore
        // full size or they would stay invisible.
        if (active)
            for (const auto& label : infoTexts)
                if (label) label->GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0F));
        object.SetActive(active);
        return;
    }

    using namespace ::Engine::Tweening;
    const float delay = active ? animationShowDelay : animationHideDelay;
    const float duration = active ? animationShowTime : animationHideTime;
    const Ease ease = active ? animationEaseShow : animationEaseHide;
    if (active) object.SetActive(true);
    KillAndCreateAnimationSequence();
    animationSequence.SetEase(ease);
    animationSequence.SetTarget(::Engine::Ref<::Engine::Object>::From(this));
    animationSequence.AppendInterval(delay);
    for (const auto& label : infoTexts) {
        if (!label) continue;
        auto transform = ::Engine::Ref<::Engine::Transform>::From(&label->GetGameObject().GetTransform());
        // The object is already active during the show delay; zero scale keeps the labels unseen
        // until their tween begins.
        if (active) transform->SetLocalScale(glm::vec3(0.0F));
        Tween scale = Scale(transform, glm::vec3(active ? 1.0F : 0.0F), duration);
        // The stand-in's sequences run their timeline linearly, so the ease goes on each scale.
        scale.SetEase(ease);
        // Inserting at the same time, rather than appending, runs the labels in parallel: by
        // default a show scales them all from 0.5 to 1.5 seconds.
        animationSequence.Insert(delay, scale);
    }
    // The empty callback only stretches the timeline. With no labels, a default hide still
    // completes at 0.1 + 0.1 = 0.2 seconds.
    animationSequence.InsertCallback(delay + MinimumSequenceTime, [] {});
    if (!active) {
        // The callback holds a reference and tests it when it runs, because the controller may be
        // gone by then.
        auto self = ::Engine::Ref<GameBallInfoController>::From(this);
        animationSequence.OnComplete([self] {
            if (self) self->GetGameObject().SetActive(false);
        });
    }
}

void GameBallInfoController::SetBallInfo(int no, const std::string& info, int lvl, const ::Engine::Color& color) {
    if (no < 0 || static_cast<std::size_t>(no) >= infoTexts.size() || !infoTexts[static_cast<std::size_t>(no)]) {
        Halvoran::Log::Error("GameBallInfoController: no label for ball " + std::to_string(no) + ".");
        return;
    }
    LocalizedSceneText& label = *infoTexts[static_cast<std::size_t>(no)];
    // The level is printed as passed, with nothing added, unlike GameBallInfoPaneElement::SetData,
    // which adds one.
    Halvoran::Localization::LocalizedTextExtensions::SetTextDirectly(
        label, Translate(localization, info) + "\n" + TranslateFormat(localization, BallLevelKey, std::to_string(lvl)));
    if (auto text = label.LabelComponent()) text->SetColor(color);
}

void GameBallInfoController::KillAndCreateAnimationSequence() {
    if (animationSequence) animationSequence.Kill();
    animationSequence = ::Engine::Tweening::NewSequence();
}

void GameBallInfoController::OnDestroy() {
    if (animationSequence) animationSequence.Kill();
}

}  // namespace Game
