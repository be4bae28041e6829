#include "framework/web/JsonHttpContent.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran::Web {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

[[noreturn]] void ThrowUnknownEncoding(std::string_view name) {
    throw ArgumentException(Text::FormatWith("'{0}' is not a supported encoding name.", std::string(name)));
}

}  // namespace

JsonHttpContent::JsonHttpContent(TextTag, std::string text, std::string_view encoding) : text_(std::move(text)) {
    // ICU opens its default converter for an empty name.
    if (encoding.empty()) ThrowUnknownEncoding(encoding);
    UErrorCode status = U_ZERO_ERROR;
    const std::string requested(encoding);
    Converter named(ucnv_open(requested.c_str(), &status));
    if (U_FAILURE(status) || !named) ThrowUnknownEncoding(encoding);
    const std::string canonical = ucnv_getName(named.get(), &status);

    status = U_ZERO_ERROR;
    const char* standard = ucnv_getStandardName(canonical.c_str(), "MIME", &status);
    if (!standard || U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        standard = ucnv_getStandardName(canonical.c_str(), "IANA", &status);
    }
    charSet_ = Lowercase(standard && U_SUCCESS(status) ? standard : canonical);

    if (canonical == "UTF-8") {
        bytes_.assign(text_.begin(), text_.end());
        return;
    }
    // The byte order is fixed and unmarked, as the receiving side expects of "utf-16".
    Converter converter;
    const bool unicodeForm = canonical.rfind("UTF-", 0) == 0;
    status = U_ZERO_ERROR;
    if (canonical == "UTF-16")
        converter.reset(ucnv_open("UTF-16LE", &status));
    else if (canonical == "UTF-32")
        converter.reset(ucnv_open("UTF-32LE", &status));
    else
        converter = std::move(named);
    if (U_FAILURE(status) || !converter) ThrowUnknownEncoding(encoding);
    if (!unicodeForm) {
        UErrorCode substitution = U_ZERO_ERROR;
        ucnv_setSubstChars(converter.get(), "?", 1, &substitution);
    }

    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text_.data(),
                                                                                       static_cast<int32_t>(text_.size())));
    status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter.get(), nullptr, 0, unicode.getBuffer(), unicode.length(), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) ThrowUnknownEncoding(encoding);
    bytes_.resize(static_cast<std::size_t>(length));
    if (length == 0) return;
    status = U_ZERO_ERROR;
    ucnv_fromUChars(converter.get(), reinterpret_cast<char*>(bytes_.data()), length, unicode.getBuffer(),
                    unicode.length(), &status);
    if (U_FAILURE(status)) ThrowUnknownEncoding(encoding);
}

std::string JsonHttpContent::ContentType() const { return std::string(MediaType) + "; charset=" + charSet_; }

void JsonHttpContent::ApplyTo(::Engine::HttpRequestOptions& options) const {
    std::erase_if(options.headerLines,
                  [](const std::string& line) { return StartsWithIgnoringCase(line, "Content-Type:"); });
    options.headerLines.push_back("Content-Type: " + ContentType());
    options.body = bytes_;
}

}  // namespace Halvoran::Web
