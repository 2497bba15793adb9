#pragma once
// Installs the desktop implementation of every platform service (the app does this once,
// after the stores are open and before the game scene is created).
#include "platform/services/LocalizationService.h"

#include <filesystem>
#include <string>

namespace Platform {

struct DesktopServicesConfig {
    std::filesystem::path dataFolder;  // where analytics.jsonl and notifications.json go
    bool offline = false;              // --offline: report no internet at all
    std::string localizationFolder;    // the language tables; empty: the assets' "localization"
    LanguagePersistence language;      // where the chosen language is kept; none: not kept
};

class DesktopServices {
public:
    static void Install(const DesktopServicesConfig& config);
};

}  // namespace Platform
