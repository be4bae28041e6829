#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialization/json/Json.h"
#include "platform/engine/HttpTransfer.h"

namespace Halvoran::Web {

// An object as the JSON text body of an HTTP exchange: media type "application/json", the text
// encoded in UTF-8 unless another encoding is named. Encodings are named as the web names them
// ("utf-8", "utf-16", "iso-8859-1", "us-ascii", ...); "utf-16" and "utf-32" are little-endian
// without a byte-order mark, and characters the encoding cannot hold become "?".
class JsonHttpContent {
public:
    static constexpr std::string_view MediaType = "application/json";
    static constexpr std::string_view DefaultEncoding = "utf-8";

    // An encoding name that names no encoding is an ArgumentException.
    template <typename T>
    explicit JsonHttpContent(const T& value, std::string_view encoding = DefaultEncoding)
        : JsonHttpContent(TextTag{}, Serialization::Json::Json::SerializeToString(value, false), encoding) {}

    // The JSON text (UTF-8).
    const std::string& Text() const { return text_; }
    // The encoding's web name, lowercase ("utf-8").
    const std::string& CharSet() const { return charSet_; }
    // "application/json; charset=utf-8".
    std::string ContentType() const;
    // The text in the content's encoding.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    // Makes the content the exchange's body, its content type replacing any the lines hold.
    void ApplyTo(::Engine::HttpRequestOptions& options) const;

private:
    struct TextTag {};
    JsonHttpContent(TextTag, std::string text, std::string_view encoding);

    std::string text_;
    std::string charSet_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Halvoran::Web
