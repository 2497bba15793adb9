#pragma once
// Announces the next login reward's reminder once at start-up, through
// EventManager::LoginRewardWhen, whether or not the ladder's panel is ever opened. It
// announces in Start, after every component of the scene woke and subscribed.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "retention/LoginRewardsData.h"

namespace Game {

class LoginRewardsAnnouncer : public Platform::Component {
public:
    LoginRewardsData* loginRewardsData = nullptr;  // none

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
};
SR_DECLARE_COMPONENT(LoginRewardsAnnouncer);

}  // namespace Game
