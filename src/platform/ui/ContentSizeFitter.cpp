/*
 * Measures the node's content and writes the result to its own rectangle, one axis at a time. An
 * Unconstrained axis keeps its size, and without a rectangle nothing happens.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Reflection.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UiRect.h"

namespace Platform {

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

void ContentSizeFitter::Fit() {
    UiRect* rect = OwnRect();
    if (!rect) return;
    // Width first: a wrapped text's height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(Node(), axis)
                                                    : LayoutUtility::GetPreferredSize(Node(), axis);
        // Applied before the next axis is measured, so the height is asked for at the new width.
        rect->SetSizeWithCurrentAnchors(static_cast<UiRect::Axis>(axis), size);
    }
}

}  // namespace Platform
