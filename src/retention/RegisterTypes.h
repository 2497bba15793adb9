#pragma once
// The retention folder's component types (reminders, the rating request), by the names
// scenes use. Registers the types of the modules it builds on first; calling it again is
// harmless.

namespace Game {

void RegisterRetentionTypes();

}  // namespace Game
