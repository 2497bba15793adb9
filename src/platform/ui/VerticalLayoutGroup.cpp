#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform {}  // namespace Platform
