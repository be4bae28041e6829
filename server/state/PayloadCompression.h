#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

// The compressed form of an answer's payload: a gzip stream (RFC 1952) of the UTF-8 text,
// written as Base64 (RFC 4648, standard alphabet, padded, no line breaks).
namespace PayloadCompression {

std::string Compress(std::string_view text);
// The text of a compressed payload; none when it is not Base64 of one whole gzip stream of at
// most maxSize bytes.
std::optional<std::string> Decompress(std::string_view compressed, std::size_t maxSize);

std::vector<std::uint8_t> Gzip(std::string_view text);
std::optional<std::string> Gunzip(const std::vector<std::uint8_t>& stream, std::size_t maxSize);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace PayloadCompression

}  // namespace Server
