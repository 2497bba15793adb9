#pragma once
// Colours along a time from 0 to 1, straight blends between keys, holding the end colours
// outside them. Without keys it is white, so multiplying by it changes nothing.
//   {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": [1, 1, 1, 0]}]}
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <vector>

namespace Platform {

struct ColorKey {
    float time = 0;               // where along 0..1; 0 by default
    ColorRGBA color{1, 1, 1, 1};  // the colour there, alpha included; white by default
    void Reflect(FieldVisitor& v) {
        v("time", time);
        v("color", color);
    }
};

class ColorGradient {
public:
    ColorGradient() = default;
    explicit ColorGradient(std::vector<ColorKey> keys);

    ColorRGBA Evaluate(float time) const;
    const std::vector<ColorKey>& Keys() const { return keys_; }
    void SetKeys(std::vector<ColorKey> keys);

    void Reflect(FieldVisitor& v) { v("keys", keys_); }
    // Authored keys may come in any order.
    void OnAfterDeserialize();

private:
    std::vector<ColorKey> keys_;  // in time order; none (white) by default
};

}  // namespace Platform
