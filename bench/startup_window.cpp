// bench-module: platform/app
// The bare start-up the game's is measured against: SDL's video, a window of the game's
// size with a GLES 3 context, one clear and one swap, then out. It prints the moment the
// frame was shown as "startup: first frame <microseconds since the epoch>", the line the
// game prints too (scripts/startup.py reads both).
#include "platform/app/AppWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Platform::AppWindow::Options options;
    if (argc > 2) {
        options.width = std::atoi(argv[1]);
        options.height = std::atoi(argv[2]);
    }
    Platform::AppWindow window;
    std::string error;
    if (!window.Open(options, &error)) {
        std::fprintf(stderr, "startup_window: %s\n", error.c_str());
        return 1;
    }
    window.Clear({0.1f, 0.1f, 0.12f, 1.0f});
    window.Swap();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("startup: first frame %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
    return 0;
}
