/*
 * Turns the catalogue text into id and name pairs, keeping their order. A fault in the document as
 * a whole ends the parse with false, while a fault in one entry costs only that entry.
 */
#include "levels/GameInfo.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <nlohmann/json.hpp>

namespace RunnerTools::Scripts {

bool GameInfo::Parse(const std::string& text, const std::string& source, GameInfo& out) {
    // Cleared before anything can fail, so a false result leaves no entries from an earlier parse.
    out.stageInfos.clear();
    std::string syntaxError;
    const Platform::Json root = Platform::ParseJson(text, syntaxError);
    if (root.is_discarded()) {
        Platform::Log::Error(source + ": JSON syntax error: " + syntaxError);
        return false;
    }
    // The order of these tests matters: a const JSON object must not be indexed with a key it
    // lacks.
    if (!root.is_object() || !root.contains("stageInfos") || !root["stageInfos"].is_array()) {
        Platform::Log::Error(source + ": expected an object with a list 'stageInfos'");
        return false;
    }
    const Platform::Json& list = root["stageInfos"];
    for (size_t i = 0; i < list.size(); ++i) {
        const Platform::Json& e = list[i];
        const bool usable = e.is_object() && e.contains("id") && e["id"].is_string() && e.contains("name") &&
                            e["name"].is_string();
        if (!usable) {
            Platform::Log::Error(source + ": stageInfos[" + std::to_string(i) +
                                 "]: expected an object with string members 'id' and 'name'; entry skipped");
            continue;
        }
        out.stageInfos.push_back({e["id"].get<std::string>(), e["name"].get<std::string>()});
    }
    // Also true for an empty list or when every entry was skipped.
    return true;
}

}  // namespace RunnerTools::Scripts
