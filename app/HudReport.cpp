/*
 * Turns the current state of the match HUD's widgets into printable lines. The public methods each
 * build one line, largely from shared private readers for the banner, overlay, gauge and timer,
 * and these look the widgets up through window_ again at every call. Nothing is cached, so a line
 * shows the HUD as it is when asked, and the window must outlive the report. Widgets that are
 * missing or hidden are printed as words such as "none", "off" or "hidden".
 */
#include "app/HudReport.h"

#include <algorithm>

#include "base/text/Format.h"
#include "framework/reflection/EnumDescription.h"
#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameInfoView.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "game/match/hud/GameRoundTimerView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "game/match/hud/GameScoreTile.h"
#include "game/match/hud/GameScoreView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BallRotator.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/ui/Text.h"

namespace App {

using Halvoran::Text::FormatWith;

namespace {

// A null part counts as hidden, so callers can pass Get() without testing it. A part under an
// inactive parent is hidden too, even if it is active itself.
bool Shown(const Engine::Component* part) { return part && part->GetGameObject().ActiveInHierarchy(); }

std::string OnOff(bool on) { return on ? "on" : "off"; }

// A hidden or missing tab gives empty text, which Banner takes as no banner for that side. Main
// key a with additional key b gives "a / b".
std::string TabText(const Engine::Ref<Game::GameInfoViewTab>& tab) {
    if (!Shown(tab.Get())) return {};
    std::string text = tab->MainKey();
    if (!tab->AdditionalKey().empty()) text += " / " + tab->AdditionalKey();
    return text;
}

}  // namespace

std::string HudReport::Banner() const {
    const auto& info = window_.view.infoView;
    if (!info) return "banner none";
    const std::string player = TabText(info->playerInfo);
    const std::string enemy = TabText(info->enemyInfo);
    // Both sides can have a banner at once, and then the player's comes first: "banner player a
    // rival b".
    if (player.empty() && enemy.empty()) return "banner none";
    std::string text = "banner";
    if (!player.empty()) text += " player " + player;
    if (!enemy.empty()) text += " rival " + enemy;
    return text;
}

std::string HudReport::Overlay() const {
    const auto& blend = window_.view.fullscreenBlendView;
    // The overlay is on only when it is a raycast target; one that is drawn but lets touches
    // through prints "off".
    const bool blocking = Shown(blend.Get()) && blend->overlay && blend->overlay->RaycastTarget();
    return "rival overlay " + OnOff(blocking);
}

std::string HudReport::Gauge() const {
    const auto& pitcher = window_.view.gamePitcherView;
    // Two cases are kept apart: "overlay hidden" means the whole pitcher view is not shown, "gauge
    // hidden" that the view is shown without its gauge.
    if (!Shown(pitcher.Get())) return "overlay hidden";
    const auto& gauge = pitcher->PrecisionAimingView();
    if (!gauge.IsVisible()) return "gauge hidden";
    return FormatWith("gauge shown, needle {0:F3}", gauge.gaugeFactor);
}

::Engine::Ref<Game::GamePlayerHUDView> HudReport::Panel(Game::PlayerType side) const {
    const auto& hud = window_.view.hudView;
    // Without a HUD view the Ref is empty, so callers must test it before use.
    return hud ? hud->Panel(side) : ::Engine::Ref<Game::GamePlayerHUDView>{};
}

std::string HudReport::Timer(Game::PlayerType side) const {
    const auto panel = Panel(side);
    // The tests run in this order because each guards the dereference in the next. The label is
    // required, while a missing fill image only prints as 0.00.
    if (!panel || !Shown(panel->timer.Get()) || !panel->timer->timerLabel) return "timer hidden";
    const auto& timer = *panel->timer;
    const float fill = timer.timerFill ? timer.timerFill->FillAmount() : 0.0F;
    // A label of 12, a fill of 0.5 and a changed colour give "timer 12, fill 0.50, red".
    return FormatWith("timer {0}, fill {1:F2}{2}", timer.timerLabel->GetText(), fill, timer.isColorChanged ? ", red" : "");
}

std::vector<std::string> HudReport::TurnStart(Game::PlayerType thrower) const {
    return {FormatWith("Hud: turn start: {0}; {1}; {2}", Banner(), Overlay(), Timer(thrower))};
}

std::vector<std::string> HudReport::BallChosen() const {
    const auto& view = window_.view;
    const bool rotator = Shown(view.ballRotator.Get());
    const bool ballChange = view.hudView && view.hudView->IsBallChangeShown();
    return {FormatWith("Hud: ball chosen: aim control {0}, ball change {1}, {2}", OnOff(rotator), OnOff(ballChange),
                       Gauge())};
}

std::vector<std::string> HudReport::Positioning() const {
    return {FormatWith("Hud: positioning: aim control {0}, {1}", OnOff(Shown(window_.view.ballRotator.Get())), Gauge())};
}

std::vector<std::string> HudReport::Pull() const {
    const auto& pitcher = window_.view.gamePitcherView;
    std::string types = "none";
    // Only the view's existence is tested here, not whether it is shown, so a throw type can be
    // printed beside "overlay hidden".
    if (pitcher) {
        const auto& selector = pitcher->throwTypeSelectorView;
        if (const auto& nearest = selector.nearestThrowTypeView) {
            types = FormatWith("{0} {1:F2}", nearest->GetThrowType(), nearest->cSel);
            const auto& second = selector.secondNearestThrowTypeView;
            // The second type is added only when it is another view with a selection above 0: 0.70
            // and 0.30 print both, 1.00 and 0.00 just the nearest.
            if (second && second != nearest && second->cSel > 0.0F)
                types += FormatWith(", {0} {1:F2}", second->GetThrowType(), second->cSel);
        }
    }
    std::string meter = "force meter hidden";
    if (const auto& forceMeter = window_.view.forceMeterView; Shown(forceMeter.Get()) && forceMeter->powerMeterText)
        meter = "force meter \"" + forceMeter->powerMeterText->GetText() + "\"";
    return {FormatWith("Hud: pull: {0}; throw type {1}; {2}", Gauge(), types, meter)};
}

std::vector<std::string> HudReport::Release() const {
    // The precision comes from the window and not from the gauge, so it is printed even when the
    // gauge is hidden.
    return {FormatWith("Hud: release: precision {0:F3}; {1}", window_.GetPrecisionFactor(), Gauge())};
}

std::vector<std::string> HudReport::ThrowLevel(Game::ThrowLevel level) const {
    std::string word;
    // The word stays empty when a link on the way to the label is missing. The level is not
    // checked against it; both are printed side by side.
    if (const auto& pitcher = window_.view.gamePitcherView; pitcher && pitcher->PrecisionAimingView().shotEndLabel)
        if (const auto label = pitcher->PrecisionAimingView().shotEndLabel->LabelComponent()) word = label->GetText();
    return {FormatWith("Hud: throw level {0}: word \"{1}\"", Halvoran::Reflection::EnumMemberName(level), word)};
}

std::vector<std::string> HudReport::PinsScored(Game::PlayerType thrower, int round, int attempt) const {
    const auto panel = Panel(thrower);
    if (!panel || !panel->scoreBoard) return {"Hud: pins scored: no board"};
    const auto& tiles = panel->scoreBoard->destTiles;
    std::string cell = "none";
    std::string sum = "none";
    if (!tiles.empty()) {
        // The round counts from 0 and is held to the existing tiles: with 10 tiles, round 12 reads
        // tile 9. The empty test above is needed because std::clamp requires an upper bound not
        // below the lower one.
        const auto& tile = tiles[static_cast<std::size_t>(std::clamp(round, 0, static_cast<int>(tiles.size()) - 1))];
        // The attempt is not clamped: one outside the tile's cells leaves the cell at "none".
        if (tile && attempt >= 0 && attempt < static_cast<int>(tile->roundScore.size()) && tile->roundScore[attempt])
            cell = "\"" + tile->roundScore[attempt]->GetText() + "\"";
        if (tile && tile->scoreSum) sum = "\"" + tile->scoreSum->GetText() + "\"";
    }
    const std::string total = panel->scoreLabel ? panel->scoreLabel->GetText() : "";
    // Round and attempt are printed from 1, so round 0 and attempt 1 appear as "round 1 cell 2".
    return {FormatWith("Hud: pins scored: round {0} cell {1} = {2}, tile sum {3}, total \"{4}\"", round + 1, attempt + 1, cell,
                       sum, total)};
}

std::vector<std::string> HudReport::ResultText() const {
    const auto& score = window_.view.scoreView;
    if (!score || !Shown(score->scoreText.Get())) return {"Hud: result text: none"};
    const auto label = score->scoreText->LabelComponent();
    return {FormatWith("Hud: result text: \"{0}\" for {1}", label ? label->GetText() : std::string(),
                       Halvoran::Reflection::EnumMemberName(score->throwResult))};
}

std::vector<std::string> HudReport::TurnEnd() const {
    return {FormatWith("Hud: turn end: {0}; {1}; {2}", Banner(), Overlay(), Gauge())};
}

}  // namespace App
