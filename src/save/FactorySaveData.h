#pragma once
// A save object with no fields of its own yet.
#include "save/SaveData.h"

namespace Save {

class FactorySaveData : public SaveData {};

}  // namespace Save
