#pragma once
// Component types by name, so scenes and templates can name them in JSON.
//   SR_REGISTER_COMPONENT(ColorGate)   // in ColorGate.cpp, inside its namespace
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Platform {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& name, std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& name);
    // A default-made component of the same type as `prototype`.
    static std::unique_ptr<Component> CreateLike(const Component& prototype);
    static bool IsKnown(const std::string& name);
    // The registered name of a component's type (its C++ name if unregistered).
    static const std::string& NameOf(const Component& component);
    static uint64_t NextSequence();
};

}  // namespace Platform

#define SR_REGISTER_COMPONENT(Type)                                                                    \
    [[maybe_unused]] static const bool sr_registered_##Type = ::Platform::ComponentRegistry::Register( \
        #Type, std::type_index(typeid(Type)),                                                          \
        [] { return std::unique_ptr<::Platform::Component>(new Type()); })
