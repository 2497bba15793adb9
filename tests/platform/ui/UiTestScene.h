/*
 * Gives each test its own engine with one canvas node, plus shorthand to add anchored nodes,
 * measure them and tap them. The constructor sets the screen size before the canvas is added, and
 * that size is kept in the shared UiSystem, not in the fixture. Measuring runs the layout first,
 * so a rectangle can be changed and read back without stepping a frame; tapping a node takes the
 * same path to find its centre.
 */
#pragma once
// A canvas in a fresh engine, and a shorthand for UI nodes, for the UI tests.
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace Platform::Testing {

struct RectSetup {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0};
};

class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(Vec2 screen = Vec2(1080, 1920)) {
        UiSystem::Get().SetScreenSize(screen);
        root = engine.MainScene().CreateNode("Canvas");
        canvas = root->AddComponent<Canvas>();
    }

    // With the default setup under the 1080 x 1920 root, the node covers x 490..590 and y
    // 910..1010.
    SceneNode* Add(SceneNode* parent, const char* name, const RectSetup& s = {}) {
        SceneNode* n = parent->CreateChild(name);
        UiRect* r = n->AddComponent<UiRect>();
        r->SetAnchorMin(s.anchorMin);
        r->SetAnchorMax(s.anchorMax);
        r->SetPivot(s.pivot);
        r->SetSizeDelta(s.sizeDelta);
        r->SetAnchoredPosition(s.anchoredPosition);
        return n;
    }
    static UiRect* RectOf(SceneNode* n) { return n->GetComponent<UiRect>(); }
    // Screen bounds of a node after the frame's layout.
    Rect Bounds(SceneNode* n) {
        UiSystem::Get().UpdateLayout();
        return RectOf(n)->WorldBounds();
    }
    Vec2 Center(SceneNode* n) { return Bounds(n).Center(); }
    void Tap(Vec2 p, int id = 0) {
        UiSystem::Get().PointerDown(id, p);
        UiSystem::Get().PointerUp(id, p);
    }
    void Tap(SceneNode* n) { Tap(Center(n)); }

    Engine engine;
    SceneNode* root = nullptr;
    Canvas* canvas = nullptr;
};

// Edges are compared, so a wrong size shows even where the lower left corner is right.
inline void ExpectRectNear(const Rect& got, const Rect& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.xMin(), want.xMin(), tolerance);
    EXPECT_NEAR(got.yMin(), want.yMin(), tolerance);
    EXPECT_NEAR(got.xMax(), want.xMax(), tolerance);
    EXPECT_NEAR(got.yMax(), want.yMax(), tolerance);
}

}  // namespace Platform::Testing
