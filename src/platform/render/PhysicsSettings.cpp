/*
 * Reads and writes two numbers in the current engine's QualityState; the setters store iteration
 * counts below 1 as 1 and negative offsets as 0.
 */
#include "platform/render/PhysicsSettings.h"

#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace Platform {

int PhysicsSettings::DefaultSolverIterations() {
    return RenderSystem::Get().Quality().solverIterations;
}
void PhysicsSettings::SetDefaultSolverIterations(int n) {
    RenderSystem::Get().Quality().solverIterations = std::max(n, 1);
}
float PhysicsSettings::DefaultContactOffset() {
    return RenderSystem::Get().Quality().contactOffset;
}
void PhysicsSettings::SetDefaultContactOffset(float o) {
    RenderSystem::Get().Quality().contactOffset = std::max(o, 0.0f);
}

}  // namespace Platform
