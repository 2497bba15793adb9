#pragma once
// The flag that keeps a reflected field of a save object out of the save file (a reference
// to another component or asset, typically):
//   v("upgradeData", upgradeData, Save::NotSaved);
#include "platform/core/Reflection.h"

namespace Save {

inline constexpr uint32_t NotSaved = Platform::FieldFlags::NotSaved;

}  // namespace Save
