#pragma once
// Every component and asset type of the game and the engine under it, and the UI properties
// clips animate, for the program's start. Calling it again is harmless.

namespace App {

void RegisterTypes();

}  // namespace App
