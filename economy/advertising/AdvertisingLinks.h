#pragma once

#include <cstdint>

#include "storage/profile/CloudSaveManager.h"

class UserState;

namespace Tarnby::Advertising {

/// What the advertising rules read of the game. The default reaches the live managers through
/// the registry; tests install their own.
class IAdvertisingGame
{
public:
    virtual ~IAdvertisingGame() = default;
    /// None while no player state is loaded.
    virtual const UserState* GetUserState() const = 0;
    virtual bool IsOnline() const = 0;
    /// Seconds since 1970.
    virtual std::int64_t GetServerTime() const = 0;
    /// The app's device category is Low.
    virtual bool IsLowDevice() const = 0;
    /// The player profile, or none.
    virtual CloudSaveManager::Profile* GetProfile() const = 0;
};

/// The managers of the running game, found through the registry on every call.
class RegistryAdvertisingGame final : public IAdvertisingGame
{
public:
    const UserState* GetUserState() const override;
    /// Offline without a server manager.
    bool IsOnline() const override;
    /// The device's clock without a server manager.
    std::int64_t GetServerTime() const override;
    /// Not Low without an app manager: its category decides nothing then.
    bool IsLowDevice() const override;
    CloudSaveManager::Profile* GetProfile() const override;
};

}  // namespace Tarnby::Advertising
