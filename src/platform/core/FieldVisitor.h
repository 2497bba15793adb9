#pragma once
// What a header needs to declare authored fields and name enums, without the field
// machinery or the JSON library:
//   - FieldVisitor, the argument of every Reflect(FieldVisitor&), and FieldFlags;
//   - SR_ENUM(Type, Members...), the names of an enum's members, and EnumName(value).
// A file that lists fields (the body of a Reflect) includes platform/core/Reflection.h,
// which defines how each kind of field is read, written and copied; listing a field with
// only this header is a compile error naming FieldTraits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct FieldType;
template <class T>
struct FieldTraits;  // specialised in Reflection.h for every supported kind of field
template <class T>
const FieldType& FieldTypeOf();

namespace FieldFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t NotSaved = 1;  // a save object leaves this field out
inline constexpr uint32_t Hidden = 2;    // the developer overlay leaves it out
inline constexpr uint32_t Required = 4;  // the loader reports an authored object that leaves it out
}  // namespace FieldFlags

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* name, T& value, uint32_t flags = FieldFlags::None) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): sizeof fails to compile on an incomplete type
        static_assert(sizeof(FieldTraits<T>) > 0, "include platform/core/Reflection.h to list fields");
        Visit(name, &value, FieldTypeOf<T>(), flags);
    }
    virtual void Visit(const char* name, void* field, const FieldType& type, uint32_t flags) = 0;
};

// --- enums -------------------------------------------------------------------------------

template <class E>
struct EnumTraits {
    static constexpr bool known = false;
};

// Names for an enum whose members count from 0: SR_ENUM(Game::GameState, None, Loading, ...)
std::vector<std::string> SplitEnumNames(const char* text);

#define SR_ENUM(Type, ...)                                                                        \
    template <>                                                                                   \
    struct Platform::EnumTraits<Type> {                                                           \
        static constexpr bool known = true;                                                       \
        static const std::vector<std::string>& Names() {                                          \
            static const std::vector<std::string> names = Platform::SplitEnumNames(#__VA_ARGS__); \
            return names;                                                                         \
        }                                                                                         \
        static constexpr const char* TypeName() { return #Type; }                                 \
    }

template <class E>
const char* EnumName(E value) {
    const auto& names = EnumTraits<E>::Names();
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i].c_str() : "?";
}

}  // namespace Platform
