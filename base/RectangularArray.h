/*
 * Stores a grid in one flat vector and turns one index per dimension into a position in it. Resize
 * sets the lengths and the item count together, and both kinds of access rely on that pairing.
 * Indexing checks each dimension through Offset, while Flat checks just the position against the
 * vector.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include "base/ExceptionTypes.h"
#include <vector>

namespace Halvoran {

// An array of Rank dimensions with a length per dimension, its items kept in row-major order
// (the last index changes fastest), as the platform's multi-dimensional arrays are.
template <typename T, std::size_t Rank>
class RectangularArray {
    static_assert(Rank >= 1, "an array has at least one dimension");

public:
    using value_type = T;
    using Lengths = std::array<std::int32_t, Rank>;
    static constexpr std::size_t rank = Rank;

    RectangularArray() { lengths_.fill(0); }
    explicit RectangularArray(const Lengths& lengths) { Resize(lengths); }

    const Lengths& GetLengths() const { return lengths_; }
    std::int32_t GetLength(std::size_t dimension) const { return lengths_.at(dimension); }
    std::size_t Count() const { return items_.size(); }

    // Every item becomes a default value.
    void Resize(const Lengths& lengths) {
        // A single zero length makes the product zero and the array empty.
        std::size_t count = 1;
        for (std::int32_t length : lengths) {
            if (length < 0) throw ArgumentOutOfRangeException("lengths", "An array length cannot be negative.");
            count *= static_cast<std::size_t>(length);
        }
        lengths_ = lengths;
        items_.assign(count, T{});
    }

    T& operator[](const Lengths& indexes) { return items_[Offset(indexes)]; }
    const T& operator[](const Lengths& indexes) const { return items_[Offset(indexes)]; }
    // By position in row-major order.
    T& Flat(std::size_t position) { return items_.at(position); }
    const T& Flat(std::size_t position) const { return items_.at(position); }

    // The lengths take part too, so a 2x3 and a 3x2 array with the same items in the same order
    // differ.
    friend bool operator==(const RectangularArray&, const RectangularArray&) = default;

private:
    std::size_t Offset(const Lengths& indexes) const {
        std::size_t offset = 0;
        for (std::size_t d = 0; d < Rank; ++d) {
            // Each index is checked by itself: in a 2x3 array {0, 3} would otherwise land on
            // position 3, the item of {1, 0}.
            if (indexes[d] < 0 || indexes[d] >= lengths_[d]) {
                throw ArgumentOutOfRangeException("indexes", "Index was outside the bounds of the array.");
            }
            // For lengths {2, 3} and indexes {1, 2} the offset goes from 0 to 1, then to 1 * 3 + 2
            // = 5, the last of six items.
            offset = offset * static_cast<std::size_t>(lengths_[d]) + static_cast<std::size_t>(indexes[d]);
        }
        return offset;
    }

    Lengths lengths_;
    std::vector<T> items_;
};

}  // namespace Halvoran
