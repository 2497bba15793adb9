// Seeds: tests/fixtures/pack/small.pak
// The asset pack reader: one input opened as a pack (the seed is the core fixtures packed
// by scripts/pack-assets.py), then every entry it lists read whole and as a stream.
#include "FuzzAssets.h"
#include "platform/core/AssetPack.h"

#include <SDL_rwops.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::AssetsRoot();
    const std::string file = (Fuzz::AssetsRoot() / Fuzz::WriteInput("input.pak", data, size)).string();
    if (auto pack = Platform::AssetPack::Open(file)) {
        char buffer[512];
        for (const auto& entry : pack->Entries()) {
            pack->Read(entry.path);
            if (Platform::AssetStream stream = pack->OpenStream(entry.path)) {
                SDL_RWseek(stream.get(), static_cast<Sint64>(entry.size / 2), RW_SEEK_SET);
                while (SDL_RWread(stream.get(), buffer, 1, sizeof buffer) > 0) {
                }
            }
        }
    }
    Fuzz::ForgetReports();
    return 0;
}
