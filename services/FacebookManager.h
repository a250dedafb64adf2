#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "services/ServerManagerLinks.h"

class StringVar;
struct FacebookLoginResult;

/// A friend on the social network.
struct FacebookFriend
{
    std::string Id;
    std::string Name;
};

/// The game's one component for the Facebook account: initialises the SDK, signs the player in
/// and turns a sign-in into a backend account operation. An anonymous backend account is upgraded
/// (keeping the player's progress), falling back to restoring the profile already linked to the
/// Facebook account; an account that is already social only gets its token refreshed.
///
/// A persistent component reached through the registry. The SDK's own state is the only sign-in
/// state; the two routines run on this component. Main thread only.
class FacebookManager : public engine::Behaviour, public IServerFacebookAccount
{
public:
    void Initialise();
    bool IsInitialised() const override;
    /// The backend's current user is authenticated and anonymous.
    static bool UserIsAnonymous();
    /// Signs in to link Facebook to the anonymous backend account.
    void LogInForUpgrade();
    /// Signs in to restore the backend profile linked to the Facebook account.
    void LogInForRestoreProfile() override;
    /// `callback` is not used.
    void LogInForRestoreProfile(const std::function<void()>& callback);
    void LogOut() override;
    /// Stores a fresh token and logs in again.
    void UpdateLoginToken(const std::string& token);
    const std::vector<FacebookFriend>& Friends() const { return m_friends; }
    /// From a sign-in's start until its backend operation has ended either way.
    bool SignInInProgress() const { return m_signInInProgress; }

    /// Where "LOGIN_FAILED_ERROR" is written; the shared error-popup key unless set up.
    std::shared_ptr<StringVar> m_errorKey;
    std::vector<std::string> m_permissions{"public_profile", "user_friends"};

    /// A logged-in backend user's token was replaced.
    engine::Event<> ConnectCallback;
    /// A restore or upgrade succeeded; listeners remove themselves.
    engine::Event<> RestoreCallback;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLoginForUpgrade(const FacebookLoginResult& result);
    void OnLoginForRestore();
    /// The SDK covers or gives back the game's screen.
    void OnHideGame(bool isGameShown);
    engine::Routine UpgradeUser(std::string token);
    engine::Routine RestoreUser(std::string token);

    std::vector<FacebookFriend> m_friends;
    bool m_signInInProgress = false;
    bool m_gameHidden = false;
    float m_timeScaleBeforeHide = 1.0f;
};
