#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localisation/UI/LocaliseText.h"
#include "storage/profile/CloudSaveManager.h"

/// The popup "ProfileConflictPopup": the device save and the cloud save side by side (gold, cash,
/// matches played, account id), a choice, a confirmation, and the choice applied through
/// CloudSaveManager::ChooseProfile before it closes. Choosing the cloud save returns to the main
/// menu with a "restore complete" message, or shows the failure when the restore did not happen.
/// Lives from its scene's load until it closes; it tells the cloud save manager when it goes.
class UiConflictPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "ProfileConflictPopup";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    static constexpr std::string_view RESTORE_COMPLETE = "PROFILE_RESTORE_COMPLETE";
    static constexpr std::string_view RESTORE_FAILED = "PROFILE_RESTORE_FAILED";
    static constexpr std::string_view FACEBOOK_CLOUD_SAVE_TEXT = "FACEBOOK_CLOUD_SAVE_TEXT";
    static constexpr std::string_view GOOGLE_CLOUD_SAVE_TEXT = "GOOGLE_CLOUD_SAVE_TEXT";
    /// The store's id of the signed-in account, shown for the cloud save.
    static constexpr std::string_view STORED_ORVANE_ID_KEY = "stored_orvane_id";
    /// The shared text the error popup shows, by resource name.
    static constexpr std::string_view POPUP_TEXT_ASSET = "PopupText";

    /// Four texts of one save.
    class ProfileView
    {
    public:
        engine::Ref<engine::ui::Text> m_premiumCurrencyText;
        engine::Ref<engine::ui::Text> m_softCurrencyText;
        engine::Ref<engine::ui::Text> m_matchesPlayedText;
        engine::Ref<engine::ui::Text> m_orvaneText;

        /// From a player state text ("DWK:us"): "GOLD 12,345", "CASH 1,000", the matches played,
        /// "TarnbyPlus ID: <id>". A text without the members leaves the view as it was (logged).
        void Populate(std::string_view userState, std::int64_t orvaneId);
        /// From the device's player state; the id is the store's "last_orvane_id" or else the
        /// signed-in user's.
        void PopulateLocal();
        std::string GetOrvaneStringText() const;
        void SetOrvaneStringText(std::string text);
        void SetOrvaneText(engine::ui::Text* widget) { m_orvaneText = engine::Ref<engine::ui::Text>(widget); }
    };

    // Set up by the scene's builder.
    ProfileView m_localView;
    ProfileView m_cloudView;
    ProfileView m_selectedView;
    engine::Ref<engine::SceneObject> m_ConflictParent;
    engine::Ref<engine::SceneObject> m_confirmParent;
    engine::Ref<engine::SceneObject> m_confirmLocalContent;
    engine::Ref<engine::SceneObject> m_confirmCloudContent;
    engine::Ref<engine::ui::Text> m_orvaneTextLocal;
    engine::Ref<engine::ui::Text> m_orvaneTextServer;
    /// May be absent.
    engine::Ref<Tarnby::Localisation::UI::LocaliseText> m_cloudText;
    std::shared_ptr<StringVar> m_popupText;

    // Button handlers.
    void OnCloudChosen();
    void OnLocalChosen();
    void ConfirmChoice();
    void RestoreProfilePressed() {}
    /// Asks whether the user is anonymous and changes nothing.
    void RefreshRestoreButton();

    /// "local" or "server" once a side is chosen.
    const std::string& Selection() const { return m_selection; }
    const std::string& ServerUserState() const { return m_serverUserState; }
    std::int64_t ServerOrvaneID() const { return m_serverOrvaneID; }

    /// Registers the popup's scene builder under SCENE_NAME.
    static void RegisterScene();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowConfirmation(const std::optional<CloudSaveManager::Profile>& profile);
    engine::Routine ReloadUserAndClose(std::optional<CloudSaveManager::Profile> profile, std::string selection);
    /// `push`: the cloud push the choice asks for; `reset`: back to the main menu.
    void CloseAndReturnToTitle(bool reset, bool push);

    engine::Ref<CloudSaveManager> m_manager;
    std::optional<CloudSaveManager::Profile> m_local;
    std::optional<CloudSaveManager::Profile> m_server;
    std::optional<CloudSaveManager::Profile> m_selected;
    std::string m_selection;
    std::string m_serverUserState;
    std::int64_t m_serverOrvaneID = 0;
};
