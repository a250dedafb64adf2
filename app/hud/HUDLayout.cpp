/*
 * Builds the HUD's object tree in code: a canvas with a top tray (fame, currencies, energy, store)
 * and a bottom tray of four tabs. Small helpers place, paint and label nodes, and the two tray
 * builders store references to the results in UIHUDManager, which is kept inactive until they are
 * all set. Clip files are found by node name, so the names used while building, the clip list and
 * the content check must agree.
 */
#include "app/hud/HUDLayout.h"

#include <string>
#include <vector>

#include "app/hud/UIHUDManager.h"
#include "app/ui/DWKCanvasScaler.h"
#include "app/ui/LocaliseText.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TextAsset.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::RectTransform;

// Tray heights in reference pixels. Each tray is anchored to its screen edge, so these become
// plain offsets from that edge.
constexpr float TOP_TRAY_HEIGHT = 85.0f;
constexpr float BOTTOM_TRAY_HEIGHT = 95.0f;
constexpr engine::Color TRAY{0.06f, 0.09f, 0.18f, 0.94f};
constexpr engine::Color TAB{0.16f, 0.27f, 0.52f, 1.0f};
constexpr engine::Color SELECTED{0.98f, 0.62f, 0.12f, 1.0f};
constexpr engine::Color STORE{0.18f, 0.62f, 0.28f, 1.0f};
constexpr engine::Color BADGE{0.85f, 0.12f, 0.12f, 1.0f};
constexpr const char* STORE_POPUP = "StorePopupVip";

// The clips the HUD plays, from the built-in clip files "UIAnim/HUD/<node>".
const std::vector<HUDLayout::NodeClips>& Clips()
{
    // Each name must equal the name of a node passed to Animated, because the clip file is looked
    // up by it. Renaming a node in a tray builder means changing it here and renaming its clip
    // file too.
    static const std::vector<HUDLayout::NodeClips> s_clips = {
        {"TopMenuTray", {"menu_tray_silver_received", "menu_tray_friend_points_received"}},
        {"FameRoundel", {"fame_roundel_levelup"}},
        {"EnergyBar", {"energy_bar_flash", "num_energy_anim"}},
        {"StoreButton", {"store_btn_loop_normal", "store_btn_loop_02", "store_btn_loop_sale"}},
        {"Draft", {"draft_icon_loop", "draft_icon_loop_stop"}},
    };
    return s_clips;
}

std::string ClipAsset(std::string_view node) { return "UIAnim/HUD/" + std::string(node); }

engine::Ref<UIAnimationComp> Animated(SceneObject& node)
{
    auto* animations = node.AddComponent<UIAnimationComp>();
    const std::string asset = ClipAsset(node.Name());
    // Without the clip file the node still gets its animation component, only with nothing loaded
    // into it. CheckContent is where absent clips are reported.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
    return engine::Ref<UIAnimationComp>(animations);
}

// A child placed by anchors (0..1 of the parent) and an offset from them in reference pixels.
SceneObject* Place(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 offsetMin = {}, Vector2 offsetMax = {})
{
    SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    auto* rect = static_cast<RectTransform*>(node->GetTransform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // Offsets are added to the anchored corners, so a positive minimum and a negative maximum
    // shrink the node. A tab with {4, 6} and {-4, -6} keeps a margin of 4 at the sides and 6 above
    // and below.
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return node;
}

SceneObject* Fill(SceneObject& parent, const std::string& name) { return Place(parent, name, {0, 0}, {1, 1}); }

engine::ui::Image* Painted(SceneObject& node, engine::Color colour)
{
    auto* image = node.AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    return image;
}

engine::ui::Text* Label(SceneObject& node, float size, engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter)
{
    auto* text = node.AddComponent<engine::ui::Text>();
    text->SetFont(engine::ui::Font::Default());
    text->SetFontSize(size);
    text->SetColor(engine::Color::White());
    text->SetAlignment(alignment);
    // Text lets clicks through, so a label lying over a button does not take the press from it.
    text->SetRaycastTarget(false);
    return text;
}

// One currency box in the upper part of the tray. It spans 0.45 to 0.95 of the height, which is
// 42.5 of the tray's 85, with a gap of 3 on each side. The returned reference is the text inside,
// not the box.
engine::Ref<engine::ui::Text> Figure(SceneObject& tray, const std::string& name, float left, float right)
{
    SceneObject* box = Place(tray, name, {left, 0.45f}, {right, 0.95f}, {3, 0}, {-3, 0});
    Painted(*box, {0.0f, 0.0f, 0.0f, 0.35f})->SetRaycastTarget(false);
    return engine::Ref<engine::ui::Text>(Label(*Fill(*box, "Value"), 20.0f));
}

// An inactive node with no anchors or offsets set here, for parts that are shown only on demand.
// The reference is the way to switch it on later.
engine::Ref<engine::SceneObject> Hidden(SceneObject& parent, const std::string& name)
{
    SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    node->SetActive(false);
    return engine::Ref<SceneObject>(node);
}

// A notification mark in the upper right of its parent, created hidden. Pass null for count when
// the mark carries no number; otherwise it receives the text to fill in.
engine::Ref<engine::SceneObject> Badge(SceneObject& parent, engine::Ref<engine::ui::Text>* count)
{
    SceneObject* badge = Place(parent, "Notification", {0.72f, 0.62f}, {0.94f, 0.94f});
    Painted(*badge, BADGE)->SetRaycastTarget(false);
    if (count)
        *count = engine::Ref<engine::ui::Text>(Label(*Fill(*badge, "Count"), 15.0f));
    badge->SetActive(false);
    return engine::Ref<SceneObject>(badge);
}

void BuildTopTray(UIHUDManager& hud, SceneObject& canvas)
{
    // Both anchors sit on the top edge (y = 1), so the width stretches with the canvas while the
    // offset of -85 makes the tray hang 85 down from it.
    SceneObject* top = Place(canvas, "TopMenuTray", {0, 1}, {1, 1}, {0, -TOP_TRAY_HEIGHT}, {0, 0});
    hud.TopMenuTray = engine::Ref<SceneObject>(top);
    hud.m_topTrayCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(top->AddComponent<engine::ui::CanvasGroup>());
    hud.m_menuTopGradient = engine::Ref<engine::ui::Image>(Painted(*top, TRAY));
    hud.TopNotch = Hidden(canvas, "TopNotch");

    // The fame roundel: level number over its ring.
    SceneObject* roundel = Place(*top, "FameRoundel", {0.0f, 0.05f}, {0.14f, 0.95f}, {4, 0}, {0, 0});
    // Radial filling lets a ring be drawn as part of a circle, so its fill amount can show
    // progress.
    const auto ring = [&](const std::string& name, engine::Color colour) {
        auto* image = Painted(*Fill(*roundel, name), colour);
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
        image->SetRaycastTarget(false);
        return engine::Ref<engine::ui::Image>(image);
    };
    // The order of creation is the drawing order: the silver ring lies under the current one, and
    // the level text over both.
    hud.m_radialSilverFame = ring("SilverFame", {0.75f, 0.78f, 0.82f, 1.0f});
    hud.m_radialCurrentFame = ring("CurrentFame", SELECTED);
    hud.m_fame = engine::Ref<engine::ui::Text>(Label(*Fill(*roundel, "Level"), 24.0f));
    hud.m_radialCircleAnim = Animated(*roundel);
    hud.m_fameDailyBonus = Hidden(*roundel, "DailyBonus");

    // The three boxes take 0.21 of the width each, from 0.15 to 0.78. The energy bar below uses
    // the same span, and the store button starts at 0.79.
    hud.m_cash = Figure(*top, "Cash", 0.15f, 0.36f);
    hud.m_gold = Figure(*top, "Gold", 0.36f, 0.57f);
    hud.m_friendPoints = Figure(*top, "FriendPoints", 0.57f, 0.78f);

    SceneObject* energy = Place(*top, "EnergyBar", {0.15f, 0.05f}, {0.78f, 0.42f}, {3, 0}, {-3, 0});
    hud.m_energyBar = engine::Ref<SceneObject>(energy);
    Painted(*energy, {0.0f, 0.0f, 0.0f, 0.35f})->SetRaycastTarget(false);
    hud.m_energy = engine::Ref<engine::ui::Text>(Label(*Place(*energy, "Energy", {0, 0}, {0.4f, 1}), 18.0f));
    hud.m_nextEnergyLabel = engine::Ref<engine::ui::Text>(Label(*Place(*energy, "NextEnergyLabel", {0.4f, 0}, {0.7f, 1}), 13.0f));
    hud.m_nextEnergyTime = engine::Ref<engine::ui::Text>(Label(*Place(*energy, "NextEnergyTime", {0.7f, 0}, {1, 1}), 15.0f));
    hud.m_clockEnergyObject = Hidden(*energy, "Clock");
    hud.m_energyBonusText = Hidden(*energy, "EnergyBonus");
    hud.m_eneryDailyBonus = Hidden(*energy, "DailyBonus");
    hud.m_energybarAnim = Animated(*energy);

    SceneObject* store = Place(*top, "StoreButton", {0.79f, 0.1f}, {1.0f, 0.9f}, {0, 0}, {-4, 0});
    Painted(*store, STORE);
    auto* storeButton = store->AddComponent<engine::ui::Button>();
    // The listener holds an engine reference instead of a raw pointer, so a click that comes after
    // the HUD is gone skips the HUD call. The popup opens only when the transition manager exists
    // and the popup's scene is registered; otherwise the click does nothing more.
    storeButton->OnClick().AddListener([live = engine::Ref<UIHUDManager>(&hud)] {
        if (UIHUDManager* target = live.Get())
            target->GAStoreOnClick();
        UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        if (transitions && engine::SceneManager::IsSceneRegistered(STORE_POPUP))
            transitions->ShowPopup(STORE_POPUP);
    });
    hud.m_storeButton = engine::Ref<engine::ui::Button>(storeButton);
    hud.m_btnStore = Animated(*store);
    SceneObject* storeLabel = Fill(*store, "Text");
    Label(*storeLabel, 18.0f);
    storeLabel->AddComponent<LocaliseText>()->SetKey("HUD_STORE");
    hud.m_burst = Hidden(*store, "Burst");
    // Covers the lower 30 percent of the store button and is added after its label, so it lies on
    // top while a sale is shown.
    SceneObject* sale = Place(*store, "SaleBar", {0, 0}, {1, 0.3f});
    sale->SetActive(false);
    hud.m_saleBar = engine::Ref<SceneObject>(sale);
    hud.m_numSaleTime = engine::Ref<engine::ui::Text>(Label(*Fill(*sale, "Time"), 12.0f));
    hud.m_storeSaleButton = engine::Ref<engine::ui::Button>(sale->AddComponent<engine::ui::Button>());
    SceneObject* vip = Place(*top, "VipTag", {0.79f, 0.0f}, {1.0f, 0.25f});
    vip->SetActive(false);
    hud.m_vipNode = engine::Ref<SceneObject>(vip);
    SceneObject* vipLabel = Fill(*vip, "Text");
    Label(*vipLabel, 12.0f);
    // No key is set here, unlike the store label: the text stays open until a key is given through
    // the HUD's reference.
    hud.m_vipLevelText = engine::Ref<LocaliseText>(vipLabel->AddComponent<LocaliseText>());

    // Negative anchors put the name and alias just below the tray: -0.25 of 85 reaches 21.25 under
    // its lower edge. They remain children of the tray, so they show and hide with it.
    hud.m_teamName = engine::Ref<engine::ui::Text>(
        Label(*Place(*top, "TeamName", {0.15f, -0.25f}, {0.6f, 0.0f}), 15.0f, engine::ui::TextAnchor::MiddleLeft));
    hud.m_userAlias = engine::Ref<engine::ui::Text>(
        Label(*Place(*top, "UserAlias", {0.6f, -0.25f}, {1.0f, 0.0f}), 12.0f, engine::ui::TextAnchor::MiddleRight));
    hud.m_cashAmountUp = engine::Ref<engine::ui::Text>(Label(*Hidden(*top, "CashUp").Get(), 15.0f));
    hud.m_friendPointsAmountUp = engine::Ref<engine::ui::Text>(Label(*Hidden(*top, "FriendPointsUp").Get(), 15.0f));
    hud.TryValuesAnimComp = Animated(*top);
    // Names run from ChampionRing0 upwards, and the size of the HUD's array decides how many are
    // made.
    for (std::size_t ring = 0; ring < hud.m_championRings.size(); ++ring)
        hud.m_championRings[ring] = Hidden(*roundel, "ChampionRing" + std::to_string(ring));
}

void BuildBottomTray(UIHUDManager& hud, SceneObject& canvas)
{
    // The mirror of the top tray: both anchors are on the bottom edge (y = 0) and the tray rises
    // 95 from it.
    SceneObject* bottom = Place(canvas, "BottomMenuTray", {0, 0}, {1, 0}, {0, 0}, {0, BOTTOM_TRAY_HEIGHT});
    // Build later reactivates only the canvas, so this tray stays hidden until something switches
    // it on.
    bottom->SetActive(false);
    Painted(*bottom, TRAY)->SetRaycastTarget(false);
    hud.m_bottomTrayCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(bottom->AddComponent<engine::ui::CanvasGroup>());
    auto* tray = bottom->AddComponent<BottomMenuTray>();
    hud.m_bottomMenuTray = engine::Ref<BottomMenuTray>(tray);
    hud.BottomNotch = Hidden(canvas, "BottomNotch");
    hud.NotchDarkinator = Hidden(canvas, "NotchDarkinator");

    // One row per tab: the node name, the text key, the slot of the tray component to fill and the
    // HUD method to call on a click.
    struct Tab
    {
        const char* m_name;
        const char* m_key;
        BottomMenuTray::HUDTabConfig* m_config;
        void (UIHUDManager::*m_handler)();
    };
    const Tab tabs[] = {{"Office", "HUD_TAB_OFFICE", &tray->Office, &UIHUDManager::GATrayOfficeOnClick},
                        {"Team", "HUD_TAB_TEAM", &tray->Team, &UIHUDManager::GATrayTeamOnClick},
                        {"Draft", "HUD_TAB_DRAFT", &tray->Draft, &UIHUDManager::GATrayDraftOnClick},
                        {"Play", "HUD_TAB_PLAY", &tray->Play, &UIHUDManager::GATrayPlayOnClick}};
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        const Tab& tab = tabs[i];
        // Four equal columns: Draft, at index 2, runs from 0.5 to 0.75. The divisor and the 0.25
        // width both assume four rows, so adding a tab means changing both.
        const float left = static_cast<float>(i) / 4.0f;
        SceneObject* node = Place(*bottom, tab.m_name, {left, 0.0f}, {left + 0.25f, 1.0f}, {4, 6}, {-4, -6});
        SceneObject* selected = Fill(*node, "Selected");
        Painted(*selected, SELECTED)->SetRaycastTarget(false);
        selected->SetActive(false);
        // Added after the highlight and inset by 3, so with both visible the highlight shows as a
        // frame 3 wide around the tab's face.
        auto* up = Painted(*Place(*node, "ButtonUp", {0, 0}, {1, 1}, {3, 3}, {-3, -3}), TAB);
        auto* button = node->AddComponent<engine::ui::Button>();
        // The tab node has no graphic of its own, so the button is given the face image to work
        // with.
        button->SetTargetGraphic(up);
        // The handler is copied into the listener because the tabs array is local and no longer
        // exists when a click arrives.
        button->OnClick().AddListener([live = engine::Ref<UIHUDManager>(&hud), handler = tab.m_handler] {
            if (UIHUDManager* target = live.Get())
                (target->*handler)();
        });
        SceneObject* label = Fill(*node, "Text");
        Label(*label, 20.0f);
        label->AddComponent<LocaliseText>()->SetKey(tab.m_key);
        tab.m_config->Button = engine::Ref<engine::ui::Button>(button);
        tab.m_config->SelectedTab = engine::Ref<SceneObject>(selected);
        tab.m_config->MenuButtonUp = engine::Ref<engine::ui::Image>(up);
    }
    // These names must match the rows above, since each result is used at once. The badges are
    // added after the loop so that they come last among a tab's children and lie over its face and
    // text.
    SceneObject* office = bottom->GetTransform()->Find("Office")->GetSceneObject();
    SceneObject* team = bottom->GetTransform()->Find("Team")->GetSceneObject();
    SceneObject* draft = bottom->GetTransform()->Find("Draft")->GetSceneObject();
    SceneObject* play = bottom->GetTransform()->Find("Play")->GetSceneObject();
    hud.m_inboxNotifications = Badge(*office, &hud.m_inboxNotificationsText);
    hud.m_teamMenuNotifications = Badge(*team, &hud.m_teamMenuNotificationsText);
    // Draft only shows that something is waiting, so it asks for no number.
    hud.m_draftFreeNotifications = Badge(*draft, nullptr);
    hud.m_playMenuNotifications = Badge(*play, &hud.m_playMenuNotificationsText);
    hud.m_draftButtonAimComp = Animated(*draft);
}

}  // namespace

bool HUDLayout::CheckContent()
{
    bool complete = true;
    // HasClips stands left of the && so that it runs for every node even after a failure. The
    // other way round, the check would stop at the first incomplete node and leave the rest
    // unexamined.
    for (const NodeClips& required : Clips())
        complete = UIAnimClipLoader::HasClips(ClipAsset(required.m_node), required.m_clips, "HUD") && complete;
    return complete;
}

void HUDLayout::MakeScreenCanvas(engine::SceneObject& root, int sortingOrder)
{
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<DWKCanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    scaler->SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 0 scales by width alone: the canvas keeps its reference width on any screen and
    // its height varies with the screen's shape. That is why the trays hang on the edges with
    // fixed heights.
    scaler->SetMatchWidthOrHeight(0.0f);
    root.AddComponent<engine::ui::GraphicRaycaster>();
}

// The returned reference belongs to the canvas object created under parent and is valid only as
// long as that object lives.
UIHUDManager& HUDLayout::Build(engine::SceneObject& parent)
{
    SceneObject* canvas = engine::ui::CreateUIObject(std::string(OBJECT_NAME), parent.GetTransform());
    MakeScreenCanvas(*canvas, SORTING_ORDER);
    // The HUD fills in its references before its own set-up runs.
    canvas->SetActive(false);
    // Added while the canvas is inactive, so the component's start-up waits for the activation
    // below and then finds the references the tray builders have set.
    auto* hud = canvas->AddComponent<UIHUDManager>();
    BuildTopTray(*hud, *canvas);
    BuildBottomTray(*hud, *canvas);
    // Done before the canvas is activated, so neither tray is active when the HUD's own set-up
    // begins.
    hud->TopMenuTray.Get()->SetActive(false);
    canvas->SetActive(true);
    return *hud;
}
