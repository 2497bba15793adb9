/*
 * Keeps one process-wide table that ties component names and C++ types to the factories that make
 * them. Modules fill it through Register, which stores one entry under both keys; Create then
 * looks up by name, while CreateLike, NameOf and FrameHooksOf look up by the object's own type.
 * Declare runs from variables in the headers, before main, so CheckDeclarations gives a useful
 * answer only after the RegisterTypes functions have run.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace Platform {
namespace {
struct Entry {
    std::string name;
    ComponentRegistry::Factory factory;
    uint8_t frameHooks = FrameHooks::kAll;
};
// byType owns the entries and byName only points at them. Types that EntryOf adds by itself are in
// byType alone, so IsKnown stays false for them.
struct Registry {
    std::unordered_map<std::string, Entry*> byName;
    std::unordered_map<std::type_index, std::unique_ptr<Entry>> byType;
    std::vector<std::pair<std::string, std::string>> declared;  // name, file
    uint64_t sequence = 0;
};
// Built on first use, because Declare is called while static variables are still being
// initialised, in no dependable order between source files.
Registry& Get() {
    static Registry registry;
    return registry;
}
std::string Demangle(const char* name) {
    int status = 0;
    // The returned buffer comes from malloc, hence the free below; on failure it is null, which
    // free accepts, and the raw name is used.
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory,
                                 uint8_t frameHooks) {
    Registry& r = Get();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        // The first registration stays as it is: its factory and hooks are kept and the new ones
        // dropped.
        if (r.byType.count(type) && r.byType.at(type).get() == it->second) return true;
        Log::Error("Component type '" + name + "' is registered twice, for two different types");
        return false;
    }
    auto entry = std::make_unique<Entry>(Entry{name, std::move(factory), frameHooks});
    r.byName[name] = entry.get();
    r.byType[type] = std::move(entry);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Get().byName.find(name);
    return it == Get().byName.end() ? nullptr : it->second->factory();
}

std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& prototype) {
    auto it = Get().byType.find(std::type_index(typeid(prototype)));
    return it == Get().byType.end() ? nullptr : it->second->factory();
}

bool ComponentRegistry::IsKnown(const std::string& name) {
    return Get().byName.count(name) != 0;
}

namespace {
const Entry& EntryOf(const Component& component) {
    Registry& r = Get();
    const std::type_index type(typeid(component));
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        // Unregistered types (made in code only) still get a readable name; they cannot be copied.
        auto entry = std::make_unique<Entry>(Entry{Demangle(type.name()), nullptr});
        it = r.byType.emplace(type, std::move(entry)).first;
    }
    return *it->second;
}
}  // namespace

const std::string& ComponentRegistry::NameOf(const Component& component) {
    return EntryOf(component).name;
}

uint8_t ComponentRegistry::FrameHooksOf(const Component& component) {
    return EntryOf(component).frameHooks;
}

std::string ComponentRegistry::UnqualifiedName(const char* qualifiedName) {
    const std::string name = qualifiedName;
    const size_t colon = name.rfind("::");
    // "Game::ColorGate" has its last "::" at 4, so the text from 6 on, "ColorGate", is kept.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool ComponentRegistry::Declare(const char* name, const char* file) {
    // The header's own name is enough to find it, and keeps machine paths out of reports.
    std::string where = file;
    if (const size_t slash = where.rfind('/'); slash != std::string::npos) where.erase(0, slash + 1);
    Get().declared.emplace_back(name, where);
    // The value only gives SR_DECLARE_COMPONENT something to initialise its variable with.
    return true;
}

std::vector<std::string> ComponentRegistry::UnregisteredDeclarations() {
    std::vector<std::string> missing;
    for (const auto& [name, file] : Get().declared) {
        std::string entry = name;
        entry += " (declared in " + file + ")";
        if (!IsKnown(name) && std::find(missing.begin(), missing.end(), entry) == missing.end())
            missing.push_back(entry);
    }
    return missing;
}

bool ComponentRegistry::CheckDeclarations() {
    const std::vector<std::string> missing = UnregisteredDeclarations();
    for (const std::string& entry : missing)
        Log::Error("Component type " + entry + " has no registration line in its module's RegisterTypes");
    return missing.empty();
}

uint64_t ComponentRegistry::NextSequence() {
    return ++Get().sequence;
}

}  // namespace Platform
