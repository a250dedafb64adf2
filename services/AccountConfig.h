#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

/// Deployment settings of the social accounts, registered with the config manager. Both are
/// empty unless the build sets them.
class AccountConfig : public engine::Asset
{
public:
    AccountConfig() : engine::Asset("AccountConfig") {}

    /// The game's web client id for the platform account sign-in.
    std::string GoogleWebClientId;
    /// The game's page on the social network, opened by the main menu's like button.
    std::string LikePageURL;

    /// The one registered with the config manager, or the empty defaults. Valid for the run.
    static std::shared_ptr<const AccountConfig> Current();
};
