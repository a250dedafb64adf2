/*
 * Builds the general leaderboard screen and the league info popup in code, node by node, and
 * stores handles to the nodes in the screen components. The two Register methods tie each scene
 * name to its builder; a builder makes the root and canvas, adds the component, then fills its
 * fields while creating the children. Small helpers create a node, a widget, an animated node or a
 * label, and BuildRow assembles one list row from them. Texts, ranks and cards are not filled in
 * here. Button listeners hold handles and resolve them on each click.
 */
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "app/ui/LocaliseText.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"

namespace {

// EntriesLayoutSize also counts the leader block as two rows high, so a change here needs one
// there.
constexpr int LEADER_ROWS = 2;
constexpr int PEER_ROWS = 5;
constexpr int LEAGUES = 5;
const engine::Vector2 LIST_SIZE(720.0f, 600.0f);

// Returns a plain pointer for immediate use while building; what a screen keeps is wrapped in a
// Ref.
engine::SceneObject* Node(const std::string& name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

template <typename T>
engine::Ref<T> Widget(const std::string& name, engine::SceneObject& parent)
{
    return engine::Ref<T>(Node(name, parent)->AddComponent<T>());
}

// The node's clips come from its built-in clip file; a missing file leaves it without any (the
// content check names it).
engine::Ref<UIAnimationComp> Animated(engine::SceneObject& node, const std::string& scene, const std::string& file)
{
    // BuildLeagueInfoPopup later fetches this CanvasGroup from the node, so it has to be added
    // here even though only the animation component is returned.
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    // The scene name is the folder: "Row" gives "UIAnim/", the scene name, then "/Row". Renaming a
    // scene therefore moves the place where its clips are looked up.
    const std::string asset = "UIAnim/" + scene + "/" + file;
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
    return engine::Ref<UIAnimationComp>(animations);
}

engine::Ref<engine::SceneObject> Ref(engine::SceneObject* object) { return engine::Ref<engine::SceneObject>(object); }

// Puts both text components on one node but returns the LocaliseText; use Widget where the plain
// Text is wanted.
engine::Ref<LocaliseText> LocalisedLabel(const std::string& name, engine::SceneObject& parent)
{
    engine::SceneObject* object = Node(name, parent);
    object->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(object->AddComponent<LocaliseText>());
}

template <class Screen>
void Bind(engine::SceneObject& button, Screen* screen, void (Screen::*handler)())
{
    // The listener keeps a handle, not the raw pointer, and asks it again at each click, so a
    // click after the screen is gone does nothing.
    button.AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    });
}

// A ring group with its five badges, normal to platinum.
engine::Ref<engine::SceneObject> RingBadges(const std::string& name, engine::SceneObject& parent,
                                            std::initializer_list<engine::Ref<engine::SceneObject>*> badges)
{
    // Names and badges are paired by position, so callers list their fields from normal to
    // platinum and pass no more than these five.
    static constexpr const char* NAMES[] = {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"};
    engine::SceneObject* group = Node(name, parent);
    std::size_t i = 0;
    // Each entry is the address of a field in the caller's row, which is filled in place during
    // this call; the addresses are not kept.
    for (engine::Ref<engine::SceneObject>* badge : badges)
        *badge = Ref(Node(NAMES[i++], *group));
    return Ref(group);
}

// Creates the nodes under the parent at once and returns a struct of handles to them, so the
// caller must store the result or lose its access to the row.
LeaderBoardNodeGeneral BuildRow(const std::string& name, engine::SceneObject& parent)
{
    LeaderBoardNodeGeneral row;
    engine::SceneObject* entry = engine::ui::CreateUIObject(name, parent.GetTransform());
    row.EntryObj = Ref(entry);
    row.UiAnimComp = Animated(*entry, LeaderboardPopulatorGeneral::SCENE_NAME, "Row");
    // Short and full details each have their own name labels, one for the player and one for the
    // others; all are created here, and none is hidden by this function.
    engine::SceneObject* details = Node("Details", *entry);
    row.DetailsObject = Ref(details);
    row.TeamNameText = Widget<engine::ui::Text>("TeamName", *details);
    row.TeamNameNonPlayerText = Widget<engine::ui::Text>("TeamNameNonPlayer", *details);
    row.RankText = Widget<engine::ui::Text>("Rank", *entry);
    engine::SceneObject* full = Node("DetailsFull", *entry);
    row.DetailsFullObj = Ref(full);
    row.TeamNamePlayerFullText = Widget<engine::ui::Text>("TeamNamePlayerFull", *full);
    row.TeamNameNonPlayerFullText = Widget<engine::ui::Text>("TeamNameNonPlayerFull", *full);
    row.ScoreText = Widget<engine::ui::Text>("Score", *entry);
    engine::SceneObject* holderObject = Node("CardHolderObject", *entry);
    row.CardHolderObject = Ref(holderObject);
    // Starts out empty: a card widget is added when a row is filled, not while it is built.
    row.CardHolder = Ref(Node("CardHolder", *holderObject));
    row.Rings = RingBadges("Rings", *entry, {&row.NormalRing, &row.BronzeRing, &row.SilverRing, &row.GoldRing, &row.PlatinumRing});
    // The second ring group reuses the node names of the first under another parent, so a badge
    // can be told apart by its group or its field, not by its name alone.
    row.RingsNonPlayer = RingBadges("RingsNonPlayer", *entry,
                                    {&row.NormalRingNon, &row.BronzeRingNon, &row.SilverRingNon, &row.GoldRingNon, &row.PlatinumRingNon});
    row.BackgroundPlayer = Ref(Node("BackgroundPlayer", *entry));
    row.BackgroundOdd = Ref(Node("BackgroundOdd", *entry));
    row.BackgroundFirst = Ref(Node("BackgroundFirst", *entry));
    engine::SceneObject* banner = Node("Banner", *entry);
    row.BannerObject = Ref(banner);
    row.GoldBanner = Ref(Node("GoldBanner", *banner));
    row.SilverBanner = Ref(Node("SilverBanner", *banner));
    row.BronzeBanner = Ref(Node("BronzeBanner", *banner));
    engine::SceneObject* placing = Node("PlacingBanner", *banner);
    row.PlacingBanner = Ref(placing);
    row.TierNum = Widget<engine::ui::Text>("TierNum", *placing);
    engine::SceneObject* points = Node("Points", *entry);
    row.PointsObject = Ref(points);
    row.PointsWon = LocalisedLabel("PointsWon", *points);
    row.PointsWonTeam = LocalisedLabel("PointsWonTeam", *points);
    return row;
}

void BuildLeaderboardMenu(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(LeaderboardPopulatorGeneral::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    MultiplayerScreens::AddBackdrop(*root);
    auto* screen = root->AddComponent<LeaderboardPopulatorGeneral>();
    // Same helper as for the rows, but the clips come from the "Window" file and act on the root.
    screen->m_animationComponent = Animated(*root, LeaderboardPopulatorGeneral::SCENE_NAME, "Window");
    screen->m_cardInstance = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);

    engine::SceneObject* list = engine::ui::CreateUIObject("Entries", root->GetTransform());
    // Used without a null check, so this relies on CreateUIObject giving each node a
    // RectTransform; the leaders and peers blocks below do the same.
    auto* listRect = list->GetComponent<engine::ui::RectTransform>();
    listRect->SetSizeDelta(LIST_SIZE);
    screen->m_entriesSize = engine::Ref<engine::ui::RectTransform>(listRect);
    screen->m_layoutGroup = engine::Ref<engine::ui::VerticalLayoutGroup>(list->AddComponent<engine::ui::VerticalLayoutGroup>());
    engine::SceneObject* leaders = engine::ui::CreateUIObject("Leaders", list->GetTransform());
    engine::SceneObject* peers = engine::ui::CreateUIObject("Peers", list->GetTransform());
    screen->m_leadersRT = engine::Ref<engine::ui::RectTransform>(leaders->GetComponent<engine::ui::RectTransform>());
    screen->m_peersRT = engine::Ref<engine::ui::RectTransform>(peers->GetComponent<engine::ui::RectTransform>());
    // Vector order is screen order: index 0 is "Leader0", and the peers follow the same scheme.
    // The five peer rows are the most a window can show without building more.
    for (int i = 0; i < LEADER_ROWS; ++i)
        screen->m_leaderboardNodesLeader.push_back(BuildRow("Leader" + std::to_string(i), *leaders));
    for (int i = 0; i < PEER_ROWS; ++i)
        screen->m_leaderboardNodesPeers.push_back(BuildRow("Peer" + std::to_string(i), *peers));

    engine::SceneObject* coach = Node("Coach", *root);
    screen->m_coachNode = Ref(coach);
    screen->m_speechBubbleText = LocalisedLabel("SpeechBubble", *coach);
    engine::SceneObject* tier = Node("Tier", *root);
    screen->m_goldBanner = Ref(Node("GoldBanner", *tier));
    screen->m_silverBanner = Ref(Node("SilverBanner", *tier));
    screen->m_bronzeBanner = Ref(Node("BronzeBanner", *tier));
    engine::SceneObject* placing = Node("PlacingBanner", *tier);
    screen->m_placingBanner = Ref(placing);
    screen->m_tierNum = Widget<engine::ui::Text>("TierNum", *placing);
    screen->m_tierRange = LocalisedLabel("TierRange", *tier);
    screen->m_bannerTimeText = Widget<engine::ui::Text>("BannerTime", *root);
    screen->m_leagueText = Widget<engine::ui::Text>("LeagueText", *root);
    screen->m_googleBadge = Ref(Node("GoogleBadge", *root));
    screen->m_iosBadge = Ref(Node("IosBadge", *root));
    // Both store badges start hidden, since they belong on a shared screenshot and not on the
    // normal screen.
    screen->m_googleBadge->SetActive(false);
    screen->m_iosBadge->SetActive(false);

    engine::SceneObject* league = Node("LeagueInfoButton", *root);
    screen->m_leagueInfoBtn = Ref(league);
    // Needs nothing from the screen, so it captures nothing; it asks for the popup by the same
    // name that LeagueInfoLuaFunctions::Register uses.
    league->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [] { MultiplayerLinks::Get().ShowPopup(LeagueInfoLuaFunctions::SCENE_NAME); });
    engine::SceneObject* shareNext = Node("ShareNextButton", *root);
    engine::SceneObject* shareBack = Node("ShareBackButton", *root);
    screen->m_btnShareNext = Ref(shareNext);
    screen->m_btnShareBack = Ref(shareBack);
    // Both share buttons lead to one handler, which therefore gets no hint of which was pressed.
    // The back button's node is not stored in the screen, unlike these two.
    Bind(*shareNext, screen, &LeaderboardPopulatorGeneral::GAShareScreenshotOnClick);
    Bind(*shareBack, screen, &LeaderboardPopulatorGeneral::GAShareScreenshotOnClick);
    Bind(*Node("BackButton", *root), screen, &LeaderboardPopulatorGeneral::BackOnClick);
}

// Builds one node per league and fills three vectors in step, so one index means the same league
// in each of them; index 0 is "League1". Skipping a push for one league would shift the later
// ones.
void BuildLeagueInfoPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(LeagueInfoLuaFunctions::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<LeagueInfoLuaFunctions>();
    for (int i = 0; i < LEAGUES; ++i) {
        engine::SceneObject* league = Node("League" + std::to_string(i + 1), *root);
        popup->m_CurrentPartitionAnimComp.push_back(Animated(*league, LeagueInfoLuaFunctions::SCENE_NAME, "League"));
        // Must come after Animated, which is what adds the CanvasGroup to this node.
        popup->m_partitionsCanvasGroups.emplace_back(league->GetComponent<engine::ui::CanvasGroup>());
        popup->m_fameRangePartitions.push_back(LocalisedLabel("FameRange", *league));
    }
    Node("CloseButton", *root)->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [live = engine::Ref<LeagueInfoLuaFunctions>(popup)] {
            // The reset comes before the close, while the popup is still there to be reset. Handle
            // and manager are checked separately, so a missing one does not stop the other step.
            if (LeagueInfoLuaFunctions* target = live.Get())
                target->ResetFameRoundel();
            if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
                transitions->ClosePopup(LeagueInfoLuaFunctions::SCENE_NAME);
        });
}

}  // namespace

// The builder is local to this source, so this is its way out to the scene manager. The league
// button also needs the popup's own Register to have been called.
void LeaderboardPopulatorGeneral::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildLeaderboardMenu);
}

void LeagueInfoLuaFunctions::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildLeagueInfoPopup);
}
