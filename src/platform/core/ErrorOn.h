#pragma once
// One way for a component to report a problem: the message is prefixed with the
// component's type and its node's path, so every report reads the same and can be found
// in the scene it came from:
//   ErrorOn(*this, "_otherColorGate is not set");
//   -> [error] ColorGate 'Level/Gate_3/Left': _otherColorGate is not set
// The report goes to Log::Error (and so to the error channel that tests and --validate read).
#include <string_view>

namespace Platform {

class Component;

void ErrorOn(const Component& component, std::string_view message);

}  // namespace Platform
