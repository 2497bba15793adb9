/*
 * Registers the UI's component types, and the one asset type they use, with the platform. A single
 * function does it all: it first runs the app layer's registration and then goes through a flat
 * list, one macro line for each type. The macros name the classes, so each entry also needs its
 * header included above. A new component therefore takes two edits here, an include and a line in
 * the list.
 */
#include "ui/RegisterTypes.h"

#include "platform/app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/AutoAnimation.h"
#include "ui/ButtonAnimator.h"
#include "ui/FadePanel.h"
#include "ui/HandController.h"
#include "ui/IntroPanel.h"
#include "ui/LevelTutorial.h"
#include "ui/LoadingPanel.h"
#include "ui/LocalizedText.h"
#include "ui/NoConnectionPanel.h"
#include "ui/PanelAnimator.h"
#include "ui/SaveProblemNotice.h"
#include "ui/ShineEffect.h"
#include "ui/SpriteAnimator/SpriteAnimationObject.h"
#include "ui/SpriteAnimator/SpriteAnimator.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"
#include "ui/dev/DeveloperOptions.h"
#include "ui/menu/BottomMenuButton.h"
#include "ui/menu/BottomMenuController.h"
#include "ui/menu/CasualMenuPanel.h"
#include "ui/menu/CollectionItem.h"
#include "ui/menu/CollectionRecorder.h"
#include "ui/menu/CurrencyPanel.h"
#include "ui/menu/InventoryPanel.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MenuPanel.h"
#include "ui/menu/ShopItem.h"
#include "ui/menu/ShopPanel.h"
#include "ui/menu/StatusBarGroupController.h"
#include "ui/result/AccuracyWidget.h"
#include "ui/result/ComparisonPanel.h"
#include "ui/result/ConfettiGraphic.h"
#include "ui/result/FinishFailPanel.h"
#include "ui/result/FinishSuccessPanel.h"
#include "ui/result/GameplayPanel.h"
#include "ui/result/RewardMultiplier.h"
#include "ui/result/RewardMultiplierItem.h"
#include "ui/result/TargetShoePanel.h"
#include "ui/settings/SettingsPanel.h"

namespace Game {

// Sits in namespace Game while the types live under UI and Vexlo, which is why each entry spells
// out its namespace.
void RegisterUiTypes() {
    // Brings in the app layer's types, so a caller gets both sets from this one function.
    Platform::RegisterAppTypes();
    // The namespace does not follow the folder: this type from ui/result is directly in UI, while
    // its neighbours there, such as ComparisonPanel, are in UI::Panels.
    SR_REGISTER_COMPONENT(UI::AccuracyWidget);
    SR_REGISTER_COMPONENT(UI::AutoAnimation);
    SR_REGISTER_COMPONENT(UI::Panels::BottomMenuButton);
    SR_REGISTER_COMPONENT(UI::Panels::BottomMenuController);
    SR_REGISTER_COMPONENT(UI::ButtonAnimator);
    SR_REGISTER_COMPONENT(UI::Panels::CasualMenuPanel);
    SR_REGISTER_COMPONENT(UI::Panels::ComparisonPanel);
    SR_REGISTER_COMPONENT(UI::Panels::ConfettiGraphic);
    SR_REGISTER_COMPONENT(UI::Panels::CurrencyPanel);
    // No build condition surrounds this entry, so the type is registered wherever this function
    // runs.
    SR_REGISTER_COMPONENT(UI::Dev::DeveloperOptions);
    SR_REGISTER_COMPONENT(UI::Panels::FadePanel);
    SR_REGISTER_COMPONENT(UI::Panels::FinishFailPanel);
    SR_REGISTER_COMPONENT(UI::Panels::FinishSuccessPanel);
    SR_REGISTER_COMPONENT(UI::Panels::GameplayPanel);
    SR_REGISTER_COMPONENT(UI::HandController);
    SR_REGISTER_COMPONENT(UI::LevelTutorial);
    SR_REGISTER_COMPONENT(UI::Panels::IntroPanel);
    SR_REGISTER_COMPONENT(UI::Panels::InventoryPanel);
    SR_REGISTER_COMPONENT(UI::Panels::LoadingPanel);
    SR_REGISTER_COMPONENT(UI::LocalizedText);
    SR_REGISTER_COMPONENT(UI::Panels::MainMenu);
    SR_REGISTER_COMPONENT(UI::Panels::MenuPanel);
    SR_REGISTER_COMPONENT(UI::Panels::NoConnectionPanel);
    SR_REGISTER_COMPONENT(UI::SaveProblemNotice);
    SR_REGISTER_COMPONENT(UI::Panels::PanelAnimator);
    SR_REGISTER_COMPONENT(UI::Panels::RewardMultiplier);
    SR_REGISTER_COMPONENT(UI::Panels::RewardMultiplierItem);
    SR_REGISTER_COMPONENT(UI::Panels::SettingsPanel);
    SR_REGISTER_COMPONENT(UI::ShineEffect);
    // The namespace and the class share a name; the last part is the class.
    SR_REGISTER_COMPONENT(Vexlo::SpriteAnimator::SpriteAnimator);
    SR_REGISTER_COMPONENT(UI::Panels::StatusBarGroupController);
    SR_REGISTER_COMPONENT(UI::Panels::TargetShoePanel);
    SR_REGISTER_COMPONENT(UI::Panels::UIManager);
    // The base class of LoadingPanel and NoConnectionPanel has an entry of its own beside theirs.
    SR_REGISTER_COMPONENT(UI::Panels::UIPanel);
    // Takes the asset macro because the clip library derives from Platform::Asset, not from
    // Component: it is data that a SpriteAnimator refers to.
    SR_REGISTER_ASSET(Vexlo::SpriteAnimator::SpriteAnimationObject);
    // These last four stand outside the mostly alphabetical run above, so look through both parts
    // before adding a type.
    SR_REGISTER_COMPONENT(UI::Panels::CollectionRecorder);
    SR_REGISTER_COMPONENT(UI::Panels::CollectionItem);
    SR_REGISTER_COMPONENT(UI::Panels::ShopPanel);
    SR_REGISTER_COMPONENT(UI::Panels::ShopItem);
}

}  // namespace Game
