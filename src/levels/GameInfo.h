#pragma once
// The stage catalogue as written in the "StagesInfo" text:
//   { "stageInfos": [ { "id": "straight", "name": "Straight_01" }, ... ] }
// Other members are ignored.
#include <string>
#include <vector>

namespace RunnerTools::Scripts {

struct GameInfo {
    struct StageInfo {
        std::string id;    // the token levels use in their stageIDs
        std::string name;  // the part's resource name under "Stages/"
    };
    std::vector<StageInfo> stageInfos;

    // Reads the catalogue text; problems go to the error log under `source`, entries that
    // are not objects with string id and name are skipped. False when the text is not a
    // catalogue at all.
    static bool Parse(const std::string& text, const std::string& source, GameInfo& out);
};

}  // namespace RunnerTools::Scripts
