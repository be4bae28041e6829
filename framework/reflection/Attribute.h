#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Halvoran {

namespace Reflection {
class TypeInfo;
}

// Base of every mark (attribute) that a type or a field can carry. A mark is a small value class
// whose fields are its arguments; code asks for marks by class, so the set stays open: an area
// declares its own marks beside the code that reads them.
class Attribute {
public:
    virtual ~Attribute() = default;
};

namespace Reflection {

// The marks on one type or field, in the order they were declared.
class MarkSet {
public:
    using Mark = std::shared_ptr<const Attribute>;

    void Add(Mark mark) {
        if (mark) marks_.push_back(std::move(mark));
    }

    const std::vector<Mark>& All() const { return marks_; }
    bool Empty() const { return marks_.empty(); }

    // First mark that is an M (M itself or a mark class derived from it).
    template <typename M>
    const M* Get() const {
        for (const auto& mark : marks_) {
            if (auto typed = dynamic_cast<const M*>(mark.get())) return typed;
        }
        return nullptr;
    }

    template <typename M>
    bool Has() const {
        return Get<M>() != nullptr;
    }

    template <typename M>
    std::vector<const M*> GetAll() const {
        std::vector<const M*> result;
        for (const auto& mark : marks_) {
            if (auto typed = dynamic_cast<const M*>(mark.get())) result.push_back(typed);
        }
        return result;
    }

    // True when a mark's class is exactly one of the given classes (derived mark classes do
    // not count): the serializers' ignore lists compare this way.
    bool HasExactlyAnyOf(const std::vector<std::type_index>& markTypes) const {
        for (const auto& mark : marks_) {
            const std::type_index type(typeid(*mark));
            for (const auto& wanted : markTypes) {
                if (type == wanted) return true;
            }
        }
        return false;
    }

private:
    std::vector<Mark> marks_;
};

// The exact class of a mark, for ignore lists.
template <typename M>
std::type_index MarkType() {
    return std::type_index(typeid(M));
}

}  // namespace Reflection

// The language's mark that keeps a public field out of serialization.
class NonSerializedAttribute : public Attribute {};

// The engine's mark that lets its own asset serialization (and the serializers that follow the
// same rule) store a non-public field.
class SerializeFieldAttribute : public Attribute {};

// A name under which objects of the type were stored before the type got its present name.
// Several may stand on one type.
class FormerlyKnownAsAttribute : public Attribute {
public:
    explicit FormerlyKnownAsAttribute(std::string previousName) : PreviousName(std::move(previousName)) {}
    std::string PreviousName;
};

// A member that objects of the type were stored with before the type lost it, with the type it
// was declared as: the stored value names no type when it was of exactly that type, and without
// this the reader could not tell how long the value is. Several may stand on one type.
class FormerMemberAttribute : public Attribute {
public:
    FormerMemberAttribute(std::string name, const Reflection::TypeInfo& memberType)
        : Name(std::move(name)), MemberType(&memberType) {}
    std::string Name;
    const Reflection::TypeInfo* MemberType;
};

}  // namespace Halvoran
