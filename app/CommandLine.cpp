#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "base/text/NumberParser.h"
#include "framework/testplugins/TestPluginsParameters.h"

namespace App {

namespace {

// A whole number of 0 or more.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < 0) return std::nullopt;
    return value;
}

// A finite decimal number in the invariant form ("0.05", "-0.2").
std::optional<float> ParseNumber(const std::string& text) {
    float value = 0.0F;
    if (!Halvoran::Text::TryParseSingle(text, value, Halvoran::Text::NumberStyles::Float) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            parsed.options.showHelp = true;
            continue;
        }
        if (argument == "--print-config") {
            parsed.options.printConfig = true;
            continue;
        }
        if (argument == "--timing") {
            parsed.options.throwTiming = true;
            continue;
        }
        if (argument == "--rack") {
            parsed.options.rack = true;
            continue;
        }
        using Halvoran::TestPlugins::RemoteParameterOption;
        if (argument != "--frames" && argument != "--root" && argument != "--patch" &&
            argument != "--time-wait" && argument != "--snapshot" && argument != "--ball-x" &&
            argument != "--ball-speed" && argument != "--throw" && argument != "--move" &&
            argument != "--pull" && argument != "--hold" && argument != "--seed" && argument != "--throws" &&
            argument != "--title-server" && argument != RemoteParameterOption::Name) {
            parsed.error = "unknown argument '" + argument + "'";
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = argument + " needs a value";
            return parsed;
        }
        const std::string& value = arguments[++i];
        if (argument == "--frames") {
            auto frames = ParseCount(value);
            if (!frames) {
                parsed.error = "--frames needs a whole number of 0 or more, not '" + value + "'";
                return parsed;
            }
            parsed.options.frames = *frames;
        } else if (argument == "--time-wait") {
            auto milliseconds = ParseCount(value);
            if (!milliseconds) {
                parsed.error = "--time-wait needs a whole number of milliseconds, 0 or more, not '" + value + "'";
                return parsed;
            }
            parsed.options.serverTimeWaitMs = *milliseconds;
        } else if (argument == "--ball-x") {
            auto x = ParseNumber(value);
            if (!x) {
                parsed.error = "--ball-x needs a number of metres, not '" + value + "'";
                return parsed;
            }
            parsed.options.ballX = *x;
        } else if (argument == "--ball-speed") {
            auto speed = ParseNumber(value);
            if (!speed || *speed <= 0.0F) {
                parsed.error = "--ball-speed needs a speed in m/s above 0, not '" + value + "'";
                return parsed;
            }
            parsed.options.ballSpeed = *speed;
        } else if (argument == "--throw") {
            if (value != "heavy" && value != "fast" && value != "accuracy") {
                parsed.error = "--throw needs a ball type: heavy, fast or accuracy, not '" + value + "'";
                return parsed;
            }
            parsed.options.throwBall = value;
        } else if (argument == "--move") {
            auto move = ParseNumber(value);
            if (!move) {
                parsed.error = "--move needs a number of metres, not '" + value + "'";
                return parsed;
            }
            parsed.options.throwMove = *move;
        } else if (argument == "--pull") {
            auto pull = ParseNumber(value);
            if (!pull || *pull < 0.0F) {
                parsed.error = "--pull needs a number of pixels, 0 or more, not '" + value + "'";
                return parsed;
            }
            parsed.options.throwPull = *pull;
        } else if (argument == "--throws") {
            auto count = ParseCount(value);
            if (!count || *count < 1) {
                parsed.error = "--throws needs a whole number of 1 or more, not '" + value + "'";
                return parsed;
            }
            parsed.options.throwCount = *count;
        } else if (argument == "--hold" || argument == "--seed") {
            auto count = ParseCount(value);
            if (!count) {
                parsed.error = argument + " needs a whole number of 0 or more, not '" + value + "'";
                return parsed;
            }
            (argument == "--hold" ? parsed.options.throwHold : parsed.options.throwSeed) = *count;
        } else if (argument == RemoteParameterOption::Name) {
            std::string error;
            auto parameter = Halvoran::TestPlugins::ParseRemoteParameter(value, error);
            if (!parameter) {
                parsed.error = std::string(RemoteParameterOption::Name) + ": " + error;
                return parsed;
            }
            parsed.options.remoteParameters.emplace_back(std::move(parameter->key), std::move(parameter->value));
        } else if (argument == "--patch") {
            if (value.empty()) {
                parsed.error = "--patch needs a file";
                return parsed;
            }
            parsed.options.patchFile = value;
        } else if (argument == "--title-server") {
            if (!value.starts_with("http://") && !value.starts_with("https://")) {
                parsed.error = "--title-server needs an http:// or https:// address, not '" + value + "'";
                return parsed;
            }
            parsed.options.titleServer = value;
        } else if (argument == "--snapshot") {
            if (value.empty()) {
                parsed.error = "--snapshot needs a file";
                return parsed;
            }
            parsed.options.snapshotFile = value;
        } else {
            if (value.empty()) {
                parsed.error = "--root needs a folder";
                return parsed;
            }
            parsed.options.rootFolder = value;
        }
    }
    return parsed;
}

std::string Usage() {
    return "usage: halvoran_app [--frames N] [--root FOLDER] [--patch FILE] [--time-wait MS]\n"
           "                    [--snapshot FILE] [--remote-param KEY=VALUE]... [--print-config]\n"
           "                    [--title-server URL]\n"
           "                    [--rack [--ball-x M] [--ball-speed M/S]]\n"
           "                    [--throw TYPE [--move M] [--pull PX] [--hold N] [--seed S]\n"
           "                    [--throws N] [--timing]] [--help]\n"
           "  --frames N      frames to run headless (default 300)\n"
           "  --root FOLDER   the application folder: data, persistent data, cache and streaming\n"
           "                  assets live below it (default ./appdata)\n"
           "  --patch FILE    a remote configuration patch (JSON) to apply permanently at start;\n"
           "                  it stays in force in later runs until another patch replaces it\n"
           "  --time-wait MS  after the frames, run on for at most MS milliseconds of wall time\n"
           "                  while the server time is awaited from a configured endpoint\n"
           "                  (default 0)\n"
           "  --title-server URL\n"
           "                  play against the title server program at URL (http://HOST:PORT)\n"
           "                  instead of the title embedded in the app\n"
           "  --snapshot FILE\n"
           "                  at the end of the run, draw the screen's canvases into FILE as a\n"
           "                  PNG (replacing it)\n"
           "  --remote-param KEY=VALUE\n"
           "                  a remote parameter of the stand-in plug-ins service (repeatable);\n"
           "                  CORE_CONFIG_DIFF=<json> patches the configuration once the framework\n"
           "                  has started\n"
           "  --print-config  print the shipped match configuration (game modes, stakes, rounds,\n"
           "                  arenas, pin layouts, ball parameters) and exit\n"
           "  --rack          after the start-up, roll a ball down the first arena's lane into\n"
           "                  the pin rack (the shipped default layout) and print the fallen pins,\n"
           "                  the standing groups and whether they are a split, instead of the run\n"
           "  --ball-x M      where across the lane the rack's ball starts, in metres from the\n"
           "                  centre line (default 0)\n"
           "  --ball-speed M/S\n"
           "                  the rack's ball speed down the lane (default 8)\n"
           "  --throw TYPE    after the start-up, choose the ball of TYPE (heavy, fast or accuracy)\n"
           "                  in the first arena and throw it by touch: slide it, pull it back,\n"
           "                  hold it and let go; print the throw level, the ball's states, the\n"
           "                  fallen and standing pins and the split, instead of the run\n"
           "  --move M        metres to slide the thrown ball sideways before the pull (default 0)\n"
           "  --pull PX       screen pixels to drag the ball back (default 400)\n"
           "  --hold N        frames to hold the pulled ball before letting go (default 20)\n"
           "  --seed S        the seed of the throw's random draws (default 7)\n"
           "  --throws N      throw N times in the one run, each time in a freshly loaded arena\n"
           "                  (default 1)\n"
           "  --timing        after each throw, print its processor time against its game time\n"
           "  --help          this text";
}

}  // namespace App
