#pragma once
// Every component and asset type of the game and the engine under it, for the program's
// start. Calling it again is harmless.

namespace App {

void RegisterTypes();

}  // namespace App
