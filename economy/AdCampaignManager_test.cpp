/*
 * Exercises the campaign manager against a bundle folder written to the temporary directory and
 * small hand-built scenes. The fixture installs a base string table, opens the bundle and counts
 * the raised applications; LoadCampaign then runs both load routines by hand, and a test builds
 * its scene and triggers passes through OnSceneChanged or the SceneChanged event. Swap indices 0
 * to 3 follow the order of SWAP_FILE, whose fifth entry is dropped for its missing texture.
 * MakeHud and MakeShop create the node names that the swap file refers to.
 */
#include "economy/AdCampaignManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/content/DWKAssetBundleManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "engine/App.h"
#include "engine/ImageConversion.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/TestBundle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/LocalisationManifest.h"
#include "platform/localisation/StringTableData.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::LogSeverity;
using engine::SceneObject;
using Tarnby::Localisation::LocalisationManager;

// The HUD's tray button (with "_ad" in the file), a banner reached past a missing middle node
// through texture_path_2 whose high-resolution twin is absent, a label with a bracketed key that
// also switches logos, a gift node that must stay off, and a swap whose texture is missing.
constexpr const char* SWAP_FILE = R"(<?xml version="1.0" encoding="utf-8"?>
<ui_swaps>
  <ui_swap node_tag_scene="HUD" node_tag="shop_button_ad" texture_path_0="menu_button_shop.png"/>
  <ui_swap node_tag_scene="ShopScreen" node_context="ShopScreen/missing/banner_image" texture_path_0=""
           texture_path_2="banner_iOS768_p.png"/>
  <ui_swap node_tag_scene="ShopScreen" node_context="ShopScreen/panel/title" text="[ID_BRAND_TITLE]"
           node_to_turn_on_context="ShopScreen/panel/brand_logo" node_to_turn_off_context="ShopScreen/panel/default_logo"/>
  <ui_swap node_tag_scene="ShopScreen" node_to_turn_on_context="ShopScreen/brand_gift/gift_icon"/>
  <ui_swap node_tag_scene="ShopScreen" node_context="ShopScreen/panel" texture_path_1="absent.png"/>
</ui_swaps>
)";

// The pixels do not matter to the tests, just the size: the width gives the borders and the
// rectangle checked later.
std::string Png(int width, int height)
{
    const std::vector<std::uint8_t> bytes = engine::ImageConversion::EncodeToPNG(engine::Texture2D(width, height));
    return std::string(bytes.begin(), bytes.end());
}

class AdCampaignManagerTest : public Tarnby::Localisation::testing::LocalisationFixture
{
protected:
    AdCampaignManagerTest()
    {
        // BRAND_TITLE is in the base set as well, so a test can tell the campaign's text from the
        // plain one and see it return after the unload.
        InstallBaseSet({"english"}, {{"english", {{"SHOP_TITLE", "Shop"}, {"BRAND_TITLE", "Plain brand"}}}});
        // An expectation rather than an assertion: the fatal ASSERT macros leave through a return
        // of a void expression, which a constructor does not allow.
        EXPECT_NE(LocalisationManager::Instance(), nullptr);
        // Created first so that it is there when the manager's Start looks for it.
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_manager = SceneObject::Create("AdCampaign")->AddComponent<AdCampaignManager>();
        m_manager->m_adCampaignBundle = OpenBundle(WriteCampaignBundle(m_temp / "adcampaign", "adcampaign"));
        m_swapsDone = AdCampaignManager::m_onUnSwapDone.Add([this] { ++m_applications; });
    }
    // The event is static and outlives the fixture; a listener left behind would call into a
    // destroyed object.
    ~AdCampaignManagerTest() override { AdCampaignManager::m_onUnSwapDone.Remove(m_swapsDone); }

    static std::filesystem::path WriteCampaignBundle(const std::filesystem::path& root, const std::string& name)
    {
        namespace loc = Tarnby::Localisation;
        const std::string ui = "Assets/DWK/AdCampaign/ui/";
        const std::string texture(engine::content::ContentBundle::TEXTURE_TYPE);
        // Each entry gives the asset name, its type and its file in the folder. No iOS1536 entry
        // exists, which forces the banner's fallback, and absent.png has no entry either.
        std::vector<engine::content::BundleAssetInfo> assets{
            {"ui_swaps_data.xml", std::string(engine::content::ContentBundle::TEXT_TYPE), "ui_swaps_data.xml"},
            {ui + "menu_button_shop.png", texture, "ui/menu_button_shop.png"},
            {ui + "banner_iOS768_p.png", texture, "ui/banner.png"},
            {"DynamicLocalisationManifest", std::string(loc::LocalisationManifest::ASSET_TYPE), "strings/manifest.json"},
            {"strings_english", std::string(loc::StringTableData::ASSET_TYPE), "strings/english.json"},
        };
        engine::testing::BundleFiles files{
            {"ui_swaps_data.xml", SWAP_FILE},
            {"ui/menu_button_shop.png", Png(128, 64)},
            {"ui/banner.png", Png(40, 20)},
            {"strings/manifest.json", R"({"sortingOrder": 0, "supportedLanguages": ["english"]})"},
            {"strings/english.json", TableJson({{"BRAND_TITLE", "Brand shop"}})},
        };
        files["bundle.xml"] = engine::testing::MakeBundleManifest(name, "1", assets);
        engine::testing::WriteBundleFolder(root, files);
        return root;
    }
    static std::shared_ptr<engine::content::ContentBundle> OpenBundle(const std::filesystem::path& root)
    {
        Tarnby::Localisation::LocalisationManifest::RegisterAssetTypes();
        engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(root.string());
        // Not an ASSERT, since those need a function returning void; a failed open reports its
        // error text and yields a null bundle.
        EXPECT_TRUE(opened.m_bundle) << opened.m_error;
        return std::shared_ptr<engine::content::ContentBundle>(std::move(opened.m_bundle));
    }

    // An ASSERT in here ends just this helper, not the calling test.
    void LoadCampaign()
    {
        ASSERT_TRUE(Run(m_manager->LoadStringTable()));
        ASSERT_TRUE(Run(m_manager->LoadUISwaps()));
        for (int i = 0; i < 3; ++i)
            Step();
        // The campaign's strings join in a routine of their own, read on another thread.
        for (int i = 0; i < 2000 && LocalisationManager::Instance()->Translate("BRAND_TITLE") != "Brand shop"; ++i) {
            // The loop gives up quietly after 2000 rounds; a text that did not arrive shows in the
            // later checks.
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static SceneObject* Child(SceneObject* parent, const std::string& name, bool active = true)
    {
        SceneObject* child = SceneObject::Create(name, parent->GetTransform());
        child->SetActive(active);
        return child;
    }
    static engine::ui::Image* WithImage(SceneObject* object)
    {
        auto* image = object->AddComponent<engine::ui::Image>();
        // A sprite distinct from the campaign's, so a changed and a restored image can be told
        // apart.
        image->SetSprite(std::make_shared<engine::Sprite>("original", nullptr, engine::Rect{0, 0, 4, 4}));
        return image;
    }

    struct Hud
    {
        engine::ui::Image* m_exact;
        engine::ui::Image* m_trayButton;
    };
    Hud MakeHud()
    {
        SceneObject* hud = SceneObject::Create("HUD");
        // Two candidates for one swap: the node named exactly as in the file, and the one in the
        // tray without the suffix.
        Hud made{WithImage(Child(hud, "shop_button_ad")), nullptr};
        made.m_trayButton = WithImage(Child(Child(hud, "menu_tray"), "shop_button"));
        return made;
    }

    struct Shop
    {
        SceneObject* m_root;
        engine::ui::Image* m_banner;
        LocaliseText* m_title;
        SceneObject* m_headerTitle;
        SceneObject* m_brandLogo;
        SceneObject* m_defaultLogo;
        SceneObject* m_giftIcon;
    };
    Shop MakeShop()
    {
        Shop shop{};
        shop.m_root = SceneObject::Create("ShopScreen");
        // A second title ahead of the panel's: a depth-first search from the root meets this one
        // first.
        shop.m_headerTitle = Child(Child(shop.m_root, "header"), "title");
        SceneObject* panel = Child(shop.m_root, "panel");
        SceneObject* title = Child(panel, "title");
        // Text without an image, so ApplyUISwaps takes its label branch.
        title->AddComponent<engine::ui::Text>();
        shop.m_title = title->AddComponent<LocaliseText>();
        shop.m_title->SetText("SHOP_TITLE", std::nullopt);
        // The logos start opposite to what the swap asks for, so both switches are visible.
        shop.m_brandLogo = Child(panel, "brand_logo", false);
        shop.m_defaultLogo = Child(panel, "default_logo");
        shop.m_banner = WithImage(Child(shop.m_root, "banner_image"));
        // The parent is active and the icon off, so a wrongly applied switch would show on the
        // icon itself.
        shop.m_giftIcon = Child(Child(shop.m_root, "brand_gift"), "gift_icon", false);
        return shop;
    }

    UITransitionManager* m_transitions = nullptr;
    AdCampaignManager* m_manager = nullptr;
    engine::ListenerId m_swapsDone = 0;
    int m_applications = 0;
};

TEST_F(AdCampaignManagerTest, SwapFileBecomesSwapsWithTheirSpritesAndBareKeys)
{
    LoadCampaign();
    const auto& swaps = m_manager->m_uiSwaps;
    // Five entries in the file, less the one with absent.png.
    ASSERT_EQ(swaps.size(), 4u);
    ASSERT_EQ(m_manager->m_reverseSwaps.size(), 4u);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "absent.png"));

    const engine::Sprite& button = *swaps[0].textureSprite;
    // 128 / 4 = 32 on each side, as the name contains "menu_button".
    EXPECT_EQ(button.Border(), (engine::Vector4{32, 32, 32, 32}));
    EXPECT_EQ(button.PixelsPerUnit(), 100.0f);
    EXPECT_EQ(button.Rect().width, 128.0f);

    // texture_path_2, found under the name as written once the high-resolution name is absent.
    ASSERT_TRUE(swaps[1].textureSprite);
    const engine::Sprite& banner = *swaps[1].textureSprite;
    // Not a menu button, so the sprite is built without borders and the pivot is in the middle.
    EXPECT_EQ(banner.Border(), (engine::Vector4{0, 0, 0, 0}));
    EXPECT_EQ(banner.Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(banner.Rect().width, 40.0f);

    EXPECT_EQ(swaps[2].text, "BRAND_TITLE");
    // A text swap carries no sprite and passes through without a texture load.
    EXPECT_FALSE(swaps[2].textureSprite);
    EXPECT_EQ(swaps[3].nodeToTurnOnContext, "ShopScreen/brand_gift/gift_icon");
    EXPECT_EQ(LocalisationManager::Instance()->Translate("BRAND_TITLE"), "Brand shop");
}

TEST_F(AdCampaignManagerTest, TrayNodeIsFoundWithoutItsAdSuffixOnceTheTrayIsSeen)
{
    LoadCampaign();
    const Hud hud = MakeHud();
    const std::shared_ptr<engine::Sprite> button = m_manager->m_uiSwaps[0].textureSprite;

    // No tray is known during this pass, so the exact name is used; the tray is remembered once
    // the pass is over.
    m_manager->OnSceneChanged("MainMenu");
    EXPECT_EQ(hud.m_exact->GetSprite(), button);
    EXPECT_NE(hud.m_trayButton->GetSprite(), button);

    // Now the search starts at the tray and drops the suffix.
    m_manager->OnSceneChanged("MainMenu");
    EXPECT_EQ(hud.m_trayButton->GetSprite(), button);
    EXPECT_EQ(m_applications, 2);
}

TEST_F(AdCampaignManagerTest, PathWalkSearchesBelowEachMatchAndSkipsAMissingSegment)
{
    const Shop shop = MakeShop();
    EXPECT_EQ(m_manager->GetChildByContext(shop.m_root, "ShopScreen/panel/title"), shop.m_title->GetSceneObject());
    // "missing" matches nothing and the walk stays at the root, from where header/title comes
    // before panel/title.
    EXPECT_EQ(m_manager->GetChildByContext(shop.m_root, "ShopScreen/missing/title"), shop.m_headerTitle);
    EXPECT_EQ(m_manager->GetChildByContext(shop.m_root, ""), nullptr);

    // Inactive nodes are walked through and every match is switched on; "brand_gift" paths never.
    m_manager->TurnOnNodeByContext(shop.m_root, "ShopScreen/brand_gift/gift_icon");
    // "brand_gift" in the path stops the switch before the walk begins.
    EXPECT_FALSE(shop.m_giftIcon->ActiveSelf());
    m_manager->TurnOnNodeByContext(shop.m_root, "ShopScreen/panel/brand_logo");
    EXPECT_TRUE(shop.m_brandLogo->ActiveSelf());
    m_manager->TurnOffNodeByContext(shop.m_root, "ShopScreen/panel/default_logo");
    EXPECT_FALSE(shop.m_defaultLogo->ActiveSelf());
    // The parent panel was matched on the way but must stay on: just the last segment is switched
    // off.
    EXPECT_TRUE(shop.m_defaultLogo->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
}

TEST_F(AdCampaignManagerTest, ScreenWithoutTheObjectIsLeftAloneAndTheNextOneWithItIsSwapped)
{
    LoadCampaign();
    m_transitions->SceneChanged.Raise("MainMenu");
    // The pass is counted although no swap found its object, since the event follows every pass.
    EXPECT_EQ(m_applications, 1);

    const Shop shop = MakeShop();
    m_transitions->SceneChanged.Raise("Store");
    EXPECT_EQ(shop.m_banner->GetSprite(), m_manager->m_uiSwaps[1].textureSprite);
    EXPECT_EQ(shop.m_title->Key(), "BRAND_TITLE");
    // The key now resolves through the campaign's table, which overrides the base text.
    EXPECT_EQ(shop.m_title->TextComponent()->GetText(), "Brand shop");
    EXPECT_TRUE(shop.m_brandLogo->ActiveSelf());
    EXPECT_FALSE(shop.m_defaultLogo->ActiveSelf());
    EXPECT_FALSE(shop.m_giftIcon->ActiveSelf());
}

TEST_F(AdCampaignManagerTest, UnloadingTheCampaignRestoresSpritesAndKeys)
{
    LoadCampaign();
    const Shop shop = MakeShop();
    const std::shared_ptr<engine::Sprite> original = shop.m_banner->GetSprite();
    m_manager->OnSceneChanged("Store");

    // The flag is still false, so this call returns at once and the campaign's sprite stays.
    m_manager->UnloadCampaign();
    EXPECT_EQ(shop.m_banner->GetSprite(), m_manager->m_uiSwaps[1].textureSprite);

    // Set by hand, because nothing in the manager raises the flag.
    m_manager->m_isCampaignRunning = true;
    m_manager->UnloadCampaign();
    EXPECT_FALSE(m_manager->IsCampaignRunning());
    EXPECT_EQ(shop.m_banner->GetSprite(), original);
    EXPECT_EQ(shop.m_title->Key(), "SHOP_TITLE");
    EXPECT_EQ(shop.m_title->TextComponent()->GetText(), "Shop");
    EXPECT_EQ(LocalisationManager::Instance()->Translate("BRAND_TITLE"), "Plain brand");
}

TEST_F(AdCampaignManagerTest, SwapsAppliedOnEveryScreenChangeAreStillUndoneByTheUnload)
{
    LoadCampaign();
    const Shop shop = MakeShop();
    const std::shared_ptr<engine::Sprite> original = shop.m_banner->GetSprite();
    // From the second pass on the targets already show campaign content. Recording it would
    // overwrite the originals and leave the unload nothing to restore.
    for (int pass = 0; pass < 3; ++pass)
        m_manager->OnSceneChanged("Store");
    EXPECT_EQ(shop.m_banner->GetSprite(), m_manager->m_uiSwaps[1].textureSprite);
    EXPECT_EQ(shop.m_title->Key(), "BRAND_TITLE");

    m_manager->m_isCampaignRunning = true;
    m_manager->UnloadCampaign();
    EXPECT_EQ(shop.m_banner->GetSprite(), original);
    EXPECT_EQ(shop.m_title->Key(), "SHOP_TITLE");
    EXPECT_EQ(shop.m_title->TextComponent()->GetText(), "Shop");
}

TEST_F(AdCampaignManagerTest, BuiltInCampaignBundleLoadsWhenItsDownloadCompletesAndSkinsTheNextScreen)
{
    // The bundle cache, its completion list and the content folder are process-wide.
    struct Restore
    {
        // Runs on scope exit, so the process-wide state is reset even when an ASSERT leaves the
        // test early.
        ~Restore()
        {
            DWKAssetBundleManager::ResetForNewRun();
            engine::App::SetContentPath({});
        }
    } restore;
    engine::App::SetContentPath(m_temp / "content");
    WriteCampaignBundle(m_temp / "content/DWK/Android" / std::string(DWKAssetBundleManager::AD_CAMPAIGN_FILE),
                        std::string(DWKAssetBundleManager::AD_CAMPAIGN_FILE));
    // Dropped so that the bundle used below can only be the one the download brings.
    m_manager->m_adCampaignBundle.reset();
    auto* bundles = SceneObject::Create("Bundles")->AddComponent<DWKAssetBundleManager>();
    // Registered before the download starts, so its completion cannot be missed.
    DWKAssetBundleManager::onDownloadComplete().Add(m_manager, &AdCampaignManager::DownloadAdCampaignComplete);
    bundles->DownloadAsset(DWKAssetBundleManager::AD_CAMPAIGN_RESOURCE);
    // The bundle and its assets are read on other threads.
    for (int i = 0; i < 2000 && m_manager->m_uiSwaps.size() < 4; ++i)
    {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_manager->targetPlatform, "android");
    // Guards the index used below: after a timeout the list may be shorter than four.
    ASSERT_EQ(m_manager->m_uiSwaps.size(), 4u);

    const Shop shop = MakeShop();
    m_transitions->SceneChanged.Raise("Store");
    EXPECT_EQ(shop.m_banner->GetSprite(), m_manager->m_uiSwaps[1].textureSprite);
}

TEST_F(AdCampaignManagerTest, StadiumColoursNeedARunningCampaignAndTwoOfEach)
{
    m_manager->m_playerStadiumColours = {engine::Color32{1, 2, 3, 255}, engine::Color32{4, 5, 6, 255}};
    m_manager->m_opponentStadiumColours = m_manager->m_playerStadiumColours;
    // Both lists hold two colours, so the flag alone makes this false.
    EXPECT_FALSE(m_manager->HasStadiumColours());
    m_manager->m_isCampaignRunning = true;
    EXPECT_TRUE(m_manager->HasStadiumColours());
    // One colour short on one side is enough to fail.
    m_manager->m_opponentStadiumColours.pop_back();
    EXPECT_FALSE(m_manager->HasStadiumColours());
}

}  // namespace
