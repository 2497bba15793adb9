#pragma once
// Sizes its own node to what its content asks for (its text, image or layout group).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UiBehaviour.h"

#include <cstdint>

namespace Platform {

class ContentSizeFitter : public UiBehaviour {
public:
    enum class FitMode : int32_t { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;  // width from the content; left alone
    FitMode verticalFit = FitMode::Unconstrained;    // height from the content; left alone

    UiRole Role() const override { return UiRole::Fitter; }
    void Reflect(FieldVisitor& v) override;
    // Sets the node's size now.
    void Fit();
};
SR_DECLARE_COMPONENT(ContentSizeFitter);

}  // namespace Platform

SR_ENUM(Platform::ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);
