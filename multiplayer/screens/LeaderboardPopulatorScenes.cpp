/*
 * Builds the tournament leaderboard's node tree in code and stores references to its parts in the
 * screen component's fields. Register ties the builder to the scene name, and loading that scene
 * runs it: root and canvas first, then the rows, the coach, the tier banner and the buttons. Small
 * helpers make the nodes, and the row builders combine them into row structs that go into the
 * screen's lists. Labels get no text here; the builder just sets up structure, clips, click
 * handlers and the parts that start hidden. It also gives the mode select its two buttons that
 * lead to the leaderboards.
 */
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/hud/HUDLayout.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/screens/LeaderboardPopulator.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"

namespace {

constexpr int LEADER_ROWS = 3;
// The loops in the scene builder size the row lists from these counts, and the screen's tests
// expect exactly five peer rows.
constexpr int PEER_ROWS = 5;

using SceneRef = engine::Ref<engine::SceneObject>;

// The raw pointer is meant for use while building. What the screen keeps for later is wrapped in a
// Ref, which can be asked whether the object is still alive.
engine::SceneObject* Node(const std::string& name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

SceneRef Part(const std::string& name, engine::SceneObject& parent) { return SceneRef(Node(name, parent)); }

engine::Ref<engine::ui::Text> Label(const std::string& name, engine::SceneObject& parent)
{
    return engine::Ref<engine::ui::Text>(Node(name, parent)->AddComponent<engine::ui::Text>());
}

// The node's clips come from its built-in clip file; a missing file leaves it without any (the
// content check names it).
engine::Ref<UIAnimationComp> Animated(engine::SceneObject& node, const std::string& file)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    // For the file "Row" this gives "UIAnim/TournamentLeaderboardMenu/Row".
    const std::string asset = std::string("UIAnim/") + LeaderboardPopulator::SCENE_NAME + "/" + file;
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
    return engine::Ref<UIAnimationComp>(animations);
}

// A ring group with its five badges, normal to platinum.
SceneRef RingBadges(const std::string& name, engine::SceneObject& parent, std::initializer_list<SceneRef*> badges)
{
    // The order matters twice: it pairs with the order of the pointers the caller passes, and
    // LeaderboardRowWidgets::ShowRings lights a badge by its position in such a normal-to-platinum
    // order.
    static constexpr const char* NAMES[] = {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"};
    engine::SceneObject* group = Node(name, parent);
    std::size_t i = 0;
    // The index runs alongside the list, so the third pointer receives "SilverRing". A caller must
    // not pass more than five pointers, or the index would run past NAMES.
    for (SceneRef* badge : badges)
        *badge = Part(NAMES[i++], *group);
    return SceneRef(group);
}

// The listener holds a Ref to the screen and looks it up on each click, so a click after the
// screen is gone does nothing. Taking a member pointer lets one helper serve both the back and the
// share handlers.
void Bind(engine::SceneObject& button, LeaderboardPopulator* screen, void (LeaderboardPopulator::*handler)())
{
    button.AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<LeaderboardPopulator>(screen), handler] {
        if (LeaderboardPopulator* target = live.Get())
            (target->*handler)();
    });
}

// The row is returned by value. It holds references to nodes and not the nodes themselves, so
// copying or moving it into the screen's list leaves the tree untouched.
LeaderBoardNode PeerRow(const std::string& name, engine::SceneObject& parent)
{
    LeaderBoardNode row;
    engine::SceneObject* entry = Node(name, parent);
    row.EntryObj = SceneRef(entry);
    row.UiAnimComp = Animated(*entry, "Row");
    engine::SceneObject* details = Node("Details", *entry);
    row.DetailsObject = SceneRef(details);
    row.TeamNameText = Label("TeamName", *details);
    row.RankText = Label("Rank", *details);
    row.ScoreText = Label("Score", *details);
    engine::SceneObject* holderObject = Node("CardHolderObject", *entry);
    row.CardHolderObject = SceneRef(holderObject);
    row.CardHolder = Part("CardHolder", *holderObject);
    // RingBadges writes through these pointers while row is still a local, so the filled
    // references travel with the returned struct.
    row.Rings = RingBadges("Rings", *entry, {&row.NormalRing, &row.BronzeRing, &row.SilverRing, &row.GoldRing, &row.PlatinumRing});
    row.BackgroundPlayer = Part("BackgroundPlayer", *entry);
    row.BackgroundOdd = Part("BackgroundOdd", *entry);
    row.BackgroundFirst = Part("BackgroundFirst", *entry);
    // The highlight and first-place backgrounds start hidden, while BackgroundOdd is left on, so a
    // row that has not been filled yet shows no highlight.
    for (const SceneRef* background : {&row.BackgroundPlayer, &row.BackgroundFirst})
        (*background)->SetActive(false);
    engine::SceneObject* banner = Node("Banner", *entry);
    row.BannerObject = SceneRef(banner);
    row.GoldBanner = Part("GoldBanner", *banner);
    row.SilverBanner = Part("SilverBanner", *banner);
    row.BronzeBanner = Part("BronzeBanner", *banner);
    // The number hangs under the placing banner, so hiding the banner hides the number with it.
    engine::SceneObject* placing = Node("PlacingBanner", *banner);
    row.PlacingBanner = SceneRef(placing);
    row.TierNum = Label("TierNum", *placing);
    engine::SceneObject* points = Node("Points", *entry);
    // Hiding the parent is enough to keep both points labels out of sight until the group is
    // switched on.
    points->SetActive(false);
    row.PointsObject = SceneRef(points);
    row.PointsWon = Label("PointsWon", *points);
    row.PointsWonTeam = Label("PointsWonTeam", *points);
    return row;
}

// A leader row differs from a peer row in having a short and a full details group, with separate
// name labels and ring groups for the player and for other teams. Whoever fills the row has to
// switch the matching half on and the other one off.
LeaderBoardNodeLeader LeaderRow(const std::string& name, engine::SceneObject& parent)
{
    LeaderBoardNodeLeader row;
    engine::SceneObject* entry = Node(name, parent);
    row.EntryObj = SceneRef(entry);
    row.UiAnimComp = Animated(*entry, "Row");
    engine::SceneObject* details = Node("Details", *entry);
    row.DetailsObj = SceneRef(details);
    row.TeamNamePlayerText = Label("TeamNamePlayer", *details);
    row.TeamNameNonPlayerText = Label("TeamNameNonPlayer", *details);
    engine::SceneObject* full = Node("DetailsFull", *entry);
    row.DetailsFullObj = SceneRef(full);
    row.TeamNamePlayerFullText = Label("TeamNamePlayerFull", *full);
    row.TeamNameNonPlayerFullText = Label("TeamNameNonPlayerFull", *full);
    // The node is named "Score" although the field is ScoreFull, so a lookup by name under
    // DetailsFull has to use the shorter name.
    row.ScoreFull = Label("Score", *full);
    // Both ring groups contain badges with the same five node names; the group's name is what
    // tells them apart. The fields ending in Non belong to the second group.
    row.RingsPlayer =
        RingBadges("RingsPlayer", *full, {&row.NormalRing, &row.BronzeRing, &row.SilverRing, &row.GoldRing, &row.PlatinumRing});
    row.RingsNonPlayer = RingBadges("RingsNonPlayer", *full,
                                    {&row.NormalRingNon, &row.BronzeRingNon, &row.SilverRingNon, &row.GoldRingNon, &row.PlatinumRingNon});
    row.RankText = Label("Rank", *entry);
    engine::SceneObject* holderObject = Node("CardHolderObject", *entry);
    row.CardHolderObject = SceneRef(holderObject);
    row.CardHolder = Part("CardHolder", *holderObject);
    row.BackgroundPlayer = Part("BackgroundPlayer", *entry);
    row.BackgroundPlayer->SetActive(false);
    row.BackgroundOdd = Part("BackgroundOdd", *entry);
    return row;
}

// Runs on loading the scene. The scene argument has no name because the root is created without
// it.
void BuildTournamentLeaderboard(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(LeaderboardPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<LeaderboardPopulator>();
    screen->m_animComponent = Animated(*root, "Window");
    // The template is loaded once and kept on the screen, so a card can be placed later without
    // another lookup.
    screen->m_cardInstance = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);

    engine::SceneObject* leaders = Node("Leaders", *root);
    // The nodes are named from zero, Leader0 to Leader2, and list index i matches the number in
    // the name. The peers below follow the same pattern.
    for (int i = 0; i < LEADER_ROWS; ++i)
        screen->m_leaderboardNodesLeaders.push_back(LeaderRow("Leader" + std::to_string(i), *leaders));
    engine::SceneObject* peers = Node("Peers", *root);
    for (int i = 0; i < PEER_ROWS; ++i)
        screen->m_leaderboardNodesPeers.push_back(PeerRow("Peer" + std::to_string(i), *peers));

    engine::SceneObject* coach = Node("Coach", *root);
    screen->m_coachNode = SceneRef(coach);
    screen->m_speechBubbleText = Label("SpeechBubble", *coach);
    engine::SceneObject* tier = Node("Tier", *root);
    screen->m_goldBanner = Part("GoldBanner", *tier);
    screen->m_silverBanner = Part("SilverBanner", *tier);
    screen->m_bronzeBanner = Part("BronzeBanner", *tier);
    engine::SceneObject* placing = Node("PlacingBanner", *tier);
    screen->m_placingBanner = SceneRef(placing);
    screen->m_tierNum = Label("TierNum", *placing);
    screen->m_tierRange = Label("TierRange", *tier);
    screen->m_BannerTimeText = Label("BannerTime", *root);
    screen->m_leagueText = Label("LeagueText", *root);
    screen->m_googleBadge = Part("GoogleBadge", *root);
    screen->m_iosBadge = Part("IosBadge", *root);
    // Neither store badge is visible until something switches it on.
    screen->m_googleBadge->SetActive(false);
    screen->m_iosBadge->SetActive(false);

    // The local pointers are used twice: once for the references the screen keeps to show or hide
    // the buttons, and once for binding the clicks.
    engine::SceneObject* next = Node("NextButton", *root);
    engine::SceneObject* back = Node("BackButton", *root);
    engine::SceneObject* rightShare = Node("RightShareButton", *root);
    engine::SceneObject* middleShare = Node("MiddleShareButton", *root);
    screen->m_nextBtn = SceneRef(next);
    screen->m_backBtn = SceneRef(back);
    screen->m_rigthShareBtn = SceneRef(rightShare);
    screen->m_middleShareBtn = SceneRef(middleShare);
    // After a match the next button leads back to the mode select, as the results outro does.
    Bind(*next, screen, &LeaderboardPopulator::BackOnClick);
    Bind(*back, screen, &LeaderboardPopulator::BackOnClick);
    // Both share buttons run the same handler. The results view shows the middle one and the menu
    // view the right one.
    Bind(*rightShare, screen, &LeaderboardPopulator::GAShareScreenshotOnClick);
    Bind(*middleShare, screen, &LeaderboardPopulator::GAShareScreenshotOnClick);
}

}  // namespace

// The lambdas capture nothing and ask for the links at click time, so neither leaderboard has to
// exist when the buttons are made. Calling this twice on one mode select would add a second pair
// of buttons.
void LeaderboardPopulator::AddModeSelectButtons(engine::SceneObject& modeSelect)
{
    Node("StandingsButton", modeSelect)->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [] { MultiplayerLinks::Get().ChangeToScreen(SCENE_NAME); });
    Node("LeaderboardButton", modeSelect)->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [] { MultiplayerLinks::Get().ChangeToScreen(LeaderboardPopulatorGeneral::SCENE_NAME); });
}

// Stores the builder under the scene's name without building anything, so it has to run before the
// first load of that scene.
void LeaderboardPopulator::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildTournamentLeaderboard);
}
