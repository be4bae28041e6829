/*
 * Run brings the game to its main state, waits for the backend's hand-over, runs the steps in
 * order and shuts everything down. RunStep takes a snapshot of the modules, then handles the step
 * itself or passes it to the function for its family. Most steps send a request whose callback
 * fills a shared text and flag; PrintAnswer drives frames until the flag is up, and PrintOutcome
 * adds what changed since the snapshot. Answers arrive only while frames run, so each wait here
 * has to drive the player loop. A step returning false ends the run.
 */
#include "app/BackendStepsRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/BackendHandOverWatch.h"
#include "app/BootTutorial.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/ReportText.h"
#include "app/TitleClock.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/CurrencyRules.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"

namespace App {

namespace {

using Engine::Console;
using Halvoran::GameBackend::CurrencyRules;
using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::IInventoryService;
using Halvoran::GameBackend::IMatchmakingService;
using Halvoran::GameBackend::MatchData;
using Halvoran::Text::FormatWith;
using Kind = BackendStep::Kind;

// The source the match end gives a win's coins.
constexpr const char* MatchSource = "match";

// A title server address decides between two ways of passing time: over the network real time must
// pass as well, while the embedded title's clock can be moved by hand.
bool OverHttp() { return !PlayFab::PlayFabSettings::TitleServerUrl().empty(); }

// The failure text is ignored on success, and an empty one leaves out the brackets.
std::string Outcome(bool success, const std::string& failureText) {
    if (success) return "done";
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

// A failed search reads like any other refusal, with the match's own error as reason; the
// remaining fields are used only on success.
std::string DescribeMatch(bool success, const MatchData& match) {
    if (!success) return Outcome(false, match.error);
    std::vector<std::string> coins;
    for (const auto amount : match.softCurrency) coins.push_back(std::to_string(amount));
    return FormatWith("matched at venue {0} (trophies {1}; coins {2})", match.matchVenueId, JoinNumbers(match.trophies),
                      coins.empty() ? std::string("none") : JoinNames(coins));
}

// What the item holds against what its next level asks, as the local check saw it.
std::string UpgradeShortfall(const IInventoryService& inventory, const std::string& itemId) {
    const auto* owned = inventory.GetOwnedItemData(itemId);
    const auto* item = inventory.GetItemData(itemId);
    if (!owned || !item) return " (not owned)";
    const auto& table = inventory.GetItemUpgradeData(*item);
    // Row `level` of the table belongs to the current level and the following row to the next one.
    // With 10 rows, level 3 reads row 4, while level 9 gives 10 and is reported as the last.
    const auto next = static_cast<std::size_t>(owned->level) + 1;
    const auto currency = Core::GetService<ICurrencyService>();
    const std::int64_t coins = currency ? currency->SoftCurrency() : 0;
    // The negative test is needed besides the size test: level -1 would wrap round to row 0 and
    // look valid. Both must precede the access to the table.
    if (owned->level < 0 || next >= table.size()) return FormatWith(" (level {0} is the last)", owned->level);
    return FormatWith(" (level {0}: {1} of {2} copies, {3} of {4} coins)", owned->level, owned->amount,
                      table[next].itemsNeeded, coins,
                      table[next].softCurrencyNeeded);
}

}  // namespace

// Returns 0 only if every step returned true and the framework reports its shutdown as complete.
// Refused requests do not change the code, so it tells that the steps ran, not that the title
// granted them.
int BackendStepsRun::Run(GameStart& start, const std::vector<BackendStep>& steps) {
    // Asks `start` for its session on each call instead of keeping one, so the watch does not hold
    // on to a session from before a restart.
    auto reportedFlags = [&start] { return start.Session().CloudData().ReportedFlags(); };
    auto watch = std::make_unique<BackendHandOverWatch>(reportedFlags);
    watch->Attach();
    for (;;) {
        // The main state and the login's hand-over, which over the network may come after it,
        // then the rest of the player data's round trip with the run's one refresh.
        int frames = 0;
        // RunFrame stands last in the condition, so no frame runs once the start is complete or
        // the limit is reached, and a loop that refuses a frame ends the wait. The tutorial's busy
        // frames extend the limit instead of using it up.
        for (const bool overHttp = OverHttp();
             !(MainStateIsUp() && watch->StartUpHandedOver() && !BootTutorial::Busy()) &&
             frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
             ++frames)
            if (overHttp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Gets what is left of the start's frames. The busy frames can carry the count past the
        // limit, hence the floor: a limit of 1000 and 1200 frames run would give -200 and passes
        // 0.
        start.Session().CloudData().Finish(std::max(MaxStartFrames - frames, 0));
        // Another round comes only if the main state was missed and a patch may be the cause; any
        // other failure is reported below.
        if (MainStateIsUp() || !start.PatchMayHaveBrokenIt()) break;
        // The old watch is stopped before the restart, and the new one is attached before the next
        // frames run, so the hand-over of the new start is counted afresh.
        watch->Stop();
        start.StartAgainWhenThePatchBrokeIt();
        watch = std::make_unique<BackendHandOverWatch>(reportedFlags);
        watch->Attach();
    }
    int exitCode = 1;
    if (!MainStateIsUp()) {
        Console::WriteLine("Backend steps: the game did not reach its main state");
    } else if (!watch->StartUpHandedOver()) {
        Console::WriteLine("Backend steps: the backend handed the modules nothing (the login did not succeed)");
    } else {
        BackendStepsRun run(steps);
        exitCode = 0;
        for (std::size_t i = 0; i < run.steps_.size(); ++i) {
            // Steps are numbered from 1 in the output. The first one to return false ends the run,
            // since the later ones may build on its answer.
            if (run.RunStep(i + 1, run.steps_[i])) continue;
            exitCode = 1;
            break;
        }
        // An answer still out is not waited for: the steps said what to wait for.
        run.lifetime_.Revoke();
    }
    // From here on the order matters: watch, then framework, then player loop. This part is
    // reached after a failed start as well, so that too ends in a regular shutdown.
    watch->Stop();
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    // Read after ShutDown, because the flag tells whether that went through; if not, even a run of
    // completed steps ends with 1.
    return framework.Report().deinitialized ? exitCode : 1;
}

bool BackendStepsRun::AwaitAnswer(const std::shared_ptr<bool>& answered) {
    return RunFramesForAnswer([&answered] { return *answered; });
}

// Runs frames until `done` holds and returns whether it does. The condition is tested before the
// first frame, so an answer given during the call itself costs none.
bool BackendStepsRun::RunFramesForAnswer(const std::function<bool()>& done) {
    const bool overHttp = OverHttp();
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; !done(); ++frame) {
        // Giving up takes both limits, the frames and the wall time: frames without rendering can
        // be over long before a server has answered. Past the frame limit each round sleeps a
        // millisecond so the remaining time is not spent spinning.
        if (frame >= MaxAnswerFrames) {
            if (std::chrono::steady_clock::now() - started >= MaxAnswerTime) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!Engine::PlayerLoop::RunFrame()) break;
        // Over the network each frame gives the answer a moment of wall time, as a real frame would.
        if (overHttp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again rather than assumed false, as the answer may have come in the very frame after
    // which the player loop stopped.
    return done();
}

// Returns the number of frames that ran, which is lower than planned if the player loop stops
// early.
int BackendStepsRun::Wait(double seconds) {
    // The frame count is rounded up so the wait is never cut short: at 0.02 s a frame, 0.05 s
    // gives 2.5 and so 3 frames. The tiny amount subtracted keeps a quotient such as 50.0000000001
    // from becoming 51.
    const double frameTime = Engine::PlayerLoop::FrameTime();
    // At most ten minutes of frames: a longer wait moves the embedded title's clock on faster
    // than the frames, and lasts ten minutes on a title server.
    const int frames = static_cast<int>(std::ceil(std::min(seconds, MaxFramedWaitSeconds) / frameTime - 1e-9));
    const bool overHttp = OverHttp();
    double moved = 0.0;
    for (int frame = 1; frame <= frames; ++frame) {
        // The title's clock keeps pace with the game's frames, so that a poll due after some
        // seconds of game time meets a title that is as many seconds on; on a title server the
        // seconds pass for real.
        if (overHttp) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameTime));
        } else {
            // A clock that follows the frames is moved by the frame itself: here only by what
            // the frames do not cover.
            const double covered = TitleClock::FollowsFrames() ? frame * frameTime : 0.0;
            // The target is the share of the wait due by this frame, less what the frames add
            // themselves. With 0.05 s over 3 frames of 0.02 s, frame 1 gives 0.0167 - 0.02, below
            // zero, and max keeps it at 0, so the clock never goes back. For an hour squeezed into
            // ten minutes of frames, each frame adds five more frame times.
            const double target = std::max(moved, seconds * frame / frames - covered);
            // Only the difference from the last target is passed on, so rounding does not add up
            // over the frames.
            PlayFab::LocalTitle::AdvanceClock(target - moved);
            moved = target;
        }
        // The frame that failed is not counted.
        if (!Engine::PlayerLoop::RunFrame()) return frame - 1;
    }
    return frames;
}

void BackendStepsRun::PrintOutcome(std::size_t index, const BackendStep& step, const std::string& what,
                                   const BackendModulesState& before) {
    // Compares the modules now with the snapshot taken before the step. Whatever changed in the
    // frames between is listed, including the effect of an earlier ticket's search that ended
    // meanwhile.
    const auto changes = BackendModulesState::Read().ChangesSince(before);
    Console::WriteLine(FormatWith("Step {0} {1}: {2}; {3}", index, step.text, what,
                                  changes.empty() ? std::string("no change") : JoinNames(changes)));
}

// The common end of a step with one request. The callback must have written `text` before it
// raises `answered`, because the text is read as soon as the wait ends.
bool BackendStepsRun::PrintAnswer(std::size_t index, const BackendStep& step, const std::shared_ptr<bool>& answered,
                                  const std::shared_ptr<std::string>& text, const BackendModulesState& before,
                                  const std::string& prefix) {
    if (!AwaitAnswer(answered)) {
        Console::WriteLine(FormatWith("Step {0} {1}: no answer within {2} frames", index, step.text, MaxAnswerFrames));
        return false;
    }
    PrintOutcome(index, step, prefix + *text, before);
    return true;
}

// A missing module is reported in the form of a refusal and returns true, so the following steps
// still run.
bool BackendStepsRun::PrintMissing(std::size_t index, const BackendStep& step, const char* module,
                                   const BackendModulesState& before) {
    PrintOutcome(index, step, FormatWith("refused (no {0} module)", module), before);
    return true;
}

bool BackendStepsRun::RunStep(std::size_t index, const BackendStep& step) {
    // Must come before any request: all the changes printed for this step are measured against it.
    const BackendModulesState before = BackendModulesState::Read();
    // Shared with the callbacks, which may outlive this call when the wait is given up.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    // Most steps answer through a success flag and a failure text.
    auto onAnswer = [answered, text](bool success, const std::string& failureText) {
        *text = Outcome(success, failureText);
        *answered = true;
    };
    const auto missing = [&](const char* module) { return PrintMissing(index, step, module, before); };
    const auto answer = [&](const std::string& prefix = {}) {
        return PrintAnswer(index, step, answered, text, before, prefix);
    };

    switch (step.kind) {
        case Kind::Show:
            // Prints the snapshot just taken and sends nothing, so there is no outcome line with
            // changes.
            for (const auto& line : before.Describe()) Console::WriteLine(FormatWith("Step {0} {1}: {2}", index, step.text, line));
            return true;
        case Kind::Exchange: {
            const auto currency = Core::GetService<ICurrencyService>();
            if (!currency) return missing("currency");
            currency->ExchangeHardCurrencyForSoftCurrency(step.number, onAnswer);
            return answer();
        }
        case Kind::Upgrade: {
            const auto inventory = Core::GetService<IInventoryService>();
            if (!inventory) return missing("inventory");
            // Sent whatever the local check says: the title judges on its own.
            const std::string local = inventory->CanUpgradeItem(step.id)
                                          ? "the local check allows it"
                                          : "the local check refuses it" + UpgradeShortfall(*inventory, step.id);
            // This answer also carries a response, which is dropped here: the changes printed
            // afterwards show the new level.
            inventory->UpgradeItem(step.id, [onAnswer](bool success, const auto*, const std::string& failureText) {
                onAnswer(success, failureText);
            });
            return answer(local + "; ");
        }
        case Kind::Equip: {
            const auto inventory = Core::GetService<IInventoryService>();
            if (!inventory) return missing("inventory");
            inventory->ChangeEquippedItem(step.id, onAnswer);
            return answer();
        }
        case Kind::Set: {
            const auto inventory = Core::GetService<IInventoryService>();
            if (!inventory) return missing("inventory");
            inventory->ChangeEquippedSet(step.id, onAnswer);
            return answer();
        }
        case Kind::Bot: {
            const auto matchmaking = Core::GetService<IMatchmakingService>();
            if (!matchmaking) return missing("matchmaking");
            // Guarded through lifetime_, since the callback uses `this` for the remembered venue;
            // the callbacks that touch only shared pointers go without. Run revokes the guard
            // while the object still exists.
            matchmaking->MatchmakingBotRequest(
                static_cast<int>(step.number), QueueType,
                lifetime_.Guard([this, answered, text](bool success, const MatchData& match) {
                    *text = DescribeMatch(success, match);
                    // Kept for a later report step, which falls back on it when its snapshot holds
                    // no match venue. A failed search leaves the earlier venue in place.
                    if (success) lastMatchVenue_ = match.matchVenueId;
                    *answered = true;
                }));
            return answer();
        }
        case Kind::Ticket: {
            const auto matchmaking = Core::GetService<IMatchmakingService>();
            if (!matchmaking) return missing("matchmaking");
            // The search answers after its polls, in later steps' frames; the step waits for the
            // ticket to be open (the search can be cancelled) or for an early end.
            auto ended = std::make_shared<bool>(false);
            // The callback holds its own copies of index and step, so the line it prints names the
            // step that opened the search, even when it appears among a later step's output.
            matchmaking->MatchmakingRequest(
                static_cast<int>(step.number), QueueType, Region, false,
                lifetime_.Guard([this, index, step, ended](bool success, const MatchData& match) {
                    *ended = true;
                    if (success) lastMatchVenue_ = match.matchVenueId;
                    Console::WriteLine(FormatWith("Search of step {0} {1}: {2}", index, step.text, DescribeMatch(success, match)));
                }));
            for (int frame = 0; !*ended && !matchmaking->CanCancelMatchmaking() && frame < MaxAnswerFrames; ++frame)
                if (!Engine::PlayerLoop::RunFrame()) break;
            // The loop can also end at the frame limit or because the player loop stopped, so both
            // conditions are tested again before the step counts as done.
            if (!*ended && !matchmaking->CanCancelMatchmaking()) {
                Console::WriteLine(FormatWith("Step {0} {1}: no ticket within {2} frames", index, step.text, MaxAnswerFrames));
                return false;
            }
            // "Ended at once" covers a match as well as a failure; the line printed by the
            // callback has already told which.
            PrintOutcome(index, step, *ended ? "the search ended at once" : "ticket open, polling", before);
            return true;
        }
        case Kind::Report: {
            const auto matchmaking = Core::GetService<IMatchmakingService>();
            if (!matchmaking) return missing("matchmaking");
            // The match end pays a win's coins locally from the venue of the match, as the title does.
            const std::optional<int> venue = before.matchVenue ? before.matchVenue : lastMatchVenue_;
            const int place = static_cast<int>(step.number);
            matchmaking->ReportMatch(
                [answered, text, place, venue](bool success, const std::string& failureText) {
                    *text = Outcome(success, failureText);
                    *answered = true;
                    // Place 0 is the win, so only "report:0" can add coins, and only once the
                    // title has accepted the report and a venue is known.
                    if (!success || place != 0 || !venue) return;
                    // The services are looked up when the answer arrives; if one of them is gone
                    // by then, the coins are left out and the report's outcome stands.
                    const auto matchmakingNow = Core::GetService<IMatchmakingService>();
                    const auto currency = Core::GetService<ICurrencyService>();
                    const auto* venueData = matchmakingNow ? matchmakingNow->GetVenueData(*venue) : nullptr;
                    // The test for an empty prize list protects the call of front() below.
                    if (!currency || !venueData || venueData->winCurrencyPrize.empty()) return;
                    // The premium pass's "currencyBonus", as the match starter applies it.
                    bool premium = false;
                    // A factor of 1 leaves the prize unchanged when there is no pass module or it
                    // has no such multiplier.
                    float bonus = 1.0F;
                    if (const auto pass = Core::GetService<Halvoran::GameBackend::IBattlePassService>()) {
                        premium = pass->BattlePassUserData().isPremiumActive;
                        for (const auto& named : pass->BattlePassData().bonusMultipliers)
                            if (named.bonusName == "currencyBonus") bonus = named.bonusMultiplier;
                    }
                    const auto coins = CurrencyRules::WinPrize(venueData->winCurrencyPrize.front(), premium, bonus);
                    // Changes the local balance only; no request goes out for it. It happens
                    // before the outcome is printed, so the coins also show among the changes.
                    currency->AddCurrencyToLocalState("SC", coins, MatchSource);
                    *text += FormatWith(", a win's {0} coins added locally", coins);
                },
                place, {"false", ReportedStatistics});
            return answer();
        }
        case Kind::Cancel: {
            const auto matchmaking = Core::GetService<IMatchmakingService>();
            if (!matchmaking) return missing("matchmaking");
            matchmaking->CancelMatchmakingRequest(onAnswer);
            return answer();
        }
        case Kind::Wait: {
            const int frames = Wait(step.seconds);
            // Over the network the time printed is capped, since longer waits are cut there; with
            // the embedded title the full length is printed, as its clock is moved that far.
            PrintOutcome(index, step,
                         OverHttp() ? FormatWith("{0} frames over {1} s of real time", frames,
                                                 std::min(step.seconds, MaxFramedWaitSeconds))
                                    : FormatWith("{0} frames; the title's clock moved on {1} s", frames, step.seconds),
                         before);
            return true;
        }
        // The snapshot is handed on, not taken again, so the family functions measure changes from
        // the same point.
        case Kind::Wheel:
        case Kind::ShopVideo:
        case Kind::BuyChest:
        case Kind::Deal:
        case Kind::VideoDeal:
        case Kind::RefreshDeals:
            return RunShopWheelStep(index, step, before);
        case Kind::Daily:
        case Kind::Free:
        case Kind::VideoChest:
            return RunRewardsStep(index, step, before);
        case Kind::Skillshot:
            return RunSkillshotStep(index, step, before);
        case Kind::Upsell:
            return RunUpsellStep(index, step, before);
        case Kind::Buy:
        case Kind::BuyRealMoney:
        case Kind::Crash:
        case Kind::Recover:
            return RunStoreStep(index, step, before);
        case Kind::AdChest:
        case Kind::AdChestCancel:
        case Kind::Mystery:
            return RunChestsStep(index, step, before);
        case Kind::Offers:
        case Kind::Seen:
        case Kind::Picture:
            return RunOffersStep(index, step, before);
        // Takes every kind not named above, such as the road, pass, league and profile steps. A
        // new kind without a case of its own ends up here too.
        default:
            return RunProgressionStep(index, step, before);
    }
    return true;
}

}  // namespace App
