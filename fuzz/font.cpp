// Seeds: assets/fonts/*.ttf
// Font files: loading, drawing glyphs into the atlas and kerning.
#include "platform/ui/Font.h"
#include "FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::AssetsRoot();
    Platform::Font font;
    if (font.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size))) {
        // What a label of the game draws: letters, digits, accents and a glyph the font lacks.
        for (char32_t c : U"Ag0 !?\u00e9\u00df\u00d1\u20ac\U0001F600") font.GetGlyph(c);
        font.Kerning(U'A', U'V');
        font.Kerning(U'T', U'o');
    }
    Fuzz::ForgetReports();
    return 0;
}
