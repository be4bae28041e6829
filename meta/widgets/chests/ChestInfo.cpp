/*
 * Fills and pops up a bubble describing a chest, then closes it on a later tap. The Show overloads
 * narrow down to one that knows the chest and the arena; it skips a chest already open, has
 * SetData look up the definition and fill the labels, and then starts the pop animation. The
 * remembered chest and arena drive that skip, so closing the bubble must forget them. Update
 * watches for releases and uses the opening frame and the held flag to ignore the tap that opened
 * the bubble.
 */
#include "meta/widgets/chests/ChestInfo.h"

#include <cmath>
#include <string>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace {

using Halvoran::GameBackend::ChestData;
using Halvoran::GameBackend::ChestDataWithDraws;
using Halvoran::GameBackend::ChestDataWithRarityDraws;

void ShowBubblePart(const ::Engine::Ref<::Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetBubbleText(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, std::string text) {
    if (label) label->Text().SetRawString(std::move(text));
}

// Equal bounds collapse to one number: 1500 and 1500 give "1,500", while 100 and 250 give
// "100-250".
std::string Coins(int minimum, int maximum) {
    if (minimum == maximum) return Halvoran::Text::Format("{0:N0}", {minimum});
    return Halvoran::Text::Format(ChestInfo::RangeFormat, {minimum, maximum});
}

// The first draw of that rarity; 0 when there is none.
float Probability(const ChestDataWithRarityDraws& chest, const std::string& rarity) {
    for (const auto& draw : chest.possibleDraws)
        if (draw.rarity == rarity) return draw.probability;
    return 0.0F;
}

// True only in the frame of the release, for the primary mouse button or for any touch that has
// just ended.
bool TapReleased() {
    if (::Engine::Input::GetMouseButtonUp(0)) return true;
    for (const auto& touch : ::Engine::Input::Touches())
        if (touch.phase == ::Engine::TouchPhase::Ended) return true;
    return false;
}

bool TapHeld() {
    if (::Engine::Input::GetMouseButton(0)) return true;
    for (const auto& touch : ::Engine::Input::Touches())
        if (!touch.Lifted()) return true;
    return false;
}

}  // namespace

ChestInfo::Environment ChestInfo::CoreEnvironment() {
    return {.chests = [] { return Core::GetService<Halvoran::GameBackend::IChestsService>(); },
            .matchmaking = [] { return Core::GetService<Halvoran::GameBackend::IMatchmakingService>(); }};
}

void ChestInfo::Show(const ChestData& chest, const glm::vec3& position) {
    GetTransform().SetPosition(position);
    Show(chest);
}

void ChestInfo::Show(const ChestData& chest) {
    const auto matchmaking = environment_.matchmaking ? environment_.matchmaking() : nullptr;
    const auto* venue = matchmaking ? matchmaking->GetCurrentVenue() : nullptr;
    // Without a matchmaking service or a current venue the chest is shown as for arena 0.
    Show(chest, venue ? venue->venueId : 0);
}

void ChestInfo::Show(const ChestData& chest, int arenaNumber) {
    // Asking again for the open chest neither refills the bubble nor restarts its pop.
    if (lastDisplayedChest_ == chest.chestId && lastDisplayedChestArena_ == arenaNumber) return;
    if (!SetData(chest.chestId, arenaNumber)) return;
    Show();
}

bool ChestInfo::SetData(const std::string& chestName, int arenaNumber) {
    const auto chests = environment_.chests ? environment_.chests() : nullptr;
    std::shared_ptr<ChestData> chest;
    if (chests) {
        // Levels count from 1 and arenas from 0 here, so arena 0 asks for level 1 and arena 3 for
        // level 4.
        chest = chests->GetChestData(chestName, arenaNumber + 1);
        // The configuration's chests need not have a definition per arena.
        if (!chest) chest = chests->GetChestData(chestName);
    }
    if (!chest) {
        Halvoran::Log::Error("[ChestInfo] There is no chest \"" + chestName + "\" to show.");
        // Forgetting the previous chest keeps the early return in Show from swallowing a later
        // request for it.
        Forget();
        return false;
    }
    lastDisplayedChest_ = chestName;
    lastDisplayedChestArena_ = arenaNumber;

    // The definition's runtime type decides what can be told: rarity draws give guaranteed counts,
    // plain draws only a number of draws, and anything else shows zeros.
    if (const auto rarityDraws = std::dynamic_pointer_cast<ChestDataWithRarityDraws>(chest)) {
        SetBubbleText(softCurrencyLabel, Coins(rarityDraws->minSoftCurrency, rarityDraws->maxSoftCurrency));
        SetBubbleText(cardsLabel, std::to_string(rarityDraws->cardsCount));
        ShowRarities(Probability(*rarityDraws, "rare"), Probability(*rarityDraws, "epic"));
    } else if (const auto draws = std::dynamic_pointer_cast<ChestDataWithDraws>(chest)) {
        // Its cards come from item draws, none of them guaranteed of a rarity.
        SetBubbleText(softCurrencyLabel, Coins(draws->minSoftCurrency, draws->maxSoftCurrency));
        SetBubbleText(cardsLabel, std::to_string(draws->draws));
        ShowBubblePart(containsAtLeastPanel, false);
        ShowBubblePart(onlyCommonsLabel, false);
        ShowBubblePart(rareCardsPanel, false);
        ShowBubblePart(epicCardsPanel, false);
    } else {
        SetBubbleText(softCurrencyLabel, Coins(0, 0));
        SetBubbleText(cardsLabel, "0");
        ShowRarities(0.0F, 0.0F);
    }
    ShowBubblePart(legendaryCardsPanel, false);
    RebuildLayout();
    return true;
}

void ChestInfo::ShowRarities(float rare, float epic) {
    // A value of 1 or more is a guaranteed number of cards, below 1 it is only a chance. A rare
    // value of 2.4 shows the panel with "2", and 0.3 hides it. The commons line appears only when
    // neither rarity is guaranteed and showOnlyCommons is set.
    const bool guaranteed = rare >= 1.0F || epic >= 1.0F;
    ShowBubblePart(containsAtLeastPanel, showOnlyCommons || guaranteed);
    ShowBubblePart(onlyCommonsLabel, showOnlyCommons && !guaranteed);
    ShowBubblePart(rareCardsPanel, rare >= 1.0F);
    if (rare >= 1.0F) SetBubbleText(rareCardsLabel, std::to_string(static_cast<int>(std::floor(rare))));
    ShowBubblePart(epicCardsPanel, epic >= 1.0F);
    if (epic >= 1.0F) SetBubbleText(epicCardsLabel, std::to_string(static_cast<int>(std::floor(epic))));
}

void ChestInfo::Show() {
    // Without a separate bubble root the widget's own transform is scaled.
    auto bubble = AnimationTransform ? AnimationTransform : ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
    // A pop still running would go on writing the same scale as the new one.
    if (pop_) pop_.Kill();
    bubble->SetLocalScale(glm::vec3(PopScale));
    if (AnimationTransform) AnimationTransform->GetGameObject().SetActive(true);
    GetGameObject().SetActive(true);
    // The lines were laid out while the bubble may have been closed.
    RebuildLayout();
    // The scale runs from 0.95 to 1 and swings past 1 on the way before settling.
    pop_ = ::Engine::Tweening::Scale(bubble, glm::vec3(1.0F), PopDuration).SetEase(::Engine::Tweening::Ease::OutBack, PopOvershoot);
    openedFrame_ = ::Engine::Time::FrameCount();
    // A bubble opened by a press in frame 10 sets this flag; the release in frame 14 only clears
    // it, and the release of the next tap closes the bubble.
    openedWhileHeld_ = TapHeld() && !TapReleased();
}

void ChestInfo::RebuildLayout() {
    if (!layout) return;
    // The group's own layout comes before the forced rebuild, which then applies to the object's
    // rectangle at once.
    layout->SetLayout();
    if (auto* rect = layout->GetGameObject().GetComponent<::Engine::UI::RectTransform>().Get())
        ::Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ChestInfo::Update() {
    // A bubble without its own root is not closed by taps.
    if (!AnimationTransform || !TapReleased()) return;
    // The release that opened the bubble is still reported in this frame and must not close it.
    if (openedFrame_ == ::Engine::Time::FrameCount()) return;
    if (openedWhileHeld_) {
        openedWhileHeld_ = false;
        return;
    }
    // Hides the root that Show switches back on, then forgets the chest so that tapping the same
    // one opens it again.
    AnimationTransform->GetGameObject().SetActive(false);
    Forget();
}

void ChestInfo::OnDestroy() {
    // The tween animates a transform that may go away with this object.
    if (pop_) pop_.Kill();
}

void ChestInfo::Forget() {
    lastDisplayedChest_.reset();
    lastDisplayedChestArena_ = -1;
}

}  // namespace Game
