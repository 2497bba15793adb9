#pragma once
// The physics values the game tunes with its quality levels. The trigger physics has no
// solver, so these are plain values kept per engine for whoever reads them.
namespace Platform {

class PhysicsSettings {
public:
    static int DefaultSolverIterations();
    static void SetDefaultSolverIterations(int iterations);
    static float DefaultContactOffset();
    static void SetDefaultContactOffset(float offset);
};

}  // namespace Platform
