#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "core/game/XmlDataDocument.h"
#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color32.h"

class UITransitionManager;

namespace engine {
class SceneObject;
class Sprite;
class Texture2D;
namespace content {
class ContentBundle;
}
}  // namespace engine

/// The brand campaign's link and guid.
struct AdCampaignData
{
    std::string deepLink;
    std::string campaigGuid;

    /// Sets the link and empties the guid.
    void SetupData(std::string deeplink)
    {
        deepLink = std::move(deeplink);
        campaigGuid.clear();
    }
    std::pair<std::string, std::string> GetData() const { return {deepLink, campaigGuid}; }
};

/// Re-skins menus for a brand campaign: reads the swaps, textures and string table of the
/// ad-campaign bundle once it is downloaded, then on every screen or popup change replaces the
/// sprites and text keys of the named UI nodes that the new screen has and switches nodes on or
/// off. UnloadCampaign puts the sprites and keys back. A single component; main thread only.
class AdCampaignManager : public ComponentSingleton, public IContentAdCampaign
{
public:
    /// One swap of the swap file.
    struct UI_SWAP
    {
        /// An object in the loaded scenes; the swap applies only while it exists.
        std::string nodeTagScene;
        /// A node of the HUD's bottom tray ("_ad" ignored); empty: nodeContext is used.
        std::string nodeTag;
        /// "/"-separated path below the nodeTagScene object; its first segment is ignored.
        std::string nodeContext;
        /// None for a swap without a texture.
        std::shared_ptr<engine::Sprite> textureSprite;
        /// The label's localisation key.
        std::string text;
        std::string nodeToTurnOnTag;
        std::string nodeToTurnOffTag;
        std::string nodeToTurnOnContext;
        std::string nodeToTurnOffContext;

        UI_SWAP Clone() const { return *this; }
    };

    static constexpr const char* MENU_TRAY_NAME = "menu_tray";
    static constexpr const char* MENU_BUTTON_TEXTURE = "menu_button";
    static constexpr float MENU_BUTTON_PIXELS_PER_UNIT = 100.0f;

    /// Raised after every application of the swaps.
    static inline engine::Event<> m_onUnSwapDone;

    /// Nothing in the game sets it: a campaign is declared live in the scene set-up.
    bool m_isCampaignRunning = false;
    std::vector<UI_SWAP> m_uiSwaps;
    /// What each target showed before the last forward pass, by swap index.
    std::vector<UI_SWAP> m_reverseSwaps;
    std::vector<engine::Color32> m_playerStadiumColours;
    std::vector<engine::Color32> m_opponentStadiumColours;
    XmlDataDocument m_uiSwapXmlDoc;
    AdCampaignData m_adCampaignData;
    std::string m_textureSwapsFilePath = "ui_swaps_data.xml";
    std::string m_bundleAssetsFilePath = "Assets/DWK/AdCampaign/ui/";
    std::string m_textureFilePath = "texture_path_{0}";
    std::shared_ptr<engine::content::ContentBundle> m_adCampaignBundle;
    engine::Ref<engine::SceneObject> m_menuTray;
    std::string targetPlatform;

    /// Takes the cached ad-campaign bundle and, when it is there, starts LoadStringTable and
    /// LoadUISwaps.
    void DownloadAdCampaignComplete(bool loaded) override;
    /// Adds the bundle's string tables on top of the game's.
    engine::Routine LoadStringTable();
    /// Reads the swap file and the swaps' textures into m_uiSwaps and m_reverseSwaps. A file
    /// without content or child nodes leaves both lists as they were; a swap whose texture
    /// cannot be loaded is dropped.
    engine::Routine LoadUISwaps();

    void OnSceneChanged(const std::string& scene);
    /// Applies every swap (from m_reverseSwaps when `reverse`) to the targets in the loaded
    /// scenes, then raises m_onUnSwapDone.
    void ApplyUISwaps(bool reverse);
    /// None for an empty path; else where the path walk ends.
    engine::SceneObject* GetChildByContext(engine::SceneObject* node, const std::string& context) const;
    /// The first active node below `node` (default: the tray, itself included) whose name is
    /// `tag` without "_ad"; before the tray is known, the object named exactly `tag`.
    engine::SceneObject* GetFirstChildWithTag(const std::string& tag, engine::SceneObject* node = nullptr) const;
    /// Switches on every node the path matches, unless it names the permanent or gift nodes.
    void TurnOnNodeByContext(engine::SceneObject* node, const std::string& context) const;
    /// Switches off the node matched by the path's last segment.
    void TurnOffNodeByContext(engine::SceneObject* node, const std::string& context) const;
    /// While a campaign runs: removes its string tables, puts the recorded sprites and keys back
    /// and ends the campaign.
    void UnloadCampaign();

    bool IsCampaignRunning() const { return m_isCampaignRunning; }
    /// A campaign runs and both lists hold exactly two colours.
    bool HasStadiumColours() const;
    const std::vector<engine::Color32>& GetPlayerStadiumColours() const { return m_playerStadiumColours; }
    const std::vector<engine::Color32>& GetOpponentStadiumColours() const { return m_opponentStadiumColours; }

    /// The sprite a swap shows for the texture: centred, and nine-sliced for menu buttons.
    static std::shared_ptr<engine::Sprite> MakeSwapSprite(const std::shared_ptr<engine::Texture2D>& texture);

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<UITransitionManager> m_transitions;
};
