#pragma once
// The app module's component and asset types, by the names scenes and data files use, and
// the UI properties clips animate. Registers the types of the modules it builds on first; calling it again is
// harmless.

namespace Platform {

void RegisterAppTypes();

}  // namespace Platform
