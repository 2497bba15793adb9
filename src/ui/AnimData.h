#pragma once
// One channel of a curve animation (position, rotation or scale): which axes it drives
// and the curves it drives them with, either one curve for all three axes or one per axis.
#include "platform/core/Reflection.h"
#include "platform/math/FloatCurve.h"

#include <cstdint>

namespace UI {

struct AnimData {
    // Bits of `animVector`.
    enum SomeBitmaskEnum : int32_t { X = 2, Y = 4, Z = 8, All = 16 };

    bool local = false;      // position and rotation in the parent's space, not the world's; off by default
    int32_t animVector = 0;  // the driven axes, bits of SomeBitmaskEnum; none by default
    Platform::FloatCurve allAnim;  // the curve of all three axes when All is set
    Platform::FloatCurve x;        // the curve of each axis otherwise
    Platform::FloatCurve y;
    Platform::FloatCurve z;

    // Derived by Init(), not authored.
    bool enabledX = false;
    bool enabledY = false;
    bool enabledZ = false;

    void Reflect(Platform::FieldVisitor& v) {
        v("local", local);
        v("animVector", animVector);
        v("allAnim", allAnim);
        v("x", x);
        v("y", y);
        v("z", z);
    }

    bool EnabledAll() const { return (animVector & All) != 0; }
    // An axis of its own counts only while All is clear.
    bool EnabledX() const { return (animVector & (X | All)) == X; }
    bool EnabledY() const { return (animVector & (Y | All)) == Y; }
    bool EnabledZ() const { return (animVector & (Z | All)) == Z; }
    void Init() {
        enabledX = EnabledX();
        enabledY = EnabledY();
        enabledZ = EnabledZ();
    }
    bool IsActive() const { return EnabledAll() || enabledX || enabledY || enabledZ; }
    bool Drives(int axis) const {
        return EnabledAll() || (axis == 0 ? enabledX : axis == 1 ? enabledY : enabledZ);
    }
    // The channel's three values at `time`; an axis it does not drive reads 0.
    Platform::Vec3 Value(float time) const {
        if (EnabledAll()) {
            const float all = allAnim.Evaluate(time);
            return {all, all, all};
        }
        return {enabledX ? x.Evaluate(time) : 0.0f, enabledY ? y.Evaluate(time) : 0.0f,
                enabledZ ? z.Evaluate(time) : 0.0f};
    }
};

}  // namespace UI
