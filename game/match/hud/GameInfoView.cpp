/*
 * Runs the turn banners of both sides. GameInfoView switches a tab's object on and gives it its
 * texts; the tab then plays one sequence that ends by switching the object off again. A new banner
 * on the same tab replaces the one still running.
 */
#include "game/match/hud/GameInfoView.h"

#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

void SetKey(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, const std::string& key) {
    if (label) label->Text().SetLocalizedStringKey(key);
}

std::string KeyOf(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
    // A missing label and a label without an entry both give an empty key.
    if (!label || !label->Text().localizedEntry) return {};
    return label->Text().localizedEntry->LocaleKey();
}

}  // namespace

void GameInfoViewTab::SetInfo(const std::string& titleText, const std::string& addText, bool withAnim) {
    SetInfo(titleText, addText, durationIn, durationOut, durationStay, withAnim);
}

void GameInfoViewTab::SetInfo(const std::string& titleText, const std::string& addText, float in, float out,
                              float stay, bool withAnim) {
    SetKey(mainText, titleText);
    SetKey(additionalText, addText);
    // The old sequence is stopped before the new one is built; otherwise its slides and final
    // switch-off would cut into the new banner.
    sequence_.Kill();
    sequence_ = Tweening::NewSequence();
    const auto rect = parentRt;
    // Only x changes, so the banner keeps the height the template gave it.
    const auto setX = [rect](float x) {
        if (!rect) return;
        auto position = rect->AnchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
    };
    const auto getX = [rect] { return rect ? rect->AnchoredPosition().x : 0.0F; };
    if (withAnim) {
        setX(xStart);
        sequence_.Append(Tweening::To<float>(getX, setX, 0.0F, in).SetEase(easeIn));
        sequence_.AppendInterval(stay);
        sequence_.Append(Tweening::To<float>(getX, setX, xEnd, out).SetEase(easeOut));
    } else {
        setX(0.0F);
        // The unanimated banner stands at x 0 for the same total time: with the default durations
        // 0.3 + 1.2 + 0.3 = 1.8 seconds.
        sequence_.AppendInterval(in + stay + out);
    }
    const auto object = ::Engine::Ref<::Engine::GameObject>::From(&GetGameObject());
    // The callback holds a reference to the object and checks it before use, rather than capturing
    // the tab.
    sequence_.OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

std::string GameInfoViewTab::MainKey() const { return KeyOf(mainText); }

std::string GameInfoViewTab::AdditionalKey() const { return KeyOf(additionalText); }

void GameInfoViewTab::OnDestroy() { sequence_.Kill(); }

void GameInfoView::StartGame() {
    if (playerInfo) playerInfo->GetGameObject().SetActive(false);
    if (enemyInfo) enemyInfo->GetGameObject().SetActive(false);
}

void GameInfoView::ShowPlayerInfo(const std::string& titleText, const std::string& addText, bool withAnim) {
    if (!playerInfo) return;
    // SetInfo does not activate the object, and the previous banner ended by switching it off, so
    // it is switched on here each time.
    playerInfo->GetGameObject().SetActive(true);
    playerInfo->SetInfo(titleText, addText, withAnim);
}

void GameInfoView::ShowEnemyInfo(const std::string& titleText, const std::string& addText, bool withAnim) {
    if (!enemyInfo) return;
    enemyInfo->GetGameObject().SetActive(true);
    enemyInfo->SetInfo(titleText, addText, withAnim);
}

}  // namespace Game
