#pragma once
// The start-up loading screen: a bar with a percentage and a tip. It paces the start of the
// game: the first half of the bar fills over startWaitTime, then it asks for the first
// level, waits until the level says it is loaded, fills the second half over the same time
// and opens the menu. The halves are measured in real seconds (times the time scale), not
// capped per frame, so slow start-up frames fall inside the wait instead of lengthening it.
// During the second half the pictures of the menu's panels (animated ones' clips too) go to
// the GPU, one a frame, and
// then the scene is drawn once under the screen, so the menu's first frame does not stall on
// them.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/UIPanel.h"

#include <string>
#include <vector>

namespace UI::Panels {

class LoadingPanel : public UIPanel {
public:
    Platform::Ref<Platform::Slider> slider;          // the bar, 0 to 1; none
    Platform::Ref<Platform::TextLabel> loadingText;  // the percentage, "{0}%"; none
    Platform::Ref<Platform::TextLabel> loadingInfo;  // the tip line; none
    std::vector<std::string> loadingInfos;           // the tips, one picked at random; needs one at least
    float startWaitTime = 10;                        // seconds for each half of the bar; 10

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    bool IsLevelLoaded() const { return _isLevelLoaded; }

protected:
    void OnShowPanel() override;
    void OnHidePanel(bool faded = true) override;

private:
    Platform::Routine WaitForRemote();
    void OnLevelLoaded() { _isLevelLoaded = true; }
    void ShowRandomTip();
    void SetProgress(float progress);
    void ListMenuPictures();
    void PrepareNextMenuPicture();

    // Never cleared: a second loading screen goes past the wait at once.
    bool _isLevelLoaded = false;
    bool _insideShow = false;
    std::vector<const Platform::Texture*> menuPictures_;  // listed when the second half begins
    size_t nextMenuPicture_ = 0;
};
SR_DECLARE_COMPONENT(LoadingPanel);

}  // namespace UI::Panels
