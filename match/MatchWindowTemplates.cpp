/*
 * Turns an empty scene root into the part tree of one of five match windows and fills the record
 * component on that root with references to the parts. Build looks the layout up in Resources,
 * calls Register if it isn't there yet, and runs the matching builder function. The builders share
 * small helpers that make a node, put a component on it or load a clip file into it, and
 * BuildLineUp makes one team's row of five cards. Clip files are tied to nodes by plain strings,
 * which RequiredClips repeats as a table for CheckContent to compare with the loaded content.
 */
#include "match/MatchWindowTemplates.h"

#include <set>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/cards/CardButtonProperties.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "match/PauseGame.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/UIGameWindow.h"

namespace {

using engine::SceneObject;
using Templates = MatchWindowTemplates;

// Cards per team. It also sets how many arrow clips ArrowClips asks for, 2 teams times 5 slots
// making 10, so a longer line-up needs more clips in the PauseWindow file too.
constexpr int LINE_UP_SIZE = 5;
// The position here is the index in a side's m_rings: 0 is NormalRing, 4 is PlatinumRing. That
// there are five has nothing to do with the five cards; a team has one set of rings, not one per
// card.
constexpr const char* RING_NAMES[] = {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"};

// Letterbox becomes UIAnim/MatchPrototype/Letterbox. Both parts are string views, which can't be
// joined with +, so they are turned into strings first.
std::string ClipAsset(std::string_view file) { return std::string(Templates::CLIP_FOLDER) + std::string(file); }

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// T can be a text, an image, a button or even an animation component. The caller gets the
// component, not the node, and goes through GetSceneObject to hang more parts below it.
template <class T>
engine::Ref<T> Labelled(SceneObject& parent, const std::string& name)
{
    return engine::Ref<T>(Part(parent, name)->AddComponent<T>());
}

// The node's clips come from its built-in clip file; a missing file leaves it without any (the
// content check names it).
engine::Ref<UIAnimationComp> Animated(SceneObject& node, std::string_view file)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    // Several nodes can read one file: the ten holders of the card game window all load
    // CardHolder, and both retry timers load RetryTime. Editing such a file changes each of them.
    const std::string asset = ClipAsset(file);
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
    return engine::Ref<UIAnimationComp>(animations);
}

// Node name and clip file are separate because they can differ: the node PlayerScore reads the
// file PlayerScoreNode. RequiredClips lists the file, not the node.
engine::Ref<UIAnimationComp> AnimatedPart(SceneObject& parent, const std::string& name, std::string_view file)
{
    return Animated(*Part(parent, name), file);
}

// A line-up card widget with its button and tap properties; pause cards get their own clips.
engine::Ref<UICard> CardWidget(SceneObject& holder, bool pauseCard)
{
    SceneObject* node = Part(holder, "Card");
    auto* card = node->AddComponent<UICard>();
    card->Button = node->AddComponent<engine::ui::Button>();
    auto* properties = node->AddComponent<CardButtonProperties>();
    properties->m_buttom = card->Button;
    // The PauseCard clips go on an extra child below the card. Cards of the card game window don't
    // get it and are moved by their holder's clips instead.
    if (pauseCard)
        card->CardMedAnimations = AnimatedPart(*node, "CardMed", "PauseCard");
    return engine::Ref<UICard>(card);
}

// Tells BuildLineUp which lists of a window to fill for one team; the pointers are borrowed from
// the window component. The braces that fill this struct go by position, and names and scores have
// the same list type, so swapping those two fields would still compile and put the texts in the
// wrong lists.
struct SideNodes
{
    UICardGameLineUpNodes::List<UIAnimationComp>* m_holderAnimations = nullptr;
    UICardGameLineUpNodes::List<SceneObject>* m_holders = nullptr;
    UICardGameLineUpNodes::List<UICard>* m_cards = nullptr;
    UICardGameLineUpNodes::List<engine::ui::Text>* m_names = nullptr;
    UICardGameLineUpNodes::List<engine::ui::Text>* m_scores = nullptr;
    // Null for the pause window. Where it is set, the component is added without a clip file, so
    // it starts with no clips.
    UICardGameLineUpNodes::List<UIAnimationComp>* m_scoreAnimations = nullptr;
    UICardGameLineUpNodes::List<engine::ui::Image>* m_lockRadials = nullptr;
};

// Appends one entry per slot to each list it was given, so index i means the same slot in all of
// them. The lists for cards, names, scores and lock radials are used without a null check and must
// be set; the other three may be null. Nothing is cleared first, so a second run on the same
// window would leave ten entries where five are expected.
void BuildLineUp(SceneObject& container, const SideNodes& side, bool pauseCards)
{
    for (int i = 0; i < LINE_UP_SIZE; ++i) {
        SceneObject* holder = Part(container, "Holder" + std::to_string(i));
        if (side.m_holders)
            side.m_holders->emplace_back(holder);
        side.m_cards->push_back(CardWidget(*holder, pauseCards));
        // The duel lifts the card by its holder, so the card keeps its place in it.
        if (side.m_holderAnimations) {
            side.m_holderAnimations->push_back(Animated(*holder, "CardHolder"));
            // Both back() calls mean the current slot, because its card and its holder animation
            // have just been pushed. Linking before either push would pair a card with the
            // previous slot or read an empty list at slot 0.
            side.m_cards->back()->HolderAnimations = side.m_holderAnimations->back();
        }
        side.m_names->push_back(Labelled<engine::ui::Text>(*holder, "AthleteName"));
        SceneObject* score = Part(*holder, "AthleteScore");
        side.m_scores->emplace_back(score->AddComponent<engine::ui::Text>());
        if (side.m_scoreAnimations)
            side.m_scoreAnimations->emplace_back(score->AddComponent<UIAnimationComp>());
        side.m_lockRadials->push_back(Labelled<engine::ui::Image>(*holder, "LockRadial"));
    }
}

// Works from the root down, since many parts hang below nodes made a few lines earlier and reached
// again through the record. The root's active state is left as it was, unlike in
// BuildCardGameWindowPause and BuildGameWindow, which switch theirs off.
void BuildCardGameWindow(SceneObject& root)
{
    auto* window = root.AddComponent<UICardGameWindow>();
    window->CardGameWindowAnimations = Animated(root, "CardGameWindow");
    window->FeedbackNodeAnimations = AnimatedPart(root, "FeedbackNode", "CardGameFeedback");
    SceneObject* feedback = window->FeedbackNodeAnimations->GetSceneObject();
    for (int i = 0; i < 2; ++i) {
        window->FeedbackTextTitles.push_back(Labelled<LocaliseText>(*feedback, "Title" + std::to_string(i)));
        window->FeedbackTextBodys.push_back(Labelled<LocaliseText>(*feedback, "Body" + std::to_string(i)));
    }
    window->ClutchSuccessTitle = Labelled<LocaliseText>(*feedback, "ClutchSuccessTitle");
    window->ScoreNodeAnimations = AnimatedPart(root, "ScoreNode", "ScoreNode");
    SceneObject* score = window->ScoreNodeAnimations->GetSceneObject();
    window->PlayerScoreNodeAnimations = AnimatedPart(*score, "PlayerScore", "PlayerScoreNode");
    window->PlayerScoreText = Labelled<engine::ui::Text>(*window->PlayerScoreNodeAnimations->GetSceneObject(), "Score");
    window->PlayerScoreOutlineText = Labelled<engine::ui::Text>(*window->PlayerScoreNodeAnimations->GetSceneObject(), "Outline");
    window->OpponentScoreNodeAnimations = AnimatedPart(*score, "OpponentScore", "OpponentScoreNode");
    window->OpponentScoreText = Labelled<engine::ui::Text>(*window->OpponentScoreNodeAnimations->GetSceneObject(), "Score");
    window->OpponentScoreOutlineText =
        Labelled<engine::ui::Text>(*window->OpponentScoreNodeAnimations->GetSceneObject(), "Outline");
    window->TimerNodeAnimations = AnimatedPart(root, "TimerNode", "TimerNode");
    SceneObject* timer = window->TimerNodeAnimations->GetSceneObject();
    window->QuarterNum = Labelled<engine::ui::Text>(*timer, "QuarterNum");
    window->TimeRoundel = Labelled<engine::ui::Image>(*timer, "TimeRoundel");
    window->TimeRoundelRed = Labelled<engine::ui::Image>(*timer, "TimeRoundelRed");

    // Gathers what differs between the teams so that one loop can build both. The members are
    // references to the window's fields, so assigning to them in the loop reaches the component;
    // copies would be lost with the array.
    struct Side
    {
        const char* m_name;
        engine::Ref<SceneObject>& m_container;
        engine::Ref<engine::ui::Text>& m_teamName;
        engine::Ref<SceneObject>& m_target;
        UICardGameLineUpNodes::List<SceneObject>& m_rings;
        SideNodes m_nodes;
    };
    Side sides[] = {
        {"TeamContainer", window->TeamContainer, window->PlayerTeamName, window->PlayerOneOnOneTargetNode, window->PlayerRings,
         {&window->PlayerCardHolderAnimations, nullptr, &window->PlayerCardNodes, &window->PlayerAthleteNames,
          &window->PlayerAthleteScores, &window->PlayerAthleteScoresAnimations, &window->PlayerLockRadials}},
        {"OpponentContainer", window->OpponentContainer, window->OpponentTeamName, window->OpponentOneOnOneTargetNode,
         window->OpponentRings,
         {&window->OpponentCardHolderAnimations, nullptr, &window->OpponentCardNodes, &window->OpponentAthleteNames,
          &window->OpponentAthleteScores, &window->OpponentAthleteScoresAnimations, &window->OpponentLockRadials}},
    };
    for (Side& side : sides) {
        SceneObject* container = Part(root, side.m_name);
        side.m_container = container;
        side.m_teamName = Labelled<engine::ui::Text>(*container, "TeamName");
        side.m_target = Part(*container, "OneOnOneTarget");
        SceneObject* rings = Part(*container, "Rings");
        for (const char* ring : RING_NAMES)
            side.m_rings.emplace_back(Part(*rings, ring));
        BuildLineUp(*container, side.m_nodes, false);
    }
    // Only the player's cards get a duel stat. The label goes on the card's parent, the holder, so
    // it moves with the card when the holder is lifted. Entry i belongs to card i because the loop
    // follows PlayerCardNodes, and it has to run after the sides are built, when that list is
    // filled.
    for (const auto& card : window->PlayerCardNodes) {
        const engine::Ref<LocaliseText> stat = Labelled<LocaliseText>(*card->GetTransform()->Parent()->GetSceneObject(), "DuelStat");
        stat->GetSceneObject()->SetActive(false);
        window->PlayerDuelStats.push_back(stat);
    }

    window->FireTextNode = Part(root, "FireTextNode");
    window->ChemistryText = Labelled<engine::ui::Text>(root, "ChemistryText");
    SceneObject* autoRetry = Part(root, "AutoRetry");
    window->AutoRetryTimeRoundel = Labelled<engine::ui::Image>(*autoRetry, "TimeRoundel");
    window->AutoRetryTimeRoundelRed = Labelled<engine::ui::Image>(*autoRetry, "TimeRoundelRed");
    SceneObject* autoRetryTime = Part(*autoRetry, "Time");
    window->AutoRetryTime = autoRetryTime->AddComponent<engine::ui::Text>();
    window->AutoRetryTimeAnimations = Animated(*autoRetryTime, "RetryTime");
    SceneObject* clutch = Part(root, "ClutchOffer");
    window->WinChance = Labelled<LocaliseText>(*clutch, "WinChance");
    window->RetryButton = Labelled<engine::ui::Button>(*clutch, "RetryButton");
    window->RetryButtonText = Labelled<engine::ui::Text>(*window->RetryButton->GetSceneObject(), "Text");
    window->PlayButton = Labelled<engine::ui::Button>(*clutch, "PlayButton");
    window->AutoLock = Labelled<engine::ui::Button>(*clutch, "AutoLock");
    window->AutoButton = Labelled<engine::ui::Button>(*clutch, "AutoButton");
    window->ButtonWinChanceText = Labelled<LocaliseText>(*window->AutoButton->GetSceneObject(), "WinChance");
    window->OneOneOneFeedback = Part(root, "OneOnOneFeedback");
    window->SpeedText = Labelled<engine::ui::Text>(root, "SpeedText");
    // The name comes from the pause window's class, so both sides use one constant. The record
    // keeps no reference to this node, its button or its clips.
    SceneObject* pauseButton = Part(root, UICardGameWindowPause::PAUSE_BUTTON_OBJECT);
    Animated(*pauseButton, "PauseButton");
    pauseButton->AddComponent<engine::ui::Button>();
    Part(*Part(*pauseButton, "Frame"), "Glow");
    SceneObject* loadingOut = Part(root, "LoadingOut");
    window->LoadingOutPlayerTeamName = Labelled<engine::ui::Text>(*loadingOut, "PlayerTeamName");
    window->LoadingOutOpponentTeamName = Labelled<engine::ui::Text>(*loadingOut, "OpponentTeamName");
    window->LoadingOutPlayerScore = Labelled<engine::ui::Text>(*loadingOut, "PlayerScore");
    window->LoadingOutOpponentScore = Labelled<engine::ui::Text>(*loadingOut, "OpponentScore");
    window->BackboardLocatorAnimations = AnimatedPart(root, "BackboardLocator", "BackboardLocator");
    // Gets an animation component but no clip file, and so has no row in RequiredClips.
    window->LockSkillNodeAnimations = Labelled<UIAnimationComp>(root, "LockSkillNode");
}

// The root carries the component and switches the whole tree on and off, while the clips sit on
// the inner window node. Here the line-up keeps the holder nodes themselves and asks for pause
// cards, and neither holders nor scores are animated.
void BuildCardGameWindowPause(SceneObject& root)
{
    auto* pause = root.AddComponent<UICardGameWindowPause>();
    pause->m_root = &root;
    SceneObject* window = Part(root, UICardGameWindowPause::WINDOW_OBJECT);
    pause->m_windowAnimations = Animated(*window, "PauseWindow");
    for (bool players : {true, false}) {
        SceneObject* container = Part(*window, players ? "PlayerTeam" : "OpponentTeam");
        (players ? pause->PlayerTeamName : pause->OpponentTeamName) = Labelled<engine::ui::Text>(*container, "TeamName");
        (players ? pause->PlayerScoreText : pause->OpponentScoreText) = Labelled<engine::ui::Text>(*container, "Score");
        const SideNodes nodes = players ? SideNodes{nullptr, &pause->PlayerHolders, &pause->PlayerCardNodes,
                                                    &pause->PlayerAthleteNames, &pause->PlayerAthleteScores, nullptr,
                                                    &pause->PlayerLockRadials}
                                        : SideNodes{nullptr, &pause->OpponentHolders, &pause->OpponentCardNodes,
                                                    &pause->OpponentAthleteNames, &pause->OpponentAthleteScores, nullptr,
                                                    &pause->OpponentLockRadials};
        BuildLineUp(*container, nodes, true);
    }
    SceneObject* timer = Part(*window, "TimerNode");
    pause->QuarterNum = Labelled<engine::ui::Text>(*timer, "QuarterNum");
    pause->TimeRoundel = Labelled<engine::ui::Image>(*timer, "TimeRoundel");
    pause->TimeRoundelRed = Labelled<engine::ui::Image>(*timer, "TimeRoundelRed");

    // The skills panel: one layout per number of skills shown.
    SceneObject* skills = Part(*window, "SkillsPanel");
    // The layout number is both the index in the three lists and the number of slots: Skills0 has
    // no labels, Skills2 has Title0, Title1, Text0 and Text1. Layout 0 still pushes its empty
    // lists; without them Skills1's labels would land at index 0 and no longer match their layout
    // node.
    for (int layout = 0; layout <= 3; ++layout) {
        SceneObject* node = Part(*skills, "Skills" + std::to_string(layout));
        pause->m_cardSkillNode.m_skillGeneralObjects.push_back({engine::Ref<SceneObject>(node)});
        CardSkillNode::Labels titles, texts;
        for (int slot = 0; slot < layout; ++slot) {
            titles.push_back(Labelled<engine::ui::Text>(*node, "Title" + std::to_string(slot)));
            texts.push_back(Labelled<engine::ui::Text>(*node, "Text" + std::to_string(slot)));
        }
        pause->m_cardSkillNode.m_skillGeneralTittleTexts.push_back(titles);
        pause->m_cardSkillNode.m_skillGeneralTexts.push_back(texts);
    }

    auto* resume = Part(*window, "ResumeButton")->AddComponent<engine::ui::Button>();
    pause->m_resumeButton = resume;
    resume->OnClick().AddListener(pause, &UICardGameWindowPause::GACardGamePauseResume);
    // A reference, so the assignments below reach the component's own record. Both nodes of a
    // switch are left as created; this function doesn't choose between Off and On.
    PauseSoundSwitches& sound = pause->m_sound;
    auto* music = Part(*window, "MusicButton")->AddComponent<engine::ui::Button>();
    music->OnClick().AddListener(pause, &UICardGameWindowPause::MusicOnClick);
    sound.m_musicOffObject = Part(*music->GetSceneObject(), "Off");
    sound.m_musicOnObject = Part(*music->GetSceneObject(), "On");
    auto* sfx = Part(*window, "SfxButton")->AddComponent<engine::ui::Button>();
    sfx->OnClick().AddListener(pause, &UICardGameWindowPause::SFXOnClick);
    sound.m_sfxOffObject = Part(*sfx->GetSceneObject(), "Off");
    sound.m_sfxOnObject = Part(*sfx->GetSceneObject(), "On");
    // The window starts closed, and showing it means activating the root, not the inner window
    // node.
    root.SetActive(false);
}

// Makes bare nodes without clips, so RequiredClips has nothing to list for it. The parts hang one
// level deeper than in BuildCardGameWindow: the feedback node and the team containers sit below a
// CardGameWindow node, not directly below the root.
void BuildOverlayReplica(SceneObject& root)
{
    auto* replica = root.AddComponent<UICardGameWindowOverlayReplica>();
    replica->Canvas = &root;
    SceneObject* window = Part(root, "CardGameWindow");
    replica->CardGameWindowNode = window;
    replica->ScreenNode = Part(*window, "Screen");
    replica->FeedbackNode = Part(*window, "FeedbackNode");
    replica->TeamContainer = Part(*window, "TeamContainer");
    replica->PlayersInfoNode = Part(*window, "PlayersInfo");
    replica->OpponentContainer = Part(*window, "OpponentContainer");
}

// The fields live in the m_window member of UIGameWindowNode, so code looking for this window asks
// the root for that component. Banners, popups and the countdown hang below the feedback node,
// whose GameFeedback file holds their clips; the letterbox is a sibling with its own file.
void BuildGameWindow(SceneObject& root)
{
    UIGameWindow& game = root.AddComponent<UIGameWindowNode>()->m_window;
    SceneObject* feedback = Part(root, "FeedbackNode");
    game.FeedbackNode = feedback;
    game.FeedbackNodeAnimations = Animated(*feedback, "GameFeedback");
    SceneObject* instruction = Part(*feedback, "BannerInstruction");
    game.BannerInstructionText = Labelled<LocaliseText>(*instruction, "Text");
    SceneObject* success = Part(*feedback, "BannerSuccess");
    game.BannerSuccessText = Labelled<LocaliseText>(*success, "Text");
    SceneObject* fail = Part(*feedback, "BannerFail");
    game.BannerFailTitle = Labelled<LocaliseText>(*fail, "Title");
    SceneObject* retry = Part(*feedback, "BannerFailRetry");
    game.RetryFeedbackText = Labelled<LocaliseText>(*retry, "Text");
    game.ClockRadialImage = Labelled<engine::ui::Image>(*retry, "ClockRadialImage");
    game.ClockRadialImageColour = Labelled<engine::ui::Image>(*retry, "ClockRadialImageColour");
    game.RetryCostText = Labelled<engine::ui::Text>(*retry, "RetryCostText");
    SceneObject* retryTime = Part(*retry, "RetryTimeText");
    game.RetryTimeText = retryTime->AddComponent<engine::ui::Text>();
    game.RetryTimeTextAnimations = Animated(*retryTime, "RetryTime");
    game.RetryGoldButton = Labelled<engine::ui::Button>(*retry, "RetryGoldButton");

    // Each node name is paired with the address of its field, so that the loop writes into the
    // record itself and not into a copy.
    const std::pair<const char*, engine::Ref<SceneObject>*> popups[] = {
        {"Popup2Points", &game.Popup2Points}, {"Popup3Points", &game.Popup3Points},
        {"PopupOpponentPoints", &game.PopupOpponentPoints}, {"PopupPass", &game.PopupPass},
        {"PopupDunkOk", &game.PopupDunkOk}, {"PopupDunk", &game.PopupDunk}};
    for (const auto& [name, popup] : popups)
        *popup = Part(*feedback, name);
    // The point labels go below nodes the loop has just stored, so these lines must follow it;
    // earlier the references would still be empty.
    game.Popup2PointsNum = Labelled<engine::ui::Text>(*game.Popup2Points, "Num");
    game.Popup3PointsNum = Labelled<engine::ui::Text>(*game.Popup3Points, "Num");
    game.PopupOpponentPointsNum = Labelled<engine::ui::Text>(*game.PopupOpponentPoints, "Num");
    game.CountdownText = Labelled<engine::ui::Text>(*feedback, "Countdown");
    game.Letterbox = AnimatedPart(root, "Letterbox", "Letterbox");
    root.SetActive(false);
}

void BuildPauseGamePopup(SceneObject& root)
{
    auto* popup = root.AddComponent<PauseGame>();
    SceneObject* window = Part(root, "Window");
    popup->m_playerNameText = Labelled<engine::ui::Text>(*window, "PlayerName");
    popup->m_opponentNameText = Labelled<engine::ui::Text>(*window, "OpponentName");
    popup->m_playerScoreText = Labelled<engine::ui::Text>(*window, "PlayerScore");
    popup->m_opponentScoreText = Labelled<engine::ui::Text>(*window, "OpponentScore");
    auto* resume = Part(*window, "ResumeButton")->AddComponent<engine::ui::Button>();
    resume->OnClick().AddListener(popup, &PauseGame::ResumeGame);
    // Resume has two listeners, the record's ResumeGame and this one, which closes the popup. The
    // manager is looked up at the click and not while building, so the popup can be built without
    // one; if there is none at the click, this listener does nothing.
    resume->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(PauseGame::SCENE_NAME);
    });
    auto* music = Part(*window, "MusicButton")->AddComponent<engine::ui::Button>();
    music->OnClick().AddListener(popup, &PauseGame::MusicOnClick);
    popup->m_sound.m_musicOffObject = Part(*music->GetSceneObject(), "Off");
    popup->m_sound.m_musicOnObject = Part(*music->GetSceneObject(), "On");
    auto* sfx = Part(*window, "SfxButton")->AddComponent<engine::ui::Button>();
    sfx->OnClick().AddListener(popup, &PauseGame::SFXOnClick);
    popup->m_sound.m_sfxOffObject = Part(*sfx->GetSceneObject(), "Off");
    popup->m_sound.m_sfxOnObject = Part(*sfx->GetSceneObject(), "On");
}

// Gives the player's slots 0 to 4 and then the opponent's, ten names in all. They come from the
// pause window's own naming function, so a change there reaches the content check by itself.
std::vector<std::string> ArrowClips()
{
    std::vector<std::string> names;
    for (bool players : {true, false})
        for (int slot = 0; slot < LINE_UP_SIZE; ++slot)
            names.push_back(UICardGameWindowPause::ArrowAnimName(players, slot));
    return names;
}

}  // namespace

// One row per clip file; each file a builder loads has a row here. A new file needs a new row,
// otherwise CheckContent passes over it. The table is made on the first call and the same vector
// is returned from then on, so callers may keep the reference.
const std::vector<MatchWindowTemplates::NodeClips>& MatchWindowTemplates::RequiredClips()
{
    // The table holds string views, which own no text. These names are made at run time, so their
    // strings need static storage to last as long as the table, and they come first because
    // building the table reads them.
    static const std::vector<std::string> s_arrows = ArrowClips();
    static const std::vector<NodeClips> s_clips = [] {
        std::vector<NodeClips> clips = {
            {"CardGameWindow", {"card_game_window_in", "card_game_window_fast_forward_out", "card_game_window_darken_on",
                                "card_game_window_darken_off", "card_game_window_fast_forward_in", "card_game_window_win",
                                "card_game_window_lose", "camera_rumble"}},
            {"CardGameFeedback", {"feedback_generic", "feedback_one_vs_one", "feedback_hotstreak", "feedback_infernostreak",
                                  "feedback_highlightstart_in", "feedback_highlightstart_loop", "feedback_highlightstart_out",
                                  "feedback_highlight_success", "feedback_highlight_defeat", "feedback_select_player",
                                  "feedback_select_player_out", "feedback_oneonone_success", "feedback_skip_success",
                                  "feedback_skip_defeat", "feedback_oneonone_fail",
                                  "banner_auto_fail_retry", "banner_auto_fail_retry_out"}},
            {"ScoreNode", {"score_one_vs_one_in", "score_one_vs_one_out"}},
            {"PlayerScoreNode", {"score_bump_player"}},
            {"OpponentScoreNode", {"score_bump_opposition"}},
            {"TimerNode", {"time_one_vs_one_in", "time_one_vs_one_out", "time_resetcolour", "time_redflash", "timer_bump",
                           "time_white_pulse"}},
            {"CardHolder", {"card_unlocked", "card_med_flashtored", "card_med_flashtoblue", "card_med_flashtowhite",
                            "vs_player_selected", "vs_player_deselect", "vs_player_selected_loop", "vs_player_selected_out",
                            "vs_opposition_selected", "vs_left_in", "vs_right_in", "vs_left_success", "vs_right_success",
                            "vs_left_success_out", "vs_right_success_out", "vs_left_fail", "vs_right_fail",
                            "vs_left_fail_out", "vs_right_fail_out", "vs_top_reset", "vs_bottom_reset"}},
            {"BackboardLocator", {"backboard_in", "backboard_out"}},
            {"PauseButton", {UICardGameWindowPause::ANIM_PAUSE_BUTTON_TAP}},
            {"PauseWindow", {UICardGameWindowPause::ANIM_PAUSE_IN, UICardGameWindowPause::ANIM_SELECT_CARD,
                             UICardGameWindowPause::ANIM_SELECT_ANOTHER_OUT, UICardGameWindowPause::ANIM_SELECT_ANOTHER_IN,
                             "pause_select_card_2_skills", "pause_select_card_3_skills"}},
            {"PauseCard", {UICardGameWindowPause::ANIM_DARKEN_ON, UICardGameWindowPause::ANIM_DARKEN_OFF,
                           UICardGameWindowPause::ANIM_PLAYER_SELECTED}},
            {"GameFeedback", {"show_feedback", "banner_success", "banner_fail", "banner_fail_retry", "banner_fail_retry_out",
                              "popup_2pts", "popup_3pts", "popup_pass", "popup_dunk_ok", "popup_dunk", "hud_countdown"}},
            {"RetryTime", {"timer_bump", "timer_bump_low"}},
            {"Letterbox", {"frames_in", "frames_out"}},
        };
        // Only the PauseWindow row gains the arrows: its 6 written names become 16. The names are
        // taken by reference, since a view of a loop copy would point at freed text after the
        // pass.
        for (NodeClips& node : clips)
            if (node.m_file == "PauseWindow")
                for (const std::string& arrow : s_arrows)
                    node.m_clips.push_back(arrow);
        return clips;
    }();
    return s_clips;
}

// Stores the builder functions under their names and builds nothing yet. A repeated call puts the
// same builders back, so Build can call it whenever a lookup fails.
void MatchWindowTemplates::Register()
{
    engine::Resources::AddTemplate(std::string(CARD_GAME_WINDOW), BuildCardGameWindow);
    engine::Resources::AddTemplate(std::string(CARD_GAME_WINDOW_PAUSE), BuildCardGameWindowPause);
    engine::Resources::AddTemplate(std::string(OVERLAY_REPLICA), BuildOverlayReplica);
    engine::Resources::AddTemplate(std::string(GAME_WINDOW), BuildGameWindow);
    engine::Resources::AddTemplate(std::string(PAUSE_GAME_POPUP), BuildPauseGamePopup);
}

// The lookup itself shows whether registration is needed, so no separate flag can fall out of step
// with Resources. If a known name isn't found, all five layouts are registered and the second
// lookup succeeds. An unknown name also goes through Register, still finds nothing, logs an error
// and leaves the root untouched.
void MatchWindowTemplates::Build(std::string_view templateName, engine::SceneObject& root)
{
    auto layout = engine::Resources::Load<engine::Template>(templateName);
    if (!layout) {
        Register();
        layout = engine::Resources::Load<engine::Template>(templateName);
    }
    if (layout)
        layout->Build(root);
    else
        engine::Console::Error("No match window layout '" + std::string(templateName) + "'");
}

// Looks at what Resources holds at the time of the call, so it has to run after the content is
// loaded.
bool MatchWindowTemplates::CheckContent()
{
    bool complete = true;
    // HasClips stands left of && so that it runs for each row. With complete on the left, the
    // first failure would skip the check of all later rows and their errors would never be logged.
    for (const NodeClips& required : RequiredClips())
        complete = UIAnimClipLoader::HasClips(ClipAsset(required.m_file), required.m_clips, "match windows") && complete;
    return complete;
}
