/*
 * Colours three parts of a shoe from the selected style, once on waking and again whenever the
 * selection changes. Both paths end in Apply, which looks the style up afresh and keeps no state
 * of its own.
 */
#include "game/ShoeLook.h"

#include "economy/ShoeStyleSave.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

namespace RunnerTools::Scripts {

using Casual::Scripts::ShoeStyleSave;

void ShoeLook::Reflect(Platform::FieldVisitor& v) {
    v("catalog", catalog);
    v("sole", sole);
    v("laces", laces);
    v("trim", trim);
}

void ShoeLook::Awake() {
    if (!catalog) Platform::ErrorOn(*this, "catalog is not set; the shoe keeps its look");
    // Subscribed even without a catalog; Apply then returns early.
    ShoeStyleSave::SelectedStyleChanged.Subscribe(this, &ShoeLook::OnStyleChanged);
    Apply();
}

void ShoeLook::OnDestroy() {
    // The event is static and outlives this component, so a subscription left behind would point
    // at a destroyed object.
    ShoeStyleSave::SelectedStyleChanged.Unsubscribe(this, &ShoeLook::OnStyleChanged);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the event passes its text by value
void ShoeLook::OnStyleChanged(std::string) {
    Apply();
}

void ShoeLook::Apply() {
    if (!catalog) return;
    const Casual::Scripts::ShoeStyle* style = ShoeStyleSave::Selected(*catalog);
    if (!style) return;
    // A part without a renderer is skipped and the others still take their colours.
    const std::pair<Platform::MeshRenderer*, Platform::ColorRGBA> parts[] = {
        {sole.Get(), style->soleColor}, {laces.Get(), style->lacesColor}, {trim.Get(), style->trimColor}};
    for (const auto& [renderer, colour] : parts)
        if (renderer)
            if (Platform::Material* own = renderer->material()) own->SetColor(colour);
}

}  // namespace RunnerTools::Scripts
