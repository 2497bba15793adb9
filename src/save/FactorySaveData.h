#pragma once
// A save object with no fields of its own yet.
#include "platform/core/ComponentRegistry.h"
#include "save/SaveData.h"

namespace Save {

class FactorySaveData : public SaveData {};
SR_DECLARE_COMPONENT(FactorySaveData);

}  // namespace Save
