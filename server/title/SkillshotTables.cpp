/*
 * Loads the skillshot event and finds its modes by name and variant. The config gives the clock,
 * the charges and each mode's rising reward thresholds; the seed then adds the advertisement limit
 * and the most points per run. Modes must be in the table before the seed's maximums are matched
 * to them, and a last pass makes sure that none was left without one.
 */
#include "server/title/SkillshotTables.h"

#include <algorithm>
#include <stdexcept>

#include "base/time/DateTime.h"
#include "server/title/ContentReading.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::Member;
using Content::Value;

}  // namespace

// Name and premium flag together form the key, so one mode name can have two rows. The pointer
// leads into modes and is no longer valid once that vector grows.
const SkillshotModeRow* SkillshotTable::Mode(std::string_view modeName, bool premium) const {
    const auto found = std::find_if(modes.begin(), modes.end(), [&](const SkillshotModeRow& row) {
        return row.modeName == modeName && row.premium == premium;
    });
    return found == modes.end() ? nullptr : &*found;
}

void ParseSkillshotTable(const json& config, const json& seed, SkillshotTable& table) {
    const auto node = config.find("PlayFabSkillshotConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabSkillshotConfig.skillshotConfig";
    const json& event = Member(*node, "skillshotConfig", "Core/config PlayFabSkillshotConfig");
    table.resetTime = Value<int>(event, "resetTime", where);
    if (table.resetTime < 1) throw std::runtime_error(where + ".resetTime must be at least 1");
    Halvoran::DateTime start;
    // The start is read as text in the "s" format, such as 2000-01-31T08:00:00, and its ticks
    // become the origin from which periods are counted.
    if (!Halvoran::DateTime::TryParseExact(Value<std::string>(event, "skillshotStartTimeUTC", where), "s", start))
        throw std::runtime_error(where + ".skillshotStartTimeUTC is not a date-time (yyyy-MM-ddTHH:mm:ss)");
    table.originTicks = start.Ticks();
    table.freeAdCharges = Value<int>(event, "freeAdCharges", where);
    table.freePremiumCharges = Value<int>(event, "freePremiumCharges", where);
    if (table.freeAdCharges < 0 || table.freePremiumCharges < 0)
        throw std::runtime_error(where + " holds negative charges");

    const std::string at = "Title/TitleSeed skillshot";
    const json& own = Member(seed, "skillshot", "Title/TitleSeed");
    table.adsPerPeriod = Value<int>(own, "adsPerPeriod", at);
    if (table.adsPerPeriod < 0) throw std::runtime_error(at + ".adsPerPeriod must not be negative");

    for (const json& mode : Member(event, "modes", where)) {
        const std::string in = where + ".modes";
        SkillshotModeRow row;
        row.modeName = Value<std::string>(mode, "modeName", in);
        row.premium = Value<bool>(mode, "premium", in);
        if (row.modeName.empty()) throw std::runtime_error(in + " names no mode");
        // Mode() already works on the half-built table, as finished rows are appended at the end
        // of each turn. A name may come once as premium and once as not; the same pair again
        // throws.
        if (table.Mode(row.modeName, row.premium)) throw std::runtime_error(in + " names " + row.modeName + " twice");
        for (const json& reward : Member(mode, "rewards", in)) {
            const json& paid = Member(reward, "reward", in + ".rewards");
            SkillshotThreshold threshold{Value<int>(reward, "pointsThreshold", in + ".rewards"),
                                         {Value<std::string>(paid, "rewardType", in + ".rewards.reward"),
                                          Value<std::string>(paid, "name", in + ".rewards.reward"),
                                          Value<std::int64_t>(paid, "count", in + ".rewards.reward")}};
            if (threshold.reward.count < 1) throw std::runtime_error(in + ".rewards holds a reward of no count");
            // Thresholds must rise strictly: 10, 20, 20 throws at the second 20. The empty test
            // comes first because back() on an empty vector is undefined; the first threshold has
            // nothing to be compared with.
            if (!row.rewards.empty() && threshold.pointsThreshold <= row.rewards.back().pointsThreshold)
                throw std::runtime_error(in + ".rewards must hold rising thresholds");
            row.rewards.push_back(std::move(threshold));
        }
        table.modes.push_back(std::move(row));
    }
    // The most points a run makes is the title's own (the client's node does not say it).
    for (const json& limit : Member(own, "maxPoints", at)) {
        const std::string in = at + ".maxPoints";
        const auto modeName = Value<std::string>(limit, "modeName", in);
        const bool premium = Value<bool>(limit, "premium", in);
        // Searches again instead of calling Mode(), which returns a pointer to const, while
        // maxPoints has to be written through the result.
        auto found = std::find_if(table.modes.begin(), table.modes.end(), [&](const SkillshotModeRow& row) {
            return row.modeName == modeName && row.premium == premium;
        });
        if (found == table.modes.end()) throw std::runtime_error(in + " names " + modeName + ", which the event lacks");
        // If the seed names the same mode and variant twice, the later maximum replaces the
        // earlier one.
        found->maxPoints = Value<int>(limit, "maxPoints", in);
    }
    // maxPoints starts at 0, so this one test catches both a mode the seed's list leaves out and
    // one given a maximum below 1.
    for (const auto& row : table.modes)
        if (row.maxPoints < 1)
            throw std::runtime_error(at + ".maxPoints gives " + row.modeName + (row.premium ? " (premium)" : "") +
                                     " no maximum");
}

}  // namespace Server
