#pragma once
// Adds each won level's target shoe to the collection, with the match the finish reached:
// it notes the level when a run starts, keeps the latest verdict's running percentage and
// records a win when the run ends in success. A failed run records nothing.
//
// On the menu's root; lives as long as the UI.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <string>

namespace UI::Panels {

class CollectionRecorder : public Platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameplayStarted();
    void OnComparison(int percent, bool matched, std::string text);
    void OnGameplayFinished(bool success);

    int _levelId = 0;
    int _percent = 0;
    bool _running = false;
};
SR_DECLARE_COMPONENT(CollectionRecorder);

}  // namespace UI::Panels
