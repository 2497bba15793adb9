/*
 * Keeps four process-wide lists of what is to be drawn besides the meshes: billboards, scene
 * texts, occluders and overlays. Adding an entry twice has no effect, and removing one that is not
 * listed does nothing. The lists hold plain pointers and own nothing, so an object must be removed
 * before it is destroyed.
 */
#include "platform/render/DrawHooks.h"

#include <algorithm>

namespace Platform {
namespace {
std::vector<BillboardSource*>& Sources() {
    // Built on first use, so a hook added during static initialisation still finds its list ready.
    static std::vector<BillboardSource*> list;
    return list;
}
std::vector<WorldTextSource*>& Texts() {
    static std::vector<WorldTextSource*> list;
    return list;
}
std::vector<ScreenOccluder*>& Covers() {
    static std::vector<ScreenOccluder*> list;
    return list;
}
std::vector<OverlayPass*>& Passes() {
    static std::vector<OverlayPass*> list;
    return list;
}
}  // namespace

void DrawHooks::AddBillboardSource(BillboardSource* s) {
    if (std::find(Sources().begin(), Sources().end(), s) == Sources().end()) Sources().push_back(s);
}
void DrawHooks::RemoveBillboardSource(BillboardSource* s) {
    std::erase(Sources(), s);
}
// This is the live list, not a copy: adding or removing while looping over it invalidates the
// iterators.
const std::vector<BillboardSource*>& DrawHooks::BillboardSources() {
    return Sources();
}
void DrawHooks::AddWorldText(WorldTextSource* s) {
    if (std::find(Texts().begin(), Texts().end(), s) == Texts().end()) Texts().push_back(s);
}
void DrawHooks::RemoveWorldText(WorldTextSource* s) {
    std::erase(Texts(), s);
}
const std::vector<WorldTextSource*>& DrawHooks::WorldTexts() {
    return Texts();
}
void DrawHooks::AddOccluder(ScreenOccluder* o) {
    if (std::find(Covers().begin(), Covers().end(), o) == Covers().end()) Covers().push_back(o);
}
void DrawHooks::RemoveOccluder(ScreenOccluder* o) {
    std::erase(Covers(), o);
}
const std::vector<ScreenOccluder*>& DrawHooks::Occluders() {
    return Covers();
}
void DrawHooks::AddOverlay(OverlayPass* p) {
    if (std::find(Passes().begin(), Passes().end(), p) != Passes().end()) return;
    Passes().push_back(p);
    // Orders 0 and 10 followed by 5 end up as 0, 5, 10, and equal orders keep the sequence they
    // were added in. Orders are read only here, so a later change waits for the next new overlay.
    std::stable_sort(Passes().begin(), Passes().end(),
                     [](auto* a, auto* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}
void DrawHooks::RemoveOverlay(OverlayPass* p) {
    std::erase(Passes(), p);
}
const std::vector<OverlayPass*>& DrawHooks::Overlays() {
    return Passes();
}

}  // namespace Platform
