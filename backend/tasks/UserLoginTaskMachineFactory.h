#pragma once

#include <memory>

#include "backend/tasks/ServerTaskMachine.h"

namespace Tarnby::Orvane::Tasks {

/// The sign-in flows the backend client offers, each a new machine that has not begun.
class UserLoginTaskMachineFactory
{
public:
    /// The stored "user" (or a new guest) logs in; a rejected social token (1201, 1210) asks the
    /// provider again and logs in once more.
    static std::shared_ptr<ServerTaskMachine> CreateAutoLogin();
    /// The stored "user" (or a new guest) logs in once.
    static std::shared_ptr<ServerTaskMachine> CreateAutoLoginNoReAuth();
    /// A logged-in guest is upgraded to the provider the caller puts in "service".
    static std::shared_ptr<ServerTaskMachine> CreateUpgrade();
    /// The provider of "service" is attached to the current user.
    static std::shared_ptr<ServerTaskMachine> CreateAttach();
    /// The provider of "service" signs in and logs in.
    static std::shared_ptr<ServerTaskMachine> CreateSimpleLogin();
    /// Signs in with the provider of "service": logs in with an account of that provider, else
    /// upgrades a logged-in guest, else creates an account and logs in with it.
    static std::shared_ptr<ServerTaskMachine> CreateSignInWith();
};

}  // namespace Tarnby::Orvane::Tasks
