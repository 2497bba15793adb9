/*
 * Holds the screen's size and density in globals, with the setters keeping both dimensions at 1 or
 * more and the density finite and positive.
 */
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = Screen::kReferenceDpi;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
float Screen::Dpi() {
    return g_dpi;
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    // Infinity would pass the > 0 test, hence isfinite as well.
    g_dpi = std::isfinite(dpi) && dpi > 0 ? dpi : kReferenceDpi;
}

void Screen::Reset() {
    g_width = 1080;
    g_height = 1920;
    g_dpi = kReferenceDpi;
}

}  // namespace Platform
