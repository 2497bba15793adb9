#pragma once
// Marks the root of a stage part (next to its spline path).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <string>

namespace RunnerTools::Scripts {

class Stage : public Platform::Component {
public:
    std::string ID;  // the part's own label for authors; the game never reads it; empty by default

    void Reflect(Platform::FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(Stage);

}  // namespace RunnerTools::Scripts
