/*
 * Asks the player for consent through configured views and stores the answers. Initialization
 * builds the view list from the configuration node and then starts the automatic ask for types
 * whose status is still unknown. Asks and the management view go through one queue, so that one
 * runs at a time. Each takes a snapshot of the statuses, shows its views, and stores only the
 * answers that differ from the snapshot. Callbacks that may run after the service is gone check a
 * lifetime token before they touch its members.
 */
#include "services/consent/ConsentService.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "framework/collections/InTurn.h"
#include "framework/logging/Log.h"
#include "services/consent/ConsentTypeRegistry.h"

namespace Halvoran::Consent {

namespace {

constexpr const char* ServiceName = "ConsentService";
constexpr const char* AskName = "AskForConsentAsync";
constexpr const char* NodeName = "ConsentConfigNode";

// The short name of a view type, as the log lines name it.
std::string ViewName(const Reflection::TypeInfo* type) {
    // "Game.Views.ConsentPopup" gives "ConsentPopup"; a name without a dot is returned whole, and
    // a null type gives an empty text.
    if (!type) return {};
    const auto& fullName = type->FullName();
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

// A mask that combines several types equals no entry of the list, so it is not a single type.
bool IsSingleType(ConsentType type) {
    return std::find(std::begin(SingleConsentTypes), std::end(SingleConsentTypes), type) != std::end(SingleConsentTypes);
}

// Rethrowing is the way to reach the text behind an exception_ptr. The pointer must not be null;
// the callers pass std::current_exception() from inside a catch block.
std::string ExceptionText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateInstance() const {
    return CreateConsentView(consentViewType);
}

ConsentService::ConsentService(Environment environment) : environment_(std::move(environment)) {}

ConsentService::~ConsentService() = default;

void ConsentService::OnInitialize() {
    const auto config = environment_.config ? environment_.config() : nullptr;
    // Returning here leaves the status controller null and the supported types at None. The other
    // methods check for that: statuses read as Unknown, and setting one does nothing.
    if (!config || !config->ContainsKey(ConsentConfigNode::ConfigKey)) {
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", NodeName, ServiceName);
        return;
    }
    configNode_ = config->GetDeserializedPropertyTree<ConsentConfigNode>(ConsentConfigNode::ConfigKey);
    // The key exists but gave no node; a default node keeps the later reads of configNode_ valid.
    if (!configNode_) configNode_ = std::make_shared<ConsentConfigNode>();

    consentStatusController_ =
        std::make_unique<ConsentStatusController>(configNode_->consentStatusDataTypeName, environment_.controller);
    // Changes made inside the controller are passed on to the subscribers of this service.
    controllerStatusChanged_ = consentStatusController_->ConsentStatusChanged().Subscribe(
        [this](ConsentType type, ConsentStatus status) { consentStatusChanged_.Invoke(type, status); });

    // The list has to be ready before the automatic ask, because AskForConsentAsync refuses types
    // that are not yet in supportedConsentTypes_.
    BuildViewList();
    automaticAsk_ = AskForConsentAutomatically();
}

void ConsentService::OnDeinitialize() {
    // With the views gone and no supported types left, a later ask for any type is refused as
    // unsupported, and the management view counts as not configured.
    consentViewsInfo_.clear();
    consentConfigurationView_.reset();
    supportedConsentTypes_ = ConsentType::None;
    controllerStatusChanged_.Reset();
}

void ConsentService::BuildViewList() {
    consentViewsInfo_.clear();
    consentConfigurationView_.reset();
    supportedConsentTypes_ = ConsentType::None;

    // By view type name, in the order first named; an unusable name maps to no entry.
    std::vector<std::pair<std::string, std::shared_ptr<ConsentViewInfo>>> byName;
    // Gives one shared entry per view name, so configurations naming the same view merge into it.
    // A name that was not found is remembered with a null entry, so its error is logged once even
    // if several configurations use it.
    const auto getOrCreate = [&byName](const std::string& name) -> std::shared_ptr<ConsentViewInfo> {
        if (name.empty()) return nullptr;
        for (const auto& [known, info] : byName)
            if (known == name) return info;
        std::shared_ptr<ConsentViewInfo> info;
        if (const auto* type = FindConsentViewType(name)) {
            info = std::make_shared<ConsentViewInfo>();
            info->consentViewType = type;
        } else {
            Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", ServiceName, name, NodeName);
        }
        byName.emplace_back(name, info);
        return info;
    };

    std::vector<std::shared_ptr<ConsentViewInfo>> listed;
    static const std::vector<ConsentTypeViewConfiguration> noConfigurations;
    const auto& configurations = configNode_->consentTypeViewConfigurations;
    for (const auto& configuration : configurations ? *configurations : noConfigurations) {
        const auto info = getOrCreate(configuration.consentViewTypeName);
        // Types of an unusable view are not added to the supported ones, so an ask for them is
        // refused unless another usable view covers them.
        if (!info) continue;
        info->consentType |= configuration.consentType;
        supportedConsentTypes_ |= configuration.consentType;
        // Several configurations may return the same entry; it is listed once, so that its view is
        // shown once per ask.
        if (std::find(listed.begin(), listed.end(), info) == listed.end()) listed.push_back(info);
    }
    // Views are asked in the order of their most important type. The stable sort leaves views of
    // equal rank in the order of the configuration.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        return PriorityIndex(a->consentType) < PriorityIndex(b->consentType);
    });
    consentViewsInfo_ = std::move(listed);

    // Resolved after the list is stored, so a view named only here takes no part in ordinary asks.
    // If the name is also used above, the same entry is shared.
    if (!configNode_->consentManagementViewTypeName.empty())
        consentConfigurationView_ = getOrCreate(configNode_->consentManagementViewTypeName);
}

// Returns the smallest place in ConsentPriority that the mask touches: a mask with the types at
// places 2 and 0 gets 0. A mask that touches none gets the largest value and sorts last.
int ConsentService::PriorityIndex(ConsentType mask) {
    for (std::size_t index = 0; index < ConsentPriority.size(); ++index)
        if (HasAny(mask, ConsentPriority[index])) return static_cast<int>(index);
    return std::numeric_limits<std::int32_t>::max();
}

// Returns a task that ends with true when nothing had to be asked or the ask succeeded, and with
// false after an error.
Task<bool> ConsentService::AskForConsentAutomatically() {
    Log::InfoFormat("{0} {1}", ServiceName, "AskForConsentAutomatically");
    TaskCompletionSource<bool> done;
    auto task = done.GetTask();
    ConsentType automatic = ConsentType::None;
    if (const auto& configurations = configNode_->consentTypeViewConfigurations) {
        // A configuration without a view name is left out, since BuildViewList makes no entry for
        // it and its types could make the whole ask fail as unsupported.
        for (const auto& configuration : *configurations)
            if (configuration.askForConsentAutomatically && !configuration.consentViewTypeName.empty())
                automatic |= configuration.consentType;
    } else {
        automatic = ConsentType::All;
    }

    // Nobody awaits this ask: whatever goes wrong is logged here rather than lost.
    auto fail = [done](const std::string& error) mutable {
        Log::ErrorFormat("{0} {1} failed: '{2}'.", ServiceName, "AskForConsentAutomatically", error);
        done.TrySetResult(false);
    };
    // Statuses are read only after the controller has initialized, so that stored answers are
    // known before deciding what to ask.
    consentStatusController_->WaitForInitialization().Then(lifetime_.Guard([this, automatic, done, fail](bool) mutable {
        try {
            ConsentType toAsk = ConsentType::None;
            // Only types still Unknown are asked: if two types are automatic and one already has
            // an answer, the mask holds just the other.
            for (const auto type : SingleConsentTypes)
                if (HasAny(automatic, type) && consentStatusController_->GetConsentStatus(type) == ConsentStatus::Unknown)
                    toAsk |= type;
            if (toAsk == ConsentType::None) {
                done.TrySetResult(true);
                return;
            }
            AskForConsentAsync(toAsk).Then([done, fail](const ConsentViewResult& result) mutable {
                if (result.HasError())
                    fail(result.Error());
                else
                    done.TrySetResult(true);
            });
        } catch (...) {
            fail(ExceptionText(std::current_exception()));
        }
    }));
    return task;
}

Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    // Keeps the requested bits that no view covers: a request of binary 011 with 001 supported
    // leaves 010. One such bit refuses the whole ask, and no view is shown even for the supported
    // part.
    const ConsentType unsupported = consentType & ~supportedConsentTypes_;
    if (unsupported != ConsentType::None) {
        Log::ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent views "
            "for missing types in '{4}'.",
            ServiceName, AskName, ConsentTypeName(unsupported), ConsentTypeName(supportedConsentTypes_), NodeName);
        return Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("Unable to ask for consent. Unsupported consent type."));
    }
    // Without a controller the supported types are None, so only an ask for None gets this far,
    // and it succeeds with no states.
    if (!consentStatusController_) return Task<ConsentViewResult>::FromResult(ConsentViewResult(std::vector<ConsentState>{}));
    return InTurnWithOtherAsks([this, consentType](Finish finish) { RunAsk(consentType, std::move(finish)); });
}

Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    // These checks let RunConsentManagement use the view entry and the controller without testing
    // them again.
    if (!consentConfigurationView_ || !consentConfigurationView_->consentViewType || !consentStatusController_) {
        return Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("Configuration consent view is not configured."));
    }
    return InTurnWithOtherAsks([this](Finish finish) { RunConsentManagement(std::move(finish)); });
}

// Queues the work and returns a task for its outcome. The work must call the Finish it is given,
// now or later, because the next ask waits for that call.
Task<ConsentViewResult> ConsentService::InTurnWithOtherAsks(std::function<void(Finish)> work) {
    TaskCompletionSource<ConsentViewResult> result;
    auto task = result.GetTask();
    auto run = [this, work = std::move(work), result]() mutable {
        // Shared by all copies of finish, so only the first call counts; a second one can neither
        // start another ask nor change the result.
        auto answered = std::make_shared<bool>(false);
        Finish finish = [this, result, answered, alive = lifetime_.Token()](ConsentViewResult outcome) mutable {
            if (*answered) return;
            *answered = true;
            // The members are touched only while the service lives, but the caller gets the result
            // either way. The queue moves on before the result is set, so an ask made in reaction
            // to the result lines up behind those already waiting.
            if (alive) {
                askRunning_ = false;
                StartNextAsk();
            }
            result.TrySetResult(std::move(outcome));
        };
        // Catches only what is thrown before the work returns; continuations that run later need
        // their own handling, as in RunAsk.
        try {
            work(finish);
        } catch (...) {
            // A view that throws ends its ask with an error; the asks after it still run.
            const auto error = ExceptionText(std::current_exception());
            Log::ErrorFormat("{0} {1} failed: '{2}'.", ServiceName, AskName, error);
            finish(ConsentViewResult::FromError(error));
        }
    };
    waitingAsks_.push_back(std::move(run));
    StartNextAsk();
    return task;
}

void ConsentService::StartNextAsk() {
    if (askRunning_ || waitingAsks_.empty()) return;
    // Taken out of the queue before it runs, because the work may finish at once and come back
    // into this method.
    auto next = std::move(waitingAsks_.front());
    waitingAsks_.pop_front();
    // Set before the call: work that finishes at once clears the flag inside next(), and setting
    // it afterwards would block the queue for good.
    askRunning_ = true;
    next();
}

// Needs a controller; both kinds of ask check for one before they are queued.
ConsentService::Snapshot ConsentService::TakeSnapshot() {
    Snapshot snapshot;
    for (const auto type : SingleConsentTypes) snapshot[type] = consentStatusController_->GetConsentStatus(type);
    return snapshot;
}

// Goes through the mask type by type, because GetConsentStatus answers Unknown for a combined
// mask.
std::vector<ConsentState> ConsentService::CurrentStates(ConsentType mask) {
    std::vector<ConsentState> states;
    for (const auto type : SingleConsentTypes)
        if (HasAny(mask, type)) states.emplace_back(type, GetConsentStatus(type));
    return states;
}

// Shows every view that covers at least one requested type, one after the other, and finishes with
// the states of all of them.
void ConsentService::RunAsk(ConsentType consentType, Finish finish) {
    consentStatusController_->WaitForInitialization().Then([this, consentType, finish, alive = lifetime_.Token()](bool) {
        if (!alive) return;
        try {
            // Taken after the controller has initialized and before the first view, as the base
            // against which the answers are compared at the end.
            const auto snapshot = TakeSnapshot();
            std::vector<std::shared_ptr<ConsentViewInfo>> entries;
            // One shared type is enough to choose a view, and the view is then asked for all of
            // its configured types. A request for one type can therefore bring answers for others
            // as well.
            for (const auto& info : consentViewsInfo_)
                if (HasAny(info->consentType, consentType)) entries.push_back(info);
            auto collected = std::make_shared<std::vector<ConsentState>>();

            InTurn<std::shared_ptr<ConsentViewInfo>>(
                std::move(entries),
                [this, consentType, finish, collected, alive](const std::shared_ptr<ConsentViewInfo>& info,
                                                              InTurnNext next) {
                    const auto viewName = ViewName(info->consentViewType);
                    Log::InfoFormat("{0} {1} for type {2} using view {3}.", ServiceName, AskName,
                                    ConsentTypeName(info->consentType), viewName);
                    const auto view = info->CreateInstance();
                    if (!view) {
                        // The sequence is told to stop before finish is called, because finish may
                        // start the next waiting ask immediately.
                        next(false);
                        finish(ConsentViewResult::FromError("Unable to create consent view '" + viewName + "'."));
                        return;
                    }
                    const ConsentType viewTypes = view->SupportedConsentTypes();
                    // The view itself must support everything configured for it, not just the
                    // types of this ask.
                    if (!HasAll(viewTypes, info->consentType)) {
                        Log::ErrorFormat(
                            "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix "
                            "configuration in '{5}'.",
                            ServiceName, AskName, viewName, ConsentTypeName(consentType & ~viewTypes),
                            ConsentTypeName(consentType), NodeName);
                        next(false);
                        finish(ConsentViewResult::FromError("Configuration error. Invalid consent type for view."));
                        return;
                    }
                    const auto mask = info->consentType;
                    // The view is kept until it answers.
                    Task<ConsentViewResult> shown;
                    // A later view is started from the answer of the one before, possibly outside
                    // the try block around the sequence, so a throwing Show is caught here.
                    try {
                        shown = view->Show(CurrentStates(mask));
                    } catch (...) {
                        const auto error = ExceptionText(std::current_exception());
                        Log::ErrorFormat("{0} {1} failed: '{2}'.", ServiceName, AskName, error);
                        next(false);
                        finish(ConsentViewResult::FromError(error));
                        return;
                    }
                    shown.Then([view, mask, viewName, finish, collected, next, alive](
                                                             const ConsentViewResult& result) {
                        LogViewResult(mask, viewName, result);
                        if (result.HasError()) {
                            next(false);
                            finish(result);
                            return;
                        }
                        const auto& states = *result.ConsentsStates();
                        // Answers are only gathered at this point; they are stored together in the
                        // closing callback.
                        collected->insert(collected->end(), states.begin(), states.end());
                        next(true);
                    });
                },
                [this, finish, snapshot, collected, alive] {
                    // If the service is gone, nothing is stored, but the caller still gets the
                    // collected states.
                    if (alive) ApplyConsentStatusChange(snapshot, *collected);
                    finish(ConsentViewResult(*collected));
                });
        } catch (...) {
            const auto error = ExceptionText(std::current_exception());
            Log::ErrorFormat("{0} {1} failed: '{2}'.", ServiceName, AskName, error);
            finish(ConsentViewResult::FromError(error));
        }
    });
}

// An exception thrown directly in this method is caught by InTurnWithOtherAsks and ends the ask
// with an error.
void ConsentService::RunConsentManagement(Finish finish) {
    const auto snapshot = TakeSnapshot();
    const auto view = consentConfigurationView_->CreateInstance();
    const auto viewName = ViewName(consentConfigurationView_->consentViewType);
    if (!view) {
        finish(ConsentViewResult::FromError("Unable to create consent view '" + viewName + "'."));
        return;
    }
    // The view receives the current status of each single type. Capturing it in the continuation
    // keeps it alive until it answers.
    view->Show(CurrentStates(ConsentType::All))
        .Then([this, view, snapshot, finish, alive = lifetime_.Token()](const ConsentViewResult& result) {
            // After an error the stored statuses stay as they are, and the caller receives the
            // error itself.
            if (alive && !result.HasError()) ApplyConsentStatusChange(snapshot, *result.ConsentsStates());
            finish(result);
        });
}

// Stores the answers that differ from the snapshot and announces each of them to the subscribers.
void ConsentService::ApplyConsentStatusChange(const Snapshot& snapshot, const std::vector<ConsentState>& states) {
    if (!consentStatusController_) return;
    bool changed = false;
    for (const auto& state : states) {
        const auto found = snapshot.find(state.consentType);
        // A type missing from the snapshot counts as Unknown before, so an answer of Unknown for
        // it is no change.
        const ConsentStatus previous = found == snapshot.end() ? ConsentStatus::Unknown : found->second;
        if (state.consentStatus == previous) continue;
        Log::InfoFormat("{0} {1} consent type '{2}' status changed from '{3}' to '{4}'.", ServiceName,
                        "ApplyConsentStatusChange", ConsentTypeName(state.consentType),
                        Reflection::EnumMemberName(previous), Reflection::EnumMemberName(state.consentStatus));
        consentStatusController_->SetConsentStatus(state.consentType, state.consentStatus);
        consentStatusChanged_.Invoke(state.consentType, state.consentStatus);
        changed = true;
    }
    // Saved once after the loop, however many types changed, and not at all when none did.
    if (changed) consentStatusController_->SaveConsentStatuses();
}

void ConsentService::LogViewResult(ConsentType mask, const std::string& viewName, const ConsentViewResult& result) {
    Log::Info([mask, viewName, result] {
        std::string text = std::string(ServiceName) + " " + AskName + " for type " + ConsentTypeName(mask) +
                           " using view " + viewName + ". Result is ";
        // An error result is reported by its text alone, before the states are read.
        if (result.HasError()) return text + "an error: '" + result.Error() + "'.";
        for (const auto& state : *result.ConsentsStates())
            text += "\n" + ConsentTypeName(state.consentType) + " : " + Reflection::EnumMemberName(state.consentStatus);
        return text;
    });
}

ConsentStatus ConsentService::GetConsentStatus(ConsentType consentType) {
    // A combined mask has no single status to return, so it is logged and answered with Unknown.
    if (!IsSingleType(consentType)) {
        Log::WarningFormat("{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
                           ServiceName, "GetConsentStatus", "consentType");
        return ConsentStatus::Unknown;
    }
    return consentStatusController_ ? consentStatusController_->GetConsentStatus(consentType) : ConsentStatus::Unknown;
}

void ConsentService::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) {
    if (!consentStatusController_) return;
    // Unlike GetConsentStatus this accepts a combined mask and sets each type in it separately.
    for (const auto type : SingleConsentTypes)
        if (HasAny(consentType, type)) consentStatusController_->SetConsentStatus(type, consentStatus);
}

}  // namespace Halvoran::Consent
