#pragma once
// The retention folder's component and asset types (the daily features, the reminders and
// the rating request), by the names scenes and data files use. Registers the types of the
// modules it builds on first; calling it again is harmless.

namespace Game {

void RegisterRetentionTypes();

}  // namespace Game
