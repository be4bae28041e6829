#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BackendModulesState.h"
#include "app/BackendStepList.h"
#include "base/LifetimeGuard.h"

namespace App {

class GameStart;

// The driver's backend steps: the game starts as a player starts it, the backend's hand-over to
// the currency, inventory and matchmaking modules is printed as it comes, and once the game has
// reached its main state the steps run in order against the modules' interfaces, each awaiting
// its answer over frames, each printing the answer and what changed. A refusal is an answer; a
// step without one within MaxAnswerFrames ends the run as failed. Nothing else of a run is
// reported.
class BackendStepsRun {
public:
    // A wait runs the frames of at most this many seconds.
    static constexpr double MaxFramedWaitSeconds = 600.0;

    // The login, the start-up state, the refresh and the main state, as the default run allows.
    static constexpr int MaxStartFrames = 1200;
    // A local title answers within a few frames; a title server within a few seconds. The
    // store's stand-in answers on a thread of its own, late on a loaded machine: a wait goes on
    // past its frames until this much wall time has passed.
    static constexpr int MaxAnswerFrames = 600;
    static constexpr std::chrono::seconds MaxAnswerTime{10};
    // The venues' stakes are Standard ones; the ticket's region is the first the title knows.
    static constexpr const char* QueueType = "Standard";
    static constexpr const char* Region = "us";
    // A plausible game for a report: pins, strikes, spares, splits, perfect games.
    static constexpr const char* ReportedStatistics = "96,4,4,1,0";

    // The process's exit code: 0 when the game reached its main state and every step was answered.
    static int Run(GameStart& start, const std::vector<BackendStep>& steps);

private:
    explicit BackendStepsRun(std::vector<BackendStep> steps) : steps_(std::move(steps)) {}

    // False when the step got no answer in time.
    bool RunStep(std::size_t index, const BackendStep& step);
    // The steps of the trophy road, the pass, the league, the boards and the player's identity.
    bool RunProgressionStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The steps of the lucky wheel and the shop.
    bool RunShopWheelStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The steps of the daily calendar, the free rewards and the video chest.
    bool RunRewardsStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The steps of the ad chest and the mystery rewards.
    bool RunChestsStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The steps of the special offers and their pictures.
    bool RunOffersStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The skillshot run: the start, the report of its points and the claim of a reward it reached.
    bool RunSkillshotStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The recharge offer: its ladder, and the claim of the next level when it is due.
    bool RunUpsellStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The store's purchases, the crash points of their delivery and the start-up recovery.
    bool RunStoreStep(std::size_t index, const BackendStep& step, const BackendModulesState& before);
    // The store's products and catalogue, asked for when the start found none; false when they did not answer.
    bool PrepareStore(std::size_t index, const BackendStep& step);
    // "title wallet HC 80, SC 1000; client wallet ...": false when the title did not answer.
    static bool PrintWallets(std::size_t index, const BackendStep& step);
    // Runs frames until the answer is in; false when it did not come within MaxAnswerFrames
    // and MaxAnswerTime.
    static bool AwaitAnswer(const std::shared_ptr<bool>& answered);
    // Runs frames until done holds, within the bounds of an answer's wait; false when it did not.
    static bool RunFramesForAnswer(const std::function<bool()>& done);
    // Runs the frames of the seconds, the embedded title's clock moving along with them.
    static int Wait(double seconds);
    // Awaits the step's answer and prints it after the prefix; false when none came in time.
    static bool PrintAnswer(std::size_t index, const BackendStep& step, const std::shared_ptr<bool>& answered,
                            const std::shared_ptr<std::string>& text, const BackendModulesState& before,
                            const std::string& prefix = {});
    // A step whose module is not running is refused, and the run goes on.
    static bool PrintMissing(std::size_t index, const BackendStep& step, const char* module,
                             const BackendModulesState& before);
    // "Step 2 exchange:5: <what>; SC 500 -> 1000, HC 20 -> 15".
    static void PrintOutcome(std::size_t index, const BackendStep& step, const std::string& what,
                             const BackendModulesState& before);

    std::vector<BackendStep> steps_;
    // The venue of the last match a search found, for a report when the title's record is gone.
    std::optional<int> lastMatchVenue_;
    // A ticket's search answers long after its step.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace App
