#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/formatters/DictionaryProviderFormatter.h"

namespace Halvoran::Data {

// The formatter of string containers: the container's one text is kept as numbered pieces,
// "chunk_<dataIdentifier>_<n>", so that no stored entry exceeds MaxStringLength UTF-16 units.
// A piece never ends between the two halves of a surrogate pair: such a piece is one unit
// shorter, and the pair starts the next piece.
class StringContainerToDictionaryProviderFormatter : public DictionaryProviderFormatter,
                                                     public IStringContainerFormatter {
public:
    static constexpr std::size_t MaxStringLength = 262139;
    static constexpr std::string_view DataKeyFormat = "chunk_{0}_{1}";

    void PushData(std::string_view data, const std::string& dataIdentifier) override;
    // Pieces in ascending order of the number that ends their key, whatever order they were
    // loaded in.
    std::string PullData() const override;

    static std::string ChunkKey(std::string_view dataIdentifier, std::size_t index);
};

}  // namespace Halvoran::Data
