#pragma once
// Component types by name, so scenes and templates can name them in JSON.
// Registration is explicit: each module lists its types in one function of its own
// (RegisterTypes.cpp next to its sources), and programs call the ones they use:
//   void RegisterGameTypes() { SR_REGISTER_COMPONENT(ColorGate); ... }
// A type that scenes may name also declares itself in its header, after the class:
//   SR_DECLARE_COMPONENT(ColorGate);
// CheckDeclarations() at start-up then names every declared type that has no
// registration line, so a forgotten one stops the program instead of failing a load.
#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Registering the same type again under its name is harmless (modules register their
    // dependencies' types too); another type under a taken name is an error.
    // `frameHooks` are the FrameHooks the type overrides; by default every hook is called.
    static bool Register(const std::string& name, std::type_index type, Factory factory,
                         uint8_t frameHooks = FrameHooks::kAll);
    template <class T>
    static bool Register(const char* qualifiedName) {
        return Register(
            UnqualifiedName(qualifiedName), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(new T()); }, FrameHooks::Of<T>());
    }
    static std::unique_ptr<Component> Create(const std::string& name);
    // A default-made component of the same type as `prototype`.
    static std::unique_ptr<Component> CreateLike(const Component& prototype);
    static bool IsKnown(const std::string& name);
    // The registered name of a component's type (its C++ name if unregistered).
    static const std::string& NameOf(const Component& component);
    // The FrameHooks its type overrides (all of them for an unregistered type).
    static uint8_t FrameHooksOf(const Component& component);
    static uint64_t NextSequence();

    // Records that a header declares a type for scenes; `file` is where, for the report.
    static bool Declare(const char* name, const char* file);
    // Declared types without a registration, as "Name (declared in file)".
    static std::vector<std::string> UnregisteredDeclarations();
    // Logs each declared type that was not registered; false if there was one.
    static bool CheckDeclarations();

private:
    static std::string UnqualifiedName(const char* qualifiedName);
};

}  // namespace Platform

// A statement inside a module's RegisterTypes function; the type may be written qualified.
#define SR_REGISTER_COMPONENT(Type) ::Platform::ComponentRegistry::Register<Type>(#Type)

// After the class in its header, in the class's namespace.
#define SR_DECLARE_COMPONENT(Type)                          \
    [[maybe_unused]] inline const bool sr_declared_##Type = \
        ::Platform::ComponentRegistry::Declare(#Type, __FILE__)
