#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/Format.h"

namespace Halvoran::FilteredLogger {

// A format text and its arguments, carried from the Log...Format calls to the outputs so that
// the text is composed only for outputs that show the line. The format text is not owned: the
// record lives for one logging call.
struct MessageArgs {
    // argsCount when the arguments are in parameters.
    static constexpr std::int16_t ParametersCount = 32767;

    std::string_view format;
    Text::FormatArg arg1;
    Text::FormatArg arg2;
    Text::FormatArg arg3;
    std::int16_t argsCount = 0;
    std::vector<Text::FormatArg> parameters;

    explicit MessageArgs(std::string_view formatText) : format(formatText) {}
    MessageArgs(std::string_view formatText, Text::FormatArg a1) : format(formatText), arg1(std::move(a1)), argsCount(1) {}
    MessageArgs(std::string_view formatText, Text::FormatArg a1, Text::FormatArg a2)
        : format(formatText), arg1(std::move(a1)), arg2(std::move(a2)), argsCount(2) {}
    MessageArgs(std::string_view formatText, Text::FormatArg a1, Text::FormatArg a2, Text::FormatArg a3)
        : format(formatText), arg1(std::move(a1)), arg2(std::move(a2)), arg3(std::move(a3)), argsCount(3) {}
    MessageArgs(std::string_view formatText, std::vector<Text::FormatArg> args)
        : format(formatText), argsCount(ParametersCount), parameters(std::move(args)) {}

    // The arguments as the calls gave them: up to three single ones, else an array.
    static MessageArgs FromArguments(std::string_view format, std::vector<Text::FormatArg> args);

    // The composed text; without arguments the format text unchanged. A malformed format, or one
    // naming more arguments than given, throws FormatException.
    std::string GetMessage() const;
    // The text an output shows: the composed text, or when it cannot be composed the format
    // text with the error, so that a broken format neither loses the line nor fails the caller.
    std::string GetDisplayText() const;
};

}  // namespace Halvoran::FilteredLogger
