/*
 * Packs a format and its arguments into a MessageArgs and composes the text on demand.
 * FromArguments picks the constructor by count, and the argsCount that this sets tells GetMessage
 * where the arguments are.
 */
#include "framework/logging/MessageArgs.h"

#include "base/ExceptionTypes.h"

namespace Halvoran::FilteredLogger {

MessageArgs MessageArgs::FromArguments(std::string_view format, std::vector<Text::FormatArg> args) {
    switch (args.size()) {
        case 0: return MessageArgs(format);
        case 1: return MessageArgs(format, std::move(args[0]));
        case 2: return MessageArgs(format, std::move(args[0]), std::move(args[1]));
        case 3: return MessageArgs(format, std::move(args[0]), std::move(args[1]), std::move(args[2]));
        // Four arguments, for instance, stay in the vector and argsCount becomes 32767, which
        // leads GetMessage to its default branch.
        default: return MessageArgs(format, std::move(args));
    }
}

std::string MessageArgs::GetMessage() const {
    switch (argsCount) {
        // Text::Format is not called, so braces in the text need no escaping.
        case 0: return std::string(format);
        case 1: return Text::Format(format, {arg1});
        case 2: return Text::Format(format, {arg1, arg2});
        case 3: return Text::Format(format, {arg1, arg2, arg3});
        default: return Text::Format(format, parameters);
    }
}

}  // namespace Halvoran::FilteredLogger

namespace Halvoran::FilteredLogger {

std::string MessageArgs::GetDisplayText() const {
    try {
        // Exceptions other than FormatException still reach the caller.
        return GetMessage();
    } catch (const FormatException& error) {
        return std::string(format) + " (format error: " + error.Message() + ")";
    }
}

}  // namespace Halvoran::FilteredLogger
