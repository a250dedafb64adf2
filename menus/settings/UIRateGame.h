#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class LocaliseText;
class UIAnimCleaner;

namespace engine {
class SceneObject;
}

/// The popup "RateGamePopup": the app's store page, the support site and the player's answers.
/// Main thread only.
class UIRateGame : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "RateGamePopup";
    static constexpr std::string_view STORE_PAGE_PREFIX = "market://details?id=";
    static constexpr int CHOICE_RATED = 2;
    static constexpr int CHOICE_NOT_RATED = 0;

    /// Raised when the popup closes; the results screen continues on it.
    static inline engine::Event<> RateGameClosed;

    void ShowRateGame();
    /// Records the refusal and marks the prompt answered for good.
    void GARateGameDisable();
    void CloseRateGame();
    void SwitchCurrentPanel(engine::SceneObject* panel);
    void UserChoisesAnalytics(int choice);
    void OpenSupport();

    /// `url`, "?" and the device and account details as name=value pairs each followed by "&",
    /// ending with "facebook_connected=" and the social sign-in. Values are percent-encoded.
    static std::string AppendCRMParam(const std::string& url);
    using CRMParams = std::vector<std::pair<std::string, std::string>>;
    /// The query part of AppendCRMParam from collected parameters and the social sign-in name.
    static std::string JoinCRMParams(const std::string& url, const CRMParams& parameters, std::string_view social);

    engine::Ref<engine::SceneObject> CurrentPanel;
    engine::Ref<UIAnimCleaner> m_animCleaner;

protected:
    void OnApplicationFocus(bool hasFocus) override;

private:
    static void SendChoice(int choice);

    bool m_hasShowRate = false;
};

/// The permission popups' components; only quitting does anything.
class UIPermissionDenied : public engine::Behaviour
{
public:
    void QuitGame();
    void OnGoToSettings() {}

    bool permissions_requested = false;
    engine::Ref<LocaliseText> infoText;
};

class UIPermissionsInfo : public engine::Behaviour
{
public:
    void OnButtonPressed() {}

    engine::Ref<LocaliseText> infoText;
};

class UIPermissionsPopUp : public engine::Behaviour
{
public:
    void OnButtonPressed() {}

    bool permissions_requested = false;
};

/// The popup "VipEliteModeRulesPopup": elite mode needs VIP level 2; shows the points still missing.
class EliteModeRulesUI : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "VipEliteModeRulesPopup";
    static constexpr int ELITE_VIP_LEVEL = 2;

    /// Either may be absent.
    engine::Ref<LocaliseText> NextVIPLevelText;
    engine::Ref<LocaliseText> pointsNextLevelText;

protected:
    void Start() override;
};
