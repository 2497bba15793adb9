#pragma once
// The ranking's (the ranking folder's) component and asset types, by the names scenes and data files use.
// Registers the types of the modules it builds on first; calling it again is harmless.

namespace Game {

void RegisterRankingTypes();

}  // namespace Game
