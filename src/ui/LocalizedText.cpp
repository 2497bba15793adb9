/*
 * Shows one phrase in the player's language on the label of the same node, first on waking and
 * then after each language change, always translating from the stored phrase.
 */
#include "ui/LocalizedText.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"

namespace UI {

void LocalizedText::Reflect(Platform::FieldVisitor& v) {
    v("phrase", phrase);
}

void LocalizedText::Awake() {
    _label = Node().GetComponent<Platform::TextLabel>();
    if (!_label) {
        Platform::ErrorOn(*this, "has no text label beside it");
        return;
    }
    // Read before Apply overwrites the label: text taken from it later could already be a
    // translation.
    if (phrase.empty()) phrase = _label->Text();
    Platform::Services::Localization().LanguageChanged.Subscribe(this, &LocalizedText::OnLanguageChanged);
    Apply();
}

void LocalizedText::OnDestroy() {
    Platform::Services::Localization().LanguageChanged.Unsubscribe(this, &LocalizedText::OnLanguageChanged);
}

void LocalizedText::Apply() {
    if (_label) _label->SetText(Platform::Services::Localization().TranslateOr(phrase));
}

void LocalizedText::OnLanguageChanged(const std::string&) {
    Apply();
}

}  // namespace UI
