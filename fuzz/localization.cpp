// Seeds: assets/localization/*.json
// The localization tables: phrase -> text objects, one per language.
#include "FuzzAssets.h"
#include "platform/services/TableLocalizationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::AssetsRoot();
    const auto table = Platform::TableLocalizationService::ReadTable(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz/xx.json");
    for (const auto& [phrase, text] : table)
        if (text.empty()) __builtin_trap();  // a blank text is one not translated yet, never kept
    Fuzz::ForgetReports();
    return 0;
}
