/*
 * Turns the driver's arguments into an Options value, or into an error text or a request for help.
 * Declare binds the options to the fields of one Options object through OptionGroup, which joins
 * each value option to a check and a converting function; both use the same parsers, so a text
 * that passed its check can be converted without another test. Rules between options are given to
 * CLI11 as needs and excludes, and the ones it cannot express are tested in a callback after the
 * parse. ParseCommandLine and Usage share Declare, so the help and the accepted options stay in
 * step.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>

#include "base/text/Format.h"
#include "base/text/NumberParser.h"
#include "framework/testplugins/TestPluginsParameters.h"
#include "platform/engine/SystemLanguage.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;
using Halvoran::Text::NumberStyles;

constexpr const char* ProgramName = "halvoran_app";
// OneOf keeps a reference to these lists, and their order is the order in which a refusal names
// the choices.
constexpr std::array<std::string_view, 3> BallTypes = {"heavy", "fast", "accuracy"};
constexpr std::array<std::string_view, 5> PlayModes = {"ranked", "practice", "local", "skillshot", "accuracy"};
constexpr std::array<std::string_view, 3> AiPlans = {"easy", "mid", "hard"};

// Used twice for each whole-number option, first by its check and then by the function that stores
// the value. An empty result stands for a refusal, so that 0 remains an ordinary value.
std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    if (!Halvoran::Text::TryParseInt32(text, value, NumberStyles::Integer)) return std::nullopt;
    return value;
}

// A finite decimal number in the invariant form ("0.05", "-0.2").
std::optional<float> ParseDecimal(const std::string& text) {
    float value = 0.0F;
    // The finite test keeps infinity and NaN out; a distance or speed of that kind would spread
    // through the calculations made with it.
    if (!Halvoran::Text::TryParseSingle(text, value, NumberStyles::Float) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A moment in UTC ("2026-03-04T10:00:00"; a zone given moves it to UTC).
std::optional<Halvoran::DateTime> ParseUtcTime(const std::string& text) {
    using Halvoran::DateTimeStyles;
    Halvoran::DateTime value;
    // A time without a zone is taken as UTC and one with a zone is converted: 10:00 with the zone
    // +02:00 becomes 08:00. Empty text is refused before the parser sees it.
    if (text.empty() ||
        !Halvoran::DateTime::TryParse(text, value, DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal))
        return std::nullopt;
    // Marks the result as UTC, so that later conversions do not take it for local time.
    return Halvoran::DateTime::SpecifyKind(value, Halvoran::DateTimeKind::Utc);
}

// Why a value is refused (CLI11 puts the option's name before it), or empty when it is taken.
using Check = std::function<std::string(const std::string&)>;

// Makes a check with an inclusive lower bound: with a minimum of 1, "1" passes and "0" is refused
// as "'0' is not a whole number of 1 or more". Text that is no number at all gets the same
// message.
Check WholeNumberFrom(int minimum) {
    return [minimum](const std::string& text) {
        const auto value = ParseWholeNumber(text);
        return value && *value >= minimum ? std::string()
                                          : FormatWith("'{0}' is not a whole number of {1} or more", text, minimum);
    };
}

// Any finite number of the unit, or only those above 0.
Check NumberOf(std::string unit, bool aboveZero = false) {
    return [unit = std::move(unit), aboveZero](const std::string& text) {
        const auto value = ParseDecimal(text);
        // The bound is strict where it applies: "0" is refused as a speed, while "0" and "-0.2"
        // both pass as a sideways distance in metres.
        if (value && (!aboveZero || *value > 0.0F)) return std::string();
        return FormatWith(aboveZero ? "'{0}' is not a number of {1} above 0" : "'{0}' is not a number of {1}", text,
                          unit);
    };
}

// The argument completes the message, so it needs its article: "a folder" gives "needs a folder".
// Whether the folder or file exists is not looked at here.
Check NotEmpty(std::string what) {
    return [what = std::move(what)](const std::string& text) { return text.empty() ? "needs " + what : std::string(); };
}

// A value out of a short list of names.
template <std::size_t N>
Check OneOf(const std::array<std::string_view, N>& allowed) {
    // The list is captured by reference, so it has to outlive the check. The arrays at the top of
    // this namespace do; a local or temporary array would leave the reference dangling.
    return [&allowed](const std::string& text) {
        // The comparison is exact, case included: "Heavy" is refused with "'Heavy' is not one of
        // heavy, fast, accuracy".
        for (const auto name : allowed)
            if (text == name) return std::string();
        std::string names;
        for (const auto name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
        return FormatWith("'{0}' is not one of {1}", text, names);
    };
}

Check LanguageCode() {
    return [](const std::string& text) {
        // The engine's own lookup decides, so the accepted codes follow its table and there is no
        // second list to keep in step. Unknown is its answer for a code it does not have.
        if (!text.empty() && Engine::SystemLanguageOfLocale(text) != Engine::SystemLanguage::Unknown)
            return std::string();
        return FormatWith("'{0}' is not a language code the engine knows (such as en, de, ja or zh-TW)", text);
    };
}

Check WebAddress() {
    return [](const std::string& text) {
        // Looks at the scheme alone, in lower case. A host or port that is wrong shows up when the
        // address is used, not at the parse.
        return text.starts_with("http://") || text.starts_with("https://")
                   ? std::string()
                   : FormatWith("'{0}' is not an http:// or https:// address", text);
    };
}

Check UtcTime() {
    return [](const std::string& text) {
        // Goes through the same parser as the function that stores the time, so a text accepted
        // here gives a value there.
        return ParseUtcTime(text) ? std::string()
                                  : FormatWith("'{0}' is not a time such as 2026-03-04T10:00:00", text);
    };
}

Check RemoteParameter() {
    return [](const std::string& text) {
        std::string error;
        // The parsed parameter is dropped; this call is made for the error text, and the option's
        // function parses the text again to keep the result.
        return Halvoran::TestPlugins::ParseRemoteParameter(text, error) ? std::string() : error;
    };
}

// The check of a list option: its parser's error, none for a good list.
template <auto Parse>
Check ListCheck() {
    return [](const std::string& text) {
        // The parser is a template argument, so one check serves the step and answer lists alike.
        // It requires a result whose error member is an optional text; the steps themselves are
        // parsed again when the option is stored.
        auto parsed = Parse(text);
        return parsed.error ? *parsed.error : std::string();
    };
}

// Declares the options of one help group. Every option's text passes its check before its
// function sees it, so the functions only convert; a number is read by the invariant parser,
// never by CLI11's own conversion (which would read "010" as octal).
class OptionGroup {
public:
    // The application is held by reference and has to outlive the group. The group itself may go
    // out of scope once its options are declared, because none of their functions refers back to
    // it.
    OptionGroup(CLI::App& app, std::string name) : app_(app), name_(std::move(name)) {}

    // The base of the value options that take a single text. CLI11 runs the check on the text
    // during the parse and hands it to take only if the check returned nothing. The returned
    // pointer belongs to the application and is used to add needs and excludes.
    CLI::Option* Value(const std::string& flag, const std::string& label, const std::string& help, Check check,
                       std::function<void(const std::string&)> take) {
        return app_.add_option_function<std::string>(flag, std::move(take), help)
            ->type_name(label)
            ->check(Validator(std::move(check)))
            ->group(name_);
    }

    // The target is captured by reference and must still exist at the parse. The help's default is
    // read from it here, at the declaration, so the field's initial value is the single place
    // where a default is set.
    CLI::Option* WholeNumber(const std::string& flag, const std::string& label, const std::string& help, int& target,
                             int minimum) {
        return Value(flag, label, help, WholeNumberFrom(minimum),
                     [&target](const std::string& text) { target = *ParseWholeNumber(text); })
            ->default_str(std::to_string(target));
    }

    // The caller passes the check, as some numbers must be above 0 and others may be negative. It
    // has to refuse whatever ParseDecimal refuses, because the result is dereferenced without a
    // test.
    CLI::Option* Number(const std::string& flag, const std::string& label, const std::string& help, float& target,
                        Check check) {
        return Value(flag, label, help, std::move(check),
                     [&target](const std::string& text) { target = *ParseDecimal(text); })
            ->default_str(FormatWith("{0}", target));
    }

    template <typename Target>
    CLI::Option* Text(const std::string& flag, const std::string& label, const std::string& help, Target& target,
                      Check check) {
        // Target may be a string or another type that a string can be assigned to, such as an
        // optional one. No default is shown in the help unless the caller adds it.
        return Value(flag, label, help, std::move(check), [&target](const std::string& text) { target = text; });
    }

    // Given once or more, one value each time, kept in the order given.
    CLI::Option* Repeated(const std::string& flag, const std::string& label, const std::string& help, Check check,
                          std::function<void(const std::string&)> take) {
        // TakeAll overrides the last-value-wins default set in Declare. One value per flag, with
        // extra arguments off, means that "--tap A --tap B" gives A and B, while in "--tap A B"
        // the B is not swallowed as a second path.
        return app_
            .add_option_function<std::vector<std::string>>(
                flag,
                [take = std::move(take)](const std::vector<std::string>& texts) {
                    // CLI11 calls the outer function with the values collected from the command
                    // line, so the order of the calls to take is the order given.
                    for (const auto& text : texts) take(text);
                },
                help)
            ->type_name(label)
            ->check(Validator(std::move(check)))
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group(name_);
    }

    // Takes no value and so has no check; CLI11 writes to the target, which has to outlive the
    // parse.
    CLI::Option* Flag(const std::string& flag, const std::string& help, bool& target) {
        return app_.add_flag(flag, target, help)->group(name_);
    }

private:
    static CLI::Validator Validator(Check check) {
        // No description: the help shows the option's own label, not the validator's.
        return CLI::Validator([check = std::move(check)](std::string& text) { return check(text); }, std::string());
    }

    CLI::App& app_;
    std::string name_;
};

// CLI11 writes a description on one line however long; here it is broken between words to fit
// a terminal of 100 columns, and CLI11 indents each further line under the first.
class WrappingFormatter : public CLI::Formatter {
public:
    static constexpr std::size_t DescriptionWidth = 68;

    // Splits at white space and joins again with single spaces, so line breaks or double spaces
    // inside a description do not survive.
    std::string make_option_desc(const CLI::Option* option) const override {
        std::string wrapped;
        std::size_t lineLength = 0;
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            // The 1 stands for the space before the word. With 60 characters on the line, a word
            // of 7 still fits (60 + 1 + 7 = 68) and one of 8 starts a new line. A word longer than
            // the width is put on a line of its own, unbroken.
            if (lineLength > 0 && lineLength + 1 + word.size() > DescriptionWidth) {
                wrapped += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                wrapped += ' ';
                ++lineLength;
            }
            wrapped += word;
            lineLength += word.size();
        }
        return wrapped;
    }
};

// The driver's options, bound to the fields of `options`, which must outlive the parse.
void Declare(CLI::App& app, Options& options) {
    app.name(ProgramName);
    app.formatter(std::make_shared<WrappingFormatter>());
    app.description("The game's client, headless: it starts the game, runs its frames and prints what each part did.");
    // A repeated option takes its last value, as a script that appends an override expects.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Takes away the help flag CLI11 adds by itself; it would otherwise come first, and the one
    // declared at the end would not keep its place.
    app.set_help_flag();

    OptionGroup run(app, "Run");
    // The pointer is kept for the callback below, which has to know whether the option was given:
    // "--frames 0" and no --frames are different runs.
    CLI::Option* frames = run.WholeNumber("--frames", "N",
                                          "frames to run headless; without it the run also plays the tutorial a new "
                                          "player's first start goes into, to the lobby",
                                          options.frames, 0);
    run.Flag("--tutorial-skip", "press the tutorial's skip button at its first step instead of playing it",
             options.tutorialSkip);
    run.Text("--root", "FOLDER",
             "the application folder: data, persistent data, cache and streaming assets live below it; the same "
             "folder is the same device",
             options.rootFolder, NotEmpty("a folder"))
        ->default_str(options.rootFolder);
    run.Text("--language", "CODE",
             "the device's language for the run (en, de, ja, ar, zh-TW, ...) in place of the one the locale gives "
             "(LC_ALL, LC_MESSAGES, LANG)",
             options.language, LanguageCode());
    run.Text("--patch", "FILE",
             "a remote configuration patch (JSON) to apply permanently at start; it stays in force in later runs "
             "until another patch replaces it",
             options.patchFile, NotEmpty("a file"));
    using Halvoran::TestPlugins::RemoteParameterOption;
    run.Repeated(std::string(RemoteParameterOption::Name), "KEY=VALUE",
                 "a parameter of the remote configuration (repeatable), as the device's Firebase plug-in hands it to "
                 "the ads SDK at its first fetch (TESTER_GUI_ON=TRUE, AF_TRACKING_IMPRESSION=TRUE, ...); a "
                 "configuration that names the stand-in plug-ins service reads it at start, where "
                 "CORE_CONFIG_DIFF=<json> patches the configuration once the framework has started",
                 RemoteParameter(), [&options](const std::string& text) {
                     // The error is not looked at and the result is used directly, because
                     // RemoteParameter has already accepted the same text with the same parser.
                     std::string error;
                     auto parameter = Halvoran::TestPlugins::ParseRemoteParameter(text, error);
                     options.remoteParameters.emplace_back(std::move(parameter->key), std::move(parameter->value));
                 });

    OptionGroup play(app, "Throw and rack");
    CLI::Option* rack = play.Flag("--rack",
                                  "after the start-up, roll a ball down the first arena's lane into the pin rack (the "
                                  "shipped default layout) and print the fallen pins, the standing groups and whether "
                                  "they are a split, instead of the run",
                                  options.rack);
    // needs works in one direction: --ball-x without --rack is an error, while --rack alone uses
    // the defaults.
    play.Number("--ball-x", "M", "where across the lane the rack's ball starts, in metres from the centre line",
                options.ballX, NumberOf("metres"))
        ->needs(rack);
    play.Number("--ball-speed", "M/S", "the rack's ball speed down the lane", options.ballSpeed, NumberOf("m/s", true))
        ->needs(rack);
    CLI::Option* throwBall = play.Text("--throw", "TYPE",
                                       "after the start-up, start a practice match in the first arena (or the --arena), "
                                       "choose the ball of TYPE (heavy, fast or accuracy) and throw it by touch: slide "
                                       "it, pull it back, hold it and let go; print the throw level, the ball's states, "
                                       "the fallen and standing pins and the split, end the match, instead of the run",
                                       options.throwBall, OneOf(BallTypes));
    // CLI11 records an exclusion on both options, so it is stated once for each pair, at the one
    // declared later.
    throwBall->excludes(rack);
    CLI::Option* match = play.Text("--play", "MODE",
                                   "start a match of MODE (ranked, practice, local, skillshot or accuracy) as the "
                                   "player starts it: the lobby's play button (a search for an opponent), or the "
                                   "practice, two-player, skillshot or accuracy-tutorial start, and play it by scripted touch (the computer plays "
                                   "a ranked match's opponent, both sides of a local match are scripted); print the "
                                   "search, both sides and the pot, each step of the loading with its description key "
                                   "and progress, every throw, the boards after each round, any tie-break and the "
                                   "winner, the title's answer to the report and the result window, then go on to "
                                   "the lobby; a practice match is left after --throws throws; with --throw only "
                                   "that throw is played",
                                   options.playMode, OneOf(PlayModes));
    // --throw is deliberately not excluded: the two may be combined, and then only the throw is
    // played.
    match->excludes(rack);
    CLI::Option* arena = play.Text("--arena", "ID",
                                   "the arena of the --play or --throw match (Arena1, Arena2, ...), a ranked match's "
                                   "venue; a missing one is downloaded first",
                                   options.matchArena, NotEmpty("an arena id"));
    // Declared through Value and not WholeNumber, so the field is written only when the option is
    // given and the help shows no default venue.
    CLI::Option* venue = play.Value("--venue", "N",
                                    "the --play or --throw match is played in the arena of venue N (0 is the first "
                                    "arena)",
                                    WholeNumberFrom(0),
                                    [&options](const std::string& text) { options.matchVenue = *ParseWholeNumber(text); });
    // Both options choose the arena, so giving the two together is refused instead of letting one
    // win silently.
    venue->excludes(arena);
    play.Text("--ai-plan", "PLAN",
              "the computer opponent of the --play match throws every throw of PLAN: easy, mid or hard (its forced throws)",
              options.aiPlan, OneOf(AiPlans))
        ->needs(match);
    // Accepts negative numbers, which slide the ball the other way; the pull below has to be above
    // 0.
    play.Number("--move", "M", "metres to slide the thrown ball sideways before the pull", options.throwMove,
                NumberOf("metres"))
        ->needs(throwBall);
    play.Number("--pull", "PX", "screen pixels to drag the ball back", options.throwPull, NumberOf("pixels", true))
        ->needs(throwBall);
    play.WholeNumber("--hold", "N", "frames to hold the pulled ball before letting go", options.throwHold, 0)
        ->needs(throwBall);
    // These go with a throw or a whole match: CLI11's requirement names one option only.
    play.WholeNumber("--seed", "S", "the seed of the random draws of the throw, the match or the first start's tutorial",
                     options.throwSeed, 0);
    // The minimum is 1, so a run asked to throw has at least one throw to make. Its tie to --throw
    // or --play is tested in the callback.
    CLI::Option* throws = play.WholeNumber("--throws", "N",
                                           "throw N times in the one run, each time in a match of its own; with "
                                           "--play practice alone, the throws before leaving the match",
                                           options.throwCount, 1);
    // Excluded with --throw because the repetition is of whole matches; several throws in one run
    // are asked for with --throws.
    play.WholeNumber("--matches", "N",
                     "play the whole --play match N times in the one run, one after the other, each a fresh match "
                     "from the lobby with the --seed's draws from their start",
                     options.matchCount, 1)
        ->needs(match)
        ->excludes(throwBall);
    CLI::Option* timing = play.Flag("--timing",
                                    "after each throw (or the whole match), print its processor time against its "
                                    "game time",
                                    options.throwTiming);
    // Runs after the options have been read. The option pointers are copied into it and belong to
    // the application, so they are valid for as long as the callback can run; options is held by
    // reference.
    app.callback([&options, frames, throws, timing, arena, venue, throwBall, match] {
        options.framesGiven = frames->count() > 0;
        // Either of the two satisfies the options below, which needs cannot say. --seed is left
        // out of the list on purpose: it also serves the first start's tutorial and may stand
        // alone.
        if (throwBall->count() > 0 || match->count() > 0) return;
        // Thrown inside the parse, so ParseCommandLine reports it like CLI11's own errors:
        // "--timing" alone gives a message that it requires "--throw or --play".
        for (const CLI::Option* option : {throws, timing, arena, venue})
            if (option->count() > 0) throw CLI::RequiresError(option->get_name(), throwBall->get_name() + " or " + match->get_name());
    });
    play.Flag("--hud", "print the match HUD's state at each moment of the throw: banner, timer, gauge and level word, "
                       "board cell and sum, result text",
              options.throwHud)
        ->needs(throwBall);

    OptionGroup backend(app, "Backend");
    backend.Text("--title-server", "URL",
                 "play against the title server program at URL (http://HOST:PORT) instead of the title embedded in "
                 "the app",
                 options.titleServer, WebAddress());
    // The exclusion names --title-server by its text, which CLI11 looks up at once, so that option
    // has to be declared before this one. The clock belongs to the embedded title, which a
    // separate server replaces.
    backend.Value("--title-clock", "TIME",
                  "start the embedded title's clock at TIME (UTC, such as 2026-03-04T10:00:00) and move it with the "
                  "game's frames, so that the run's dates do not depend on when it runs",
                  UtcTime(), [&options](const std::string& text) { options.titleClock = ParseUtcTime(text); })
        ->excludes("--title-server");
    // A mistake anywhere in the list is found at the parse, so a run does not start and then stop
    // halfway at a misspelt step. The same holds for the other step lists below.
    CLI::Option* backendSteps = backend.Value(
        "--backend-steps", "LIST",
        "after the login, print what the backend handed each module (currency, inventory, matchmaking, trophy "
        "road, battle pass, league, user) and run the comma-separated steps against them, each awaiting its answer, "
        "instead of the run: show, exchange:N, upgrade:ID, equip:ID, set:ID, bot:V, ticket:V, report:P, cancel, "
        "wait:S, road:L, pass-claim:L[:premium], buy-level, buy-premium, ad-tokens, league, league-end, "
        "board:global|local, profile:ID, name:T, avatar:ID, offers, seen, picture:NAME, skillshot:MODE:POINTS[:premium], upsell, "
        "buy:ID, buy-rm:PRODUCT, crash:paid|grant|consume (the run ends at that point of the purchase before it), "
        "recover",
        ListCheck<ParseBackendSteps>(), [&options](const std::string& text) { options.backendSteps = ParseBackendSteps(text).steps; });
    // The step lists each replace the ordinary run, so they exclude the other replacements
    // declared so far. --play is not excluded here, unlike at the lists that follow.
    backendSteps->excludes(rack)->excludes(throwBall);
    CLI::Option* purchaseSteps = backend.Value(
        "--purchase-steps", "LIST",
        "after the login, run the comma-separated steps against the purchase service and the store, printing each "
        "step's events as the service raises them, the title's answers to the receipts and what is finalized, "
        "instead of the run: products (the catalogue with the store's prices), buy:ID[:ok|cancel|pending|owned|"
        "network|unavailable] (what the store does, ok when not given), settle:ok|fail (the pending purchase), "
        "restore, show (the service's purchases, the store account's unconsumed ones, the title's validated "
        "receipts of the player), hold (waits until the process is killed); a step waits at most 10 s for the store",
        ListCheck<ParsePurchaseSteps>(),
        [&options](const std::string& text) { options.purchaseSteps = ParsePurchaseSteps(text).steps; });
    // The exclusions grow with each kind of run: a new one has to name those declared above it, or
    // the two could be asked for together.
    purchaseSteps->excludes(rack)->excludes(throwBall)->excludes(match)->excludes(backendSteps);
    backend.WholeNumber("--store-delay", "MS",
                        "the store answers each request of the --purchase-steps MS milliseconds late (above 10000: a "
                        "store that does not answer)",
                        options.storeDelayMs, 0)
        ->needs(purchaseSteps);
    // Delays the embedded title's answers, hence both rules: it needs the steps that send receipts
    // and is refused with a separate title server.
    backend.WholeNumber("--title-delay", "MS",
                        "the embedded title answers the receipt checks of the --purchase-steps at least MS "
                        "milliseconds late",
                        options.titleDelayMs, 0)
        ->needs(purchaseSteps)
        ->excludes("--title-server");
    // Independent of the step lists, so it carries no needs; the minimum of 0 leaves room for no
    // waiting at all.
    backend.WholeNumber("--time-wait", "MS",
                        "after the frames, run on for at most MS milliseconds of wall time while the server time is "
                        "awaited from a configured endpoint",
                        options.serverTimeWaitMs, 0);

    OptionGroup consent(app, "Consent");
    CLI::Option* consentSteps = consent.Value(
        "--consent-steps", "LIST",
        "after the start-up, run the comma-separated steps against the consent service instead of the run, each "
        "printing the consent screen's request and answer and the statuses after it: ask:MASK[:hold] (ask for the "
        "types of MASK; hold leaves the screen up and ends the steps), events (send sample analytics events), "
        "manage (open the consent management), status (print each type's status)",
        ListCheck<ParseConsentSteps>(), [&options](const std::string& text) { options.consentSteps = ParseConsentSteps(text).steps; });
    consentSteps->excludes(rack)->excludes(throwBall)->excludes(backendSteps)->excludes(match)->excludes(purchaseSteps);
    // The answers serve the screens that the consent steps bring up, so the option is refused
    // without those steps. The list is checked and then parsed again, as the steps are.
    consent
        .Value("--consent-answer", "LIST",
               "the consent screen's answers, one per screen shown, in order: grant-all, required-only, deny-all, "
               "silent, throw or a JSON response; after them the screen stays silent",
               ListCheck<ParseConsentAnswers>(),
               [&options](const std::string& text) { options.consentAnswers = ParseConsentAnswers(text).answers; })
        ->needs(consentSteps);
    consent
        .Flag("--print-analytics",
              "after the consent steps, print every record of devtodev, Firebase and crash reporting",
              options.printAnalytics)
        ->needs(consentSteps);

    OptionGroup ads(app, "Ads");
    CLI::Option* adsSteps = ads.Value(
        "--ads-steps", "LIST",
        "after the start-up, run the comma-separated steps against the ads SDK, its stand-ins and the social "
        "rewards instead of the run, each printing what happened: start (start the SDK and print its start-up as "
        "it goes), consent:ANSWER (ask for the start-up consents; the consent screen answers grant-all, "
        "required-only, deny-all, silent or throw), wait:SECONDS (run the frames of SECONDS of the game's clock), "
        "provider-video:PLACEMENT[:finish|close-early|reward-late:MS|show-failed] (a rewarded video on the "
        "mediation provider and its events), rewarded:PLACEMENT[:finish|close-early|click|fail|double-hidden|throw] "
        "(a rewarded video through the SDK: the player does OUTCOME whichever source serves it; prints the source, "
        "provider or cross-promotion, its events, and \"reward paid\" when the video finished), "
        "interstitial:PLACEMENT[:hold] (an interstitial through the SDK, its source and events; hold leaves a "
        "cross-promotion one on screen, for --snapshot), banner (show the banner; the waits after it print its "
        "turns), impression:REVENUE (a paid impression: its milestones and its upload, "
        "or queued), fb-like, fb-login (the Facebook rewards through the title: paid or not), tester-unlock (drag "
        "the tester screen's unlock sequence), show (the wallet, the client's awarded flags, the title's "
        "claims and, for cross-promotion, each file the server served with its count, the impressions, events "
        "and clicks it got and the addresses the game opened); a stand-in that does not answer ends the steps with exit code 1",
        ListCheck<ParseAdsSteps>(), [&options](const std::string& text) { options.adsSteps = ParseAdsSteps(text).steps; });
    // excludes returns the option it was called on, which lets the calls be chained; the whole
    // chain applies to adsSteps.
    adsSteps->excludes(rack)->excludes(throwBall)->excludes(backendSteps)->excludes(match)->excludes(purchaseSteps)->excludes(
        consentSteps);
    // Has no needs, so the local catalogue can also be switched on for runs other than the ads
    // steps.
    ads.Flag("--cross-promo-local",
             "serve cross-promotion from the local catalogue server (three promoted apps, one installed on the "
             "device) on a loopback port; without it every cross-promotion request is answered \"no ads\"",
             options.crossPromoLocal);

    OptionGroup screens(app, "Screens");
    // Only an empty key is refused here. Whether the key and its arguments are known is settled
    // after the start-up, which is why that mistake has an exit code of its own.
    CLI::Option* screen = screens.Text(
        "--screen", "KEY[:ARGS]",
        "after the start-up (the tutorial skipped), open the screen KEY of the driver's table (a window or a widget, "
        "ComponentButton:<itemId>, ChestInfo:ID:LEVEL, AvatarSelectionWindow, ...), let it settle and print its tree "
        "(path, active, text, sprite, slider) instead of the run; an unknown key or bad ARGS exits 2 naming the "
        "nearest",
        options.screen, NotEmpty("a screen key"));
    // Unlike --screen, where the last value wins, each --tap is kept: the taps are a sequence and
    // their order matters.
    screens
        .Repeated("--tap", "PATH",
                  "after --screen, tap the object at PATH (names from the screen's root, repeatable, in order) as a "
                  "finger does at its centre, let it settle and print the title calls and the windows shown and "
                  "hidden; a path that names nothing exits 2, one covered by another object or not shown exits 1",
                  NotEmpty("an object path"), [&options](const std::string& text) { options.taps.push_back(text); })
        ->needs(screen);
    CLI::Option* gallery = screens.Text(
        "--gallery", "NAME",
        "after the start-up, make every state of the gallery NAME in-process and write gallery/NAME/<widget>-<state>.png "
        "with its tree beside it (.txt) instead of the run",
        options.gallery, NotEmpty("a gallery name"));
    gallery->excludes(screen);
    // Both kinds of screen run exclude the same earlier runs, so one loop states the rules for the
    // two; their exclusion of each other is set just above.
    for (CLI::Option* screenRun : {screen, gallery})
        screenRun->excludes(rack)->excludes(throwBall)->excludes(backendSteps)->excludes(match)->excludes(purchaseSteps)->excludes(
            consentSteps)->excludes(adsSteps);
    // The player file is given to the embedded title, so it cannot be combined with a separate
    // title server, which holds players of its own.
    screens
        .Text("--player", "FILE",
              "the player the embedded title holds at every start of the run (JSON: wallet, items with level and "
              "copies, set, trophies, matches, name, avatar; tests/fixtures/players/ has new, veteran and maxed)",
              options.playerFile, NotEmpty("a file"))
        ->excludes("--title-server");

    OptionGroup output(app, "Output");
    output.Text("--snapshot", "FILE",
                "at the end of the run, draw the screen's canvases into FILE as a PNG (replacing it)",
                options.snapshotFile, NotEmpty("a file"));
    CLI::Option* film = output.Text("--film", "DIR",
                                    "write a numbered PNG of the screen (world and canvases) into DIR every --every "
                                    "frames of the run",
                                    options.filmFolder, NotEmpty("a folder"));
    // At least 1, so the distance between two pictures cannot be 0. Without --film there is
    // nothing to space out, hence the requirement.
    output.WholeNumber("--every", "N", "the frames between two pictures of --film", options.filmEvery, 1)->needs(film);
    output.Flag("--print-config",
                "print the shipped match configuration (game modes, stakes, rounds, arenas, pin layouts, ball "
                "parameters) and exit",
                options.printConfig);
    // Declared last, so that it closes the help and the groups above keep their order.
    app.set_help_flag("-h,--help", "print this help and exit")->group("Output");
}

}  // namespace

// The arguments are expected without the program's name, which this form of CLI11's parse would
// treat as an argument. Errors come back as text and are not thrown. After an error some option
// fields may already have been filled, so callers should look at error and showHelp before using
// the options.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CLI::App app;
    // Binds the options to fields of parsed itself, so parsed must not be moved or copied
    // elsewhere before the parse is done.
    Declare(app, parsed.options);
    // CLI11 takes the arguments from the back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // The order of the handlers matters: CallForHelp and ExtrasError both derive from
        // ParseError, so the general handler has to come last or it would catch them and report a
        // request for help as an error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.options.showHelp = true;
    } catch (const CLI::ExtrasError& error) {
        // Raised for arguments that no option took, such as a misspelt name, so the message points
        // to the list of options.
        parsed.error = std::string(error.what()) + " (run with --help for the options)";
    } catch (const CLI::ParseError& error) {
        parsed.error = error.what();
    }
    return parsed;
}

std::string Usage() {
    // A fresh Options, so the defaults in the help are the driver's own and not values given on a
    // command line. Nothing is parsed here, so the bound functions and the callback do not run.
    Options options;
    CLI::App app;
    Declare(app, options);
    return app.help();
}

}  // namespace App
