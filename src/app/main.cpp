// shoe-runner: the game's program. See --help.
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/RegisterTypes.h"
#include "platform/core/ComponentRegistry.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.errors.empty()) {
        for (const auto& e : parsed.errors) std::fprintf(stderr, "shoe-runner: %s\n", e.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::HelpText().c_str(), stdout);
        return 0;
    }
    App::RegisterTypes();
    // A component type declared for scenes but missing from its module's list would only
    // show up as an unknown component when some scene names it; stop here instead.
    if (!Platform::ComponentRegistry::CheckDeclarations()) return 1;
    for (const auto& note : parsed.notes) std::fprintf(stderr, "shoe-runner: note: %s\n", note.c_str());
    const std::vector<std::string> badPaths = App::CheckPaths(parsed.options);
    if (!badPaths.empty()) {
        for (const auto& e : badPaths) std::fprintf(stderr, "shoe-runner: %s\n", e.c_str());
        return 2;
    }
    return App::RunGame(parsed.options);
}
