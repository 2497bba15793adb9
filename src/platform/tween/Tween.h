#pragma once
// A handle to one running tween (see TweenControl for what it can do and Tweens for how to
// make one). A default Tween names nothing.
#include "platform/tween/TweenControl.h"

namespace Platform {

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenHandle handle) : TweenControl(handle) {}
};

}  // namespace Platform
