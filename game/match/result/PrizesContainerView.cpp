/*
 * Shows the prize rows of one container and builds the sequence that fades the container in while
 * it rises into place. Initialization hides the rows and records the resting height, which the
 * sequence reads when it is built, so it has to run first. The add methods then switch on the rows
 * that have something to show.
 */
#include "game/match/result/PrizesContainerView.h"

#include <glm/vec2.hpp>

#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

void SetShownComponent(const ::Engine::Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

}  // namespace

void PrizesContainerView::Initialize() {
    SetShownComponent(currencyPrizeView.Get(), false);
    SetShownComponent(cardsPrizeView.Get(), false);
    SetShownComponent(progressRoadPrizeView.Get(), false);
    if (mainRectTransform) cachedInitialAnchoredHeight = mainRectTransform->AnchoredPosition().y;
}

void PrizesContainerView::SetShown(bool shown) { GetGameObject().SetActive(shown); }

bool PrizesContainerView::IsShown() const { return GetGameObject().ActiveSelf(); }

// Sets the row's amount rather than adding to it, so a second call replaces the first.
void PrizesContainerView::AddCurrencyPrize(const std::string& currencyId, std::int64_t count) {
    if (!currencyPrizeView) return;
    SetShownComponent(currencyPrizeView.Get(), true);
    if (currencyPrizeView->iconImage) {
        ::Engine::UI::SpriteReference icon;
        const auto provider = Halvoran::UI::Widgets::SpritesProvider::Instance();
        if (provider && currencyId == SoftCurrency) icon = provider->GetCommonSpritesSprite("coins");
        if (provider && currencyId == HardCurrency) icon = provider->GetCommonSpritesSprite("gems");
        currencyPrizeView->iconImage->SetSprite(icon);
        // An unknown currency or a missing provider leaves the icon unset; its object is then
        // hidden instead of drawing an empty image, and the amount still shows.
        currencyPrizeView->iconImage->GetGameObject().SetActive(icon.IsSet());
    }
    if (currencyPrizeView->valueLabel)
        currencyPrizeView->valueLabel->SetText(Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(count, false));
}

// The row itself appears whatever the counts; each half shows for a count above zero. With 3 and 0
// the prize half is visible and the clubs half hidden.
void PrizesContainerView::AddProgressRoadPrize(int count, int countClubsPoints) {
    if (!progressRoadPrizeView) return;
    auto& view = *progressRoadPrizeView;
    SetShownComponent(&view, true);
    if (view.prizeNode) view.prizeNode->SetActive(count > 0);
    if (view.clubsPrizeNode) view.clubsPrizeNode->SetActive(countClubsPoints > 0);
    if (view.valueLabel) view.valueLabel->SetText(std::to_string(count));
    if (view.valueClubsPointsLabel) view.valueClubsPointsLabel->SetText(std::to_string(countClubsPoints));
}

// The lambdas capture copies of the references and heights instead of the view, so changes to the
// view's fields after this call do not reach a sequence already built.
Tweening::Tween PrizesContainerView::AnimateShow(float duration) {
    const auto group = canvasGroup;
    const auto rect = mainRectTransform;
    const float height = cachedInitialAnchoredHeight;
    const float moveUp = moveUpValue;
    // One progress drives both the fade and the rise, so that the row starts from below however
    // late its step comes.
    const auto place = [group, rect, height, moveUp](float progress) {
        if (group) group->SetAlpha(progress);
        if (rect) {
            auto position = rect->AnchoredPosition();
            // With a resting height of 100 and a rise of 50, y goes from 50 through 75 at half
            // progress to 100.
            position.y = height - moveUp * (1.0F - progress);
            rect->SetAnchoredPosition(position);
        }
    };
    const auto row = ::Engine::Ref<::Engine::GameObject>::From(&GetGameObject());
    auto rise = Tweening::To<float>([] { return 0.0F; }, place, 1.0F, duration);
    rise.SetTarget(row);
    auto sequence = Tweening::NewSequence();
    // Runs when the sequence gets here, not when it is built. Activating and placing in one
    // callback keeps the container from being seen at full opacity in its final place before the
    // rise begins.
    sequence.AppendCallback([row, place] {
        if (!row) return;
        row->SetActive(true);
        place(0.0F);
    });
    sequence.Append(rise);
    return sequence;
}

}  // namespace Game
