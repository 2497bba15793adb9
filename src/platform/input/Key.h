#pragma once
// The keys the game listens to, named by where they sit on a US keyboard (the key left of
// 1 is Backquote whatever the layout prints on it). Only what shortcuts need.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class Key : int32_t {
    Escape,
    Enter,
    Backspace,
    Tab,
    Space,
    Backquote,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::F12) + 1;

}  // namespace Platform
