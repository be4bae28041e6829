#include "framework/web/HttpText.h"

#include <algorithm>
#include <cctype>

namespace Halvoran::Web {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Charset(const std::string& contentType) {
    const std::string lower = Lower(contentType);
    const auto at = lower.find("charset=");
    if (at == std::string::npos) return {};
    std::string value = lower.substr(at + 8);
    if (const auto end = value.find(';'); end != std::string::npos) value.resize(end);
    std::erase_if(value, [](char c) { return c == '"' || c == '\'' || std::isspace(static_cast<unsigned char>(c)); });
    return value;
}

}  // namespace

std::string HttpText::FailureMessage(const ::Engine::HttpOutcome& outcome) {
    using Failure = ::Engine::HttpOutcome::Failure;
    switch (outcome.failure) {
        case Failure::None:
            if (outcome.IsSuccessStatus()) return {};
            if (!outcome.HasResponse()) return "The server returned no response.";
            return "The remote server returned an error: (" + std::to_string(outcome.statusCode) + ")" +
                   (outcome.reasonPhrase.empty() ? std::string() : " " + outcome.reasonPhrase) + ".";
        case Failure::Aborted: return "The request was aborted: The request was canceled.";
        case Failure::TimedOut: return "The operation has timed out.";
        default: return outcome.errorMessage.empty() ? std::string("Unknown web error.") : outcome.errorMessage;
    }
}

std::string HttpText::DecodeBody(std::string body, const std::optional<std::string>& contentType) {
    const std::string charset = contentType ? Charset(*contentType) : std::string();
    if (charset != "iso-8859-1" && charset != "latin1" && charset != "us-ascii") return body;
    std::string utf8;
    utf8.reserve(body.size());
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace Halvoran::Web
