#pragma once
// Overrides the sizes a node asks of the layout group it is in, or takes it out of the
// layout. A value below 0 leaves that size to the node's other parts (its text, image or
// own layout group).
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class FieldVisitor;

class LayoutElement : public UiBehaviour {
public:
    bool ignoreLayout = false;   // the parent's layout group leaves this node alone; false
    float minWidth = -1;         // smallest width it accepts; -1 (not set)
    float minHeight = -1;        // -1
    float preferredWidth = -1;   // width it asks for; -1
    float preferredHeight = -1;  // -1
    float flexibleWidth = -1;    // share of spare width it takes; -1
    float flexibleHeight = -1;   // -1
    int layoutPriority = 1;      // beats the node's other size sources at a higher priority; 1

    UiRole Role() const override { return UiRole::LayoutElement; }
    void Reflect(FieldVisitor& v) override;

    float MinSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};
SR_DECLARE_COMPONENT(LayoutElement);

}  // namespace Platform
