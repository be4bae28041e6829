#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/reflection/TypeInfo.h"
#include "framework/serialization/binary/BinaryElement.h"
#include "framework/serialization/binary/BinaryEncoding.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "framework/serialization/binary/FormerlyKnownAsSupportingTypeNameConverter.h"

namespace Halvoran::Serialization::Binary {

// Writes an object graph as the stream in one walk, without a member tree in between: the
// synchronous form's path, where the graph may be read while it is written. The bytes are
// those that BinaryMemberTreeBuilder and BinaryStreamWriter make of the same graph.
//
// Two things are known only at the end of the walk: the tables (names and types in the order
// of first use) and which objects the graph meets again (those are written with their id where
// first met). So the elements go to a body buffer that remembers where each shared object's
// header is; the result is the tables, then the body with the ids of the objects met again
// spliced in.
class BinaryDirectWriter {
public:
    // Object graphs nested deeper than this are refused, as the member tree's walk refuses them.
    static constexpr int MaxDepth = BinaryMemberTreeBuilder::MaxDepth;

    explicit BinaryDirectWriter(FormerlyKnownAsSupportingTypeNameConverter& converter) : converter_(converter) {}

    // A null value gives the stream of a none root.
    Bytes Write(const Reflection::TypeInfo& type, const void* value);

private:
    // A shared object's header in the body: where its code byte is and where its id goes when
    // the graph meets it again.
    struct SharedHeader {
        std::size_t codeAt = 0;
        std::size_t idAt = 0;
        std::int32_t id = 0;
        bool metAgain = false;
    };

    // Objects met through pointers, by address and type, to their place in sharedHeaders_:
    // open addressing in one array, since a graph of many small objects would otherwise pay a
    // node allocation per object.
    class IdentityTable {
    public:
        void Clear();
        // The value stored for the object, or null.
        std::size_t* Find(const void* object, const Reflection::TypeInfo* type);
        // The object must not be present.
        void Add(const void* object, const Reflection::TypeInfo* type, std::size_t value);

    private:
        struct Slot {
            const void* object = nullptr;  // null marks a free slot: null pointers are never met
            const Reflection::TypeInfo* type = nullptr;
            std::size_t value = 0;
        };
        std::size_t SlotOf(const void* object, const Reflection::TypeInfo* type) const;
        static constexpr std::size_t retainedSlots = 1 << 16;

        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    void WriteValue(std::string_view name, const Reflection::TypeInfo* expected, const Reflection::TypeInfo& placeType,
                    const void* value, int depth);
    void WriteComplex(std::string_view name, const Reflection::TypeInfo* expected, const Reflection::TypeInfo& type,
                      const void* object, bool shared, int depth);
    void WriteHeader(BinaryElementCode code, std::string_view name, const Reflection::TypeInfo* type);
    std::int32_t NextId();
    std::int32_t NameIndex(std::string_view name);
    std::int32_t NameIndexByText(std::string_view name);
    std::int32_t TypeIndex(const Reflection::TypeInfo* type);
    Bytes Assemble();

    static constexpr std::size_t retainedBodyBytes = 4u << 20;

    FormerlyKnownAsSupportingTypeNameConverter& converter_;
    Bytes body_;
    ByteWriter out_{body_};
    std::int32_t lastId_ = 0;
    // Names are views of field names (which live as long as the registry) and of literals.
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, std::int32_t> nameIndexes_;
    std::vector<const Reflection::TypeInfo*> types_;
    std::unordered_map<const Reflection::TypeInfo*, std::int32_t> typeIndexes_;
    // In the order first met, which is the order of their ids and of their places in the body.
    std::vector<SharedHeader> sharedHeaders_;
    IdentityTable shared_;
    // Names are mostly field names, met again and again at the same address: looked up by that
    // address first, by their text only the first time.
    std::unordered_map<const char*, std::int32_t> nameIndexesByAddress_;
    std::int32_t emptyNameIndex_ = -1;
};

}  // namespace Halvoran::Serialization::Binary
