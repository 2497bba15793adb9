/*
 * Keeps lists of what is there to draw and, in the Render phase, hands itself to the backend,
 * which reads them back through the getters. The lists hold plain pointers that are not owned or
 * deleted here, so an object must be removed before it is destroyed. Removing one that is not
 * listed does nothing.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"

#include <algorithm>

namespace Platform {
namespace {
// Ignores null and duplicates, so one Remove always undoes any number of Adds. The search is
// linear.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Kept by ascending OverlayOrder, and in the order added within one order.
template <class T>
void AddInOrder(std::vector<T*>& list, T* item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(item);
    // OverlayOrder is read only here: an item whose order changes later keeps its place until
    // another is added to the same list, which sorts the whole list again. The stable sort is what
    // keeps equal orders in the order added.
    std::stable_sort(list.begin(), list.end(),
                     [](T* a, T* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    return Engine::Current().GetSystem<RenderSystem>();
}

void RenderSystem::OnFrame(FramePhase phase) {
    // Other phases are ignored, and without a backend the frame passes with nothing drawn.
    if (phase == FramePhase::Render && backend_) backend_->RenderFrame(*this);
}

void RenderSystem::Add(MeshRenderer* r) {
    AddOnce(renderers_, r);
}
void RenderSystem::Remove(MeshRenderer* r) {
    std::erase(renderers_, r);
}
void RenderSystem::Add(Light* l) {
    AddOnce(lights_, l);
}
void RenderSystem::Remove(Light* l) {
    std::erase(lights_, l);
}
void RenderSystem::Add(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderSystem::Remove(Camera* c) {
    std::erase(cameras_, c);
}

void RenderSystem::AddBillboardSource(BillboardSource* s) {
    AddOnce(billboardSources_, s);
}
void RenderSystem::RemoveBillboardSource(BillboardSource* s) {
    std::erase(billboardSources_, s);
}
void RenderSystem::AddWorldText(WorldTextSource* s) {
    AddOnce(worldTexts_, s);
}
void RenderSystem::RemoveWorldText(WorldTextSource* s) {
    std::erase(worldTexts_, s);
}
void RenderSystem::AddOccluder(ScreenOccluder* o) {
    AddOnce(occluders_, o);
}
void RenderSystem::RemoveOccluder(ScreenOccluder* o) {
    std::erase(occluders_, o);
}
void RenderSystem::AddOverlay(OverlayPass* p) {
    AddInOrder(overlays_, p);
}
void RenderSystem::RemoveOverlay(OverlayPass* p) {
    std::erase(overlays_, p);
}
void RenderSystem::AddCanvasSource(CanvasSource* s) {
    AddInOrder(canvasSources_, s);
}
void RenderSystem::RemoveCanvasSource(CanvasSource* s) {
    std::erase(canvasSources_, s);
}

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    // The strict comparison lets the earlier camera win a tie: depths 0, 2, 2 pick the second.
    for (Camera* c : cameras_)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

// Follows the order of adding: a light removed and added again goes to the back, and the next one
// becomes the main light.
Light* RenderSystem::MainLight() const {
    return lights_.empty() ? nullptr : lights_.front();
}

void RenderSystem::PrepareTexture(const Texture& texture) const {
    if (backend_) backend_->PrepareTexture(texture);
}

void RenderSystem::SetScreenSize(Vec2i size) {
    // Each side is raised to at least 1, so a size of 0 x 0 becomes 1 x 1 and an aspect ratio
    // taken from it has no zero divisor.
    screenSize_ = glm::max(size, Vec2i(1));
}

}  // namespace Platform
