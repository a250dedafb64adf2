#include "backend/tasks/UserLoginTaskMachineFactory.h"

#include "backend/tasks/UserLoginTasks.h"

namespace Tarnby::Orvane::Tasks {

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAutoLogin()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    auto getUser = std::make_shared<UserGetUserForAutoLoginTask>();
    auto reAuth = std::make_shared<UserAuthTask>();
    auto login = std::make_shared<UserLoginTask>();
    auto tokenFailure = std::make_shared<UserLoginCheckTokenFailureTask>();
    auto secondLogin = std::make_shared<UserLoginTask>();
    machine->AddServerTasks({getUser, reAuth, login, tokenFailure, secondLogin});
    ServerTaskMachine::LinkServerTask(*getUser, login.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*login, nullptr, tokenFailure.get());
    ServerTaskMachine::LinkServerTask(*tokenFailure, reAuth.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*reAuth, secondLogin.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*secondLogin, nullptr, nullptr);
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAutoLoginNoReAuth()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks(
        {std::make_shared<UserGetUserForAutoLoginTask>(), std::make_shared<UserLoginTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateUpgrade()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks({std::make_shared<UserIsAnonymousUserLoggedIn>(),
                                          std::make_shared<UserAuthTask>(), std::make_shared<UserUpgradeUserTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateAttach()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks({std::make_shared<UserAuthTask>(), std::make_shared<UserAttachServiceTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateSimpleLogin()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddLinearSuccessServerTasks({std::make_shared<UserAuthTask>(), std::make_shared<UserLoginTask>()});
    return machine;
}

std::shared_ptr<ServerTaskMachine> UserLoginTaskMachineFactory::CreateSignInWith()
{
    auto machine = std::make_shared<ServerTaskMachine>();
    auto signIn = std::make_shared<UserAuthTask>();
    auto login = std::make_shared<UserLoginTask>();
    auto guestLoggedIn = std::make_shared<UserIsAnonymousUserLoggedIn>();
    auto upgrade = std::make_shared<UserUpgradeUserTask>();
    auto create = std::make_shared<UserLoginCreateAuthenticatedUserTask>();
    auto loginCreated = std::make_shared<UserLoginTask>();
    machine->AddServerTasks({signIn, login, guestLoggedIn, upgrade, create, loginCreated});
    ServerTaskMachine::LinkServerTask(*signIn, login.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*login, nullptr, guestLoggedIn.get());
    ServerTaskMachine::LinkServerTask(*guestLoggedIn, upgrade.get(), create.get());
    ServerTaskMachine::LinkServerTask(*upgrade, nullptr, nullptr);
    ServerTaskMachine::LinkServerTask(*create, loginCreated.get(), nullptr);
    ServerTaskMachine::LinkServerTask(*loginCreated, nullptr, nullptr);
    return machine;
}

}  // namespace Tarnby::Orvane::Tasks
