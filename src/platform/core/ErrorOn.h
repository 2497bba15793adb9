#pragma once
// One way for a component to report a problem: the message is prefixed with the
// component's type and its node's path, so every report reads the same and can be found
// in the scene it came from:
//   ErrorOn(*this, "_otherColorGate is not set");
//   -> [error] ColorGate 'Level/Gate_3/Left': _otherColorGate is not set
// The report goes to Log::Error (and so to the error channel that tests and --validate read).
#include <initializer_list>
#include <string_view>
#include <utility>

namespace Platform {

class Component;

void ErrorOn(const Component& component, std::string_view message);

// A component's check of the references it cannot work without: each field named with
// `false` is reported as "<field> is not set". Says whether every one was set.
//   ReportUnsetFields(*this, {{"upgradeButton", static_cast<bool>(upgradeButton)}, ...});
bool ReportUnsetFields(const Component& component,
                       std::initializer_list<std::pair<const char*, bool>> fields);

}  // namespace Platform
