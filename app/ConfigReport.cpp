/*
 * Turns a game configuration into a text report and can print the one shipped with the game. Each
 * section has its own helper, which appends finished lines to one shared list, so the order of the
 * helper calls is the order of the report. A section opens with a line giving its count and then
 * goes through its entries in stored order. Describe builds the whole list from a configuration it
 * is handed and prints nothing, while PrintShipped loads the configuration, calls Describe and
 * does the output.
 */
#include "app/ConfigReport.h"

#include <iostream>

#include "base/text/Format.h"
#include "framework/serialization/json/Json.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/config/SettingsAsset.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace App {

using Halvoran::Text::FormatWith;

namespace {

// The separator goes in only once some text has been gathered. An empty list gives an empty
// string, {"a", "b"} gives "a, b", and empty parts at the front leave no separator behind: {"",
// "a"} gives "a", but {"a", "", "b"} gives "a, , b".
std::string Join(const std::vector<std::string>& parts, const char* separator = ", ") {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

// Keeps the stored order and repeats duplicate keys as they are, for example "k = 1, k = 2".
std::string Pairs(const std::vector<Game::CustomGameModeData>& datas) {
    std::vector<std::string> parts;
    for (const auto& data : datas) parts.push_back(data.Key + " = " + data.Value);
    return Join(parts);
}

std::string Vector(const glm::vec3& v) { return FormatWith("({0}, {1}, {2})", v.x, v.y, v.z); }

// Writes one line per mode, then its custom data if it has any, then its stakes. The indented
// lines belong to the last "Mode" line above them, so the nesting of the loops has to stay as it
// is.
void DescribeModes(const Game::GameModesConfig& modes, std::vector<std::string>& lines) {
    lines.push_back(FormatWith("Game modes (version {0}): {1}", modes.GameVersion, modes.modes.size()));
    for (const auto& mode : modes.modes) {
        // The optional text in {3} brings its own leading comma, so the line still reads well when
        // it is empty.
        lines.push_back(FormatWith("Mode {0}: ball wait {1} s, after the finish line {2} s{3}, {4} stake(s)",
                                   Game::GameModeNamesName(mode.GameModeName), mode.BallAnimationWaitTime,
                                   mode.BallCrossedFinishLineWaitTime,
                                   mode.ForcePlayerStart ? ", the player throws first" : "", mode.Stakes.size()));
        if (!mode.customData.empty()) lines.push_back("  Custom data: " + Pairs(mode.customData));
        // Stakes have no name in the report. They are labelled by their position from 0, so "Stake
        // 0" is the first one, and reordering them in the configuration changes the labels.
        for (std::size_t i = 0; i < mode.Stakes.size(); ++i) {
            const auto& stake = mode.Stakes[i];
            std::vector<std::string> arenas;
            for (const auto& arena : stake.AvailableArenas)
                arenas.push_back(arena.ArenaId + (arena.Required ? " (required)" : ""));
            // Written even for a stake without arenas or rounds, whose lists then come out blank.
            // The data line below appears only when there is data.
            lines.push_back(FormatWith("  Stake {0}: arenas {1}; rounds {2}", i, Join(arenas),
                                       Join(stake.RoundRulesDataNameList)));
            if (!stake.stakeDatas.empty()) lines.push_back(FormatWith("  Stake {0} data: {1}", i, Pairs(stake.stakeDatas)));
        }
    }
}

// Collects only the rules that apply, always in the same order. Turns and throw time are added
// unconditionally, so the result is never empty. A tie-breaker with 1 turn, 30 s and a forced pin
// mass of 2 gives "tie-breaker, 1 turn(s), 30 s a throw, pin mass 2".
std::string BaseRules(const Game::GameRoundBaseConfigData& base) {
    std::vector<std::string> parts;
    if (base.IsTieBreaker) parts.emplace_back("tie-breaker");
    parts.push_back(FormatWith("{0} turn(s)", base.TurnsCount));
    parts.push_back(FormatWith("{0} s a throw", base.ThrowWaitTime));
    if (base.AdditionalThrowsInLastRound) parts.emplace_back("extra throws in the last round");
    if (base.ForceBall) parts.push_back("ball " + Game::BowlingBallTypeName(base.ForcedBallType));
    if (base.ForcePinMass) parts.push_back(FormatWith("pin mass {0}", base.ForcedPinMass));
    // A named generic layout wins over the random flag: with both set, only the name is reported.
    if (!base.ForcedGenericLayoutName.empty())
        parts.push_back("generic layout " + base.ForcedGenericLayoutName);
    else if (base.RandomGenericLayout)
        parts.emplace_back("a random generic layout");
    return Join(parts);
}

// The three point values are shown even when they are 0. The draw rule is mentioned only when its
// flag is set.
std::string ScoringRules(const Game::GameRoundScoringConfigData& scoring) {
    return FormatWith("{0} a pin, {1} a special pin, {2} a second left{3}", scoring.PointsForOnePin,
                      scoring.PointsForSpecialPin, scoring.PointsForRemainingTime,
                      scoring.WhoThrewFirstRuleWhenDraw ? ", a draw goes to the faster last throw" : "");
}

// A round holds only the names of its base and scoring configurations, which are looked up here in
// the same config. A name that finds nothing gives a null pointer. The round is still listed with
// that name, followed by "not configured", so a broken reference shows up in the report.
void DescribeRounds(const Game::GameplayRoundRulesConfig& rounds, std::vector<std::string>& lines) {
    lines.push_back(FormatWith("Round rules: {0}", rounds.roundRulesList.size()));
    for (const auto& round : rounds.roundRulesList) {
        const auto* base = rounds.GetRoundBaseConfigurationData(round.BaseRoundConfigurationName);
        const auto* scoring = rounds.GetRoundScoringConfigurationData(round.ScoringRoundConfigurationName);
        lines.push_back(FormatWith("Round {0}: {1} ({2}); scoring {3} ({4})", round.Name,
                                   round.BaseRoundConfigurationName, base ? BaseRules(*base) : "not configured",
                                   round.ScoringRoundConfigurationName,
                                   scoring ? ScoringRules(*scoring) : "not configured"));
    }
}

void DescribeArenas(const Game::ArenasConfig& arenas, std::vector<std::string>& lines) {
    lines.push_back(FormatWith("Arenas: {0}", arenas.Arenas.size()));
    for (const auto& arena : arenas.Arenas) {
        // Gathered afresh for each arena. The chances are printed as stored, neither summed nor
        // scaled to percentages.
        std::vector<std::string> layouts;
        for (const auto& layout : arena.pinsLayouts)
            layouts.push_back(FormatWith("{0} {1}{2}", Game::LayoutTypeName(layout.type), layout.chance,
                                         layout.isNew ? " (new)" : ""));
        lines.push_back(FormatWith("Arena {0} {1}: scene {2} ({3}){4}, lane border {5}, ball x {6} to {7}, "
                                   "layouts {8}",
                                   arena.ArenaNo, arena.ArenaId, arena.SceneName,
                                   arena.IsArenaFromBundle ? "from a bundle" : "built in",
                                   arena.LongIntro ? ", long intro" : "", arena.BorderDistance,
                                   arena.BallPositionMinMaxX.x, arena.BallPositionMinMaxX.y, Join(layouts)));
    }
}

// Covers two separate sources: fixed layouts, which list their pins one by one, and generic ones,
// which are described by normalized bounds and the names of their static pins and curve.
void DescribeLayouts(const Game::PinsLayoutConfig& layouts, const Game::GenericPinsLayoutConfig& generic,
                     std::vector<std::string>& lines) {
    lines.push_back(FormatWith("Fixed pin layouts: {0}", layouts.pins.size()));
    for (const auto& layout : layouts.pins) {
        std::size_t special = 0;
        for (const auto& pin : layout.pins) special += pin.specialPin ? 1 : 0;
        // The first pin is read only when the layout has one, since front() on an empty vector is
        // undefined. An empty layout reports 0 pins and "none".
        lines.push_back(FormatWith("Layout {0}: {1} pins ({2} special), first pin at {3}",
                                   Game::LayoutTypeName(layout.type), layout.pins.size(), special,
                                   layout.pins.empty() ? std::string("none") : Vector(layout.pins.front().position)));
    }
    lines.push_back(FormatWith("Generic pin layouts: {0}", generic.genericPins.size()));
    for (const auto& layout : generic.genericPins) {
        lines.push_back(FormatWith("Generic layout {0}: along the lane {1} to {2}, across {3} to {4}, "
                                   "static pins {5}, curve {6}",
                                   layout.name, layout.startAlleyNormalizedPoint, layout.endAlleyNormalizedPoint,
                                   layout.leftAlleyNormalizedPoint, layout.rightAlleyNormalizedPoint,
                                   layout.staticPinsName, layout.layoutCurveName));
    }
}

// The ball values depend on a stat, so each ball type is sampled at every stat in StatsShown, one
// line per pair. With 2 types and 3 stats that makes 6 lines after the count.
void DescribeBalls(const Game::GameplayBallsConfig& balls, std::vector<std::string>& lines) {
    lines.push_back(FormatWith("Ball parameters: {0} type(s)", balls.ballParametersList.size()));
    for (const auto& ball : balls.ballParametersList) {
        for (const int stat : ConfigReport::StatsShown) {
            const glm::vec2 gauge = ball.GetGaugeFactorMinMax(stat);
            // The arguments are matched to the placeholders by position, {0} to {13}, so a new
            // value must be added at the same place in both. Fixed decimals keep the lines
            // comparable between stats; bounce has three, the other measured values two.
            lines.push_back(FormatWith(
                "Ball {0} at stat {1}: speed {2:F2}, mass {3:F2}, range {4:F2}, accuracy range {5:F2}, "
                "gauge {6:F2} to {7:F2}, side skew {8:F2}, end skew {9:F2}, mid point {10:F2}, bounce {11:F3}, "
                "friction {12:F2} / {13:F2}",
                Game::BowlingBallTypeName(ball.type), stat, ball.GetSpeed(stat), ball.GetMass(stat),
                ball.GetTrajectoryRange(stat), ball.GetAccuracyTrajectoryRange(stat), gauge.x, gauge.y,
                ball.GetSideSkew(stat), ball.GetEndSkew(stat), ball.GetMidPointHeight(stat), ball.GetBounciness(stat),
                ball.GetStaticFriction(stat), ball.GetDynamicFriction(stat)));
        }
    }
}

}  // namespace

// The generic layouts come in as a parameter because they are not read from the config tree like
// the other five nodes. Every node read is dereferenced straight away, so the config must be able
// to supply all five.
std::vector<std::string> ConfigReport::Describe(const std::shared_ptr<Halvoran::Config::Config>& config,
                                                const Game::GenericPinsLayoutConfig& genericLayouts) {
    std::vector<std::string> lines;
    DescribeModes(*Game::ReadConfigNode<Game::GameModesConfig>(config), lines);
    DescribeRounds(*Game::ReadConfigNode<Game::GameplayRoundRulesConfig>(config), lines);
    DescribeArenas(*Game::ReadConfigNode<Game::ArenasConfig>(config), lines);
    DescribeLayouts(*Game::ReadConfigNode<Game::PinsLayoutConfig>(config), genericLayouts, lines);
    DescribeBalls(*Game::ReadConfigNode<Game::GameplayBallsConfig>(config), lines);
    return lines;
}

// Returns 0 after printing the report and 1 when the configuration cannot be read, in which case
// nothing of the report is written.
int ConfigReport::PrintShipped() {
    const auto text = ::Engine::Resources::LoadText("Core/config");
    // Parsing is tried only if the text was loaded. A missing resource and a null parse result
    // both leave the tree null and so end in the same error below.
    const auto tree = text ? Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text) : nullptr;
    if (!tree) {
        std::cerr << "halvoran_app: the shipped configuration \"Core/config\" cannot be read\n";
        return 1;
    }
    const auto config = std::make_shared<Halvoran::Config::Config>(*tree);
    const auto generic = Game::SettingsAsset::Load<Game::GenericPinsLayoutConfig>(Game::GenericPinsLayoutConfig::AssetPath);
    // Describe runs once and returns the complete list before the first line is written. The
    // report goes to the engine's console, while the error above goes to the standard error
    // stream.
    for (const auto& line : Describe(config, *generic)) ::Engine::Console::WriteLine(line);
    return 0;
}

}  // namespace App
