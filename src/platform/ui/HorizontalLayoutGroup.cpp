#include "platform/ui/HorizontalLayoutGroup.h"

namespace Platform {}  // namespace Platform
