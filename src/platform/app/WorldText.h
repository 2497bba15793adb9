#pragma once
// A label standing in the 3D scene and turned to face the camera: the price over the shoe.
// It shows the TextLabel on the same node (its text, font, size, colour, outline and
// alignment round the node's position), so the code that writes the label stays as it is;
// without a canvas above it the label draws nothing by itself. Things in front hide it.
//
// It lives with the app because it joins the UI toolkit's fonts to the renderer, which
// know nothing of each other.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawHooks.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <vector>

namespace Platform {

class Font;
class TextLabel;

class WorldText : public Component, public WorldTextSource {
public:
    // World units per canvas unit of the label's font size; 0.01 (a 64-unit label stands 0.64 tall).
    float worldScale = 0.01f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Room for a short text, so that one that grows in play lays out without allocating.
    WorldText();

    bool GetWorldText(WorldTextRun& out) override;

private:
    void Relayout(TextLabel& label, Font& font);

    TextLayout layout_;
    std::vector<WorldGlyph> glyphs_;
    // What the glyphs were laid out for.
    std::string text_;
    const Font* font_ = nullptr;
    float fontSize_ = -1, lineSpacing_ = -1;
    int alignment_ = -1;
    bool reported_ = false;
};
SR_DECLARE_COMPONENT(WorldText);

}  // namespace Platform
