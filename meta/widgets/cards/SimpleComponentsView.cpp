/*
 * Fills a grid from a list of items by growing a pool of cards, drawing one entry per card and
 * hiding the surplus. Layout components are enabled just long enough to place the result, then
 * switched off again.
 */
#include "meta/widgets/cards/SimpleComponentsView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace Game {

void SimpleComponentsView::UpdateView(const std::vector<std::shared_ptr<ComponentData>>& componentDatas, bool grayScaled,
                                      int grayScaledArena) {
    // The previous fill left both switched off, and the rebuild below needs them enabled to place
    // the cards.
    if (gridLayout) gridLayout->SetEnabled(true);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(true);
    SpawnComponentsView(componentDatas.size());
    // Runs over the cards, not the entries, to reach leftovers: with 5 cards and 3 entries, cards
    // 3 and 4 are hidden.
    for (std::size_t i = 0; i < componentsViews.size(); ++i) {
        auto& card = componentsViews[i];
        if (!card) continue;
        if (i < componentDatas.size()) {
            card->UpdateBaseDisplayData(componentDatas[i]);
            card->SetGrayScale(grayScaled, grayScaledArena);
        } else {
            card->GetGameObject().SetActive(false);
        }
    }
    if (gridLayout)
        if (auto* rect = dynamic_cast<::Engine::UI::RectTransform*>(&gridLayout->GetGameObject().GetTransform()))
            ::Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(false);
    if (gridLayout) gridLayout->SetEnabled(false);
}

void SimpleComponentsView::SpawnComponentsView(std::size_t count) {
    // Without a template no card is made, and UpdateView works with those it already has.
    if (!componentTemplate) return;
    while (componentsViews.size() < count) {
        auto copy = ::Engine::Instantiate(componentTemplate->GetGameObject());
        if (!copy) return;
        if (parentObject) copy->GetTransform().SetParent(parentObject.Get(), false);
        // The template card waits hidden; a card made for an entry is shown.
        copy->SetActive(true);
        componentsViews.push_back(copy->GetComponent<ComponentButton>());
    }
}

}  // namespace Game
