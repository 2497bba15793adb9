// Stepping running tweens allocates nothing: this program counts every operator new.
#include "TweenFixture.h"

#include "platform/core/SceneNode.h"

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// The counting pair is malloc and free on purpose; GCC takes that for a mismatch once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
void* Allocate(std::size_t size) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so that each allocation and release stays a matching pair.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace Platform;
using TweenTesting::kStep;
using TweenTesting::TweenFixture;

namespace {

class TweenAllocationTest : public TweenFixture {};

TEST_F(TweenAllocationTest, SteadySteppingAllocatesNothing) {
    float values[50] = {};
    for (int i = 0; i < 50; ++i) {
        SceneNode* node = Node("coin");
        Tweens::FromTo([&values, i](float v) { values[i] = v; }, 0, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalRotate(node, {0, 505, 0}, 0.7f, RotateMode::FastBeyond360).SetLoops(-1);
        Tweens::Sequence()
            .Append(Tweens::LocalMove(node, {0, 1, 0}, 0.25f))
            .Join(Tweens::Scale(node, 0.5f, 0.25f))
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Yoyo);
        // Some finish on the way, so freed slots are part of the steady state too.
        Tweens::Jump(node, {1, 0, 0}, 1, 2, 0.5f + 0.01f * static_cast<float>(i)).OnComplete([] {});
        DelayedCall(0.2f + 0.01f * static_cast<float>(i), [] {});
    }
    TweenManager& tweens = TweenManager::Get();
    tweens.Step(kStep, kStep);
    g_counting = true;
    for (int frame = 0; frame < 120; ++frame) tweens.Step(kStep, kStep);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(tweens.ActiveCount(), 150u);
}

}  // namespace
