#pragma once
// Shows a label's authored English text in the player's language. The phrase is the text
// the label was authored with (or `phrase` when set); the label is rewritten when the
// component wakes and again whenever the language changes. A phrase without a translation
// stays in English.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace UI {

class LocalizedText : public Platform::Component {
public:
    std::string phrase;  // the English phrase to translate; empty takes the label's own text

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Rewrites the label in the current language.
    void Apply();

private:
    void OnLanguageChanged(const std::string& language);

    Platform::Ref<Platform::TextLabel> _label;
};
SR_DECLARE_COMPONENT(LocalizedText);

}  // namespace UI
