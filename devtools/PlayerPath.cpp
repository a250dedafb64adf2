#include "devtools/PlayerPath.h"
#include "devtools/MatchPlayPath.h"
#include "devtools/OnlineTwoPlayerPath.h"
#include "devtools/WalkSteps.h"
#include "devtools/WalkText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/cards/ItemDragHandler.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/CardRevealUi.h"
#include "services/DWKServerManager.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/localisation/LocalisationManager.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/NUFSinglePlayerPathContext.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using WalkText::Buttons;
using WalkText::Loaded;
using WalkText::Lower;
using WalkText::Trimmed;
using WalkSteps::ButtonWait;
using WalkSteps::Gesture;
using WalkSteps::Move;
using WalkSteps::OnScreen;
using WalkSteps::PointText;
using WalkSteps::Press;
using WalkSteps::Release;
using WalkSteps::Say;
using WalkSteps::TapPoint;

constexpr std::int32_t RETURNING_GOLD = 100;
// The VIP points of the second level of the built-in perks table.
constexpr std::int32_t VIP_SAVE_POINTS = 400;
// A name no built-in team has, so the player's side is told from the opponent's.
constexpr const char* TEAM_NAME = "Bramble Foxes";
// The pro pack's draw on this seed is an athlete, whom the sell walk sells.
constexpr int DRAFT_SEED = 1;
constexpr int LINE_UP = 5;
constexpr const char* CONSENT_POPUP = "ConsentPopup";

// The text a player reads on the button: its own text or its children's, joined.
std::string LabelOf(const engine::SceneObject& object)
{
    std::string label;
    for (const engine::ui::Text* text : object.GetComponentsInChildren<engine::ui::Text>()) {
        const std::string shown = Trimmed(text->GetText());
        if (!shown.empty())
            label += (label.empty() ? "" : " ") + shown;
    }
    return label;
}

bool Interactable(const engine::SceneObject& object)
{
    if (const auto* button = object.GetComponent<engine::ui::Button>())
        return button->IsActiveAndEnabled() && button->IsInteractable();
    if (const auto* toggle = object.GetComponent<engine::ui::Toggle>())
        return toggle->IsActiveAndEnabled() && toggle->IsInteractable();
    if (const auto* field = object.GetComponent<engine::ui::InputField>())
        return field->IsActiveAndEnabled() && field->IsInteractable();
    return false;
}

std::vector<engine::SceneObject*> Selectables()
{
    std::vector<engine::SceneObject*> found;
    for (engine::ui::Button* button : engine::Object::FindObjectsOfType<engine::ui::Button>())
        found.push_back(button->GetSceneObject());
    for (engine::ui::Toggle* toggle : engine::Object::FindObjectsOfType<engine::ui::Toggle>())
        found.push_back(toggle->GetSceneObject());
    for (engine::ui::InputField* field : engine::Object::FindObjectsOfType<engine::ui::InputField>())
        found.push_back(field->GetSceneObject());
    return found;
}

// On screen and not covered: the topmost thing under its centre is the object or a part of it.
bool Uncovered(engine::SceneObject& object)
{
    const auto point = PlayerPath::ScreenPoint(object);
    const engine::SceneObject* hit = point ? PlayerPath::TopHit(*point) : nullptr;
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetSceneObject() == &object)
            return true;
    return false;
}

bool Tappable(engine::SceneObject& object) { return Interactable(object) && Uncovered(object); }

// The first number in the text: "1,250" reads as 1250, "12/50" as 12, "PF 220" as 220.
std::optional<long long> FirstNumber(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (!digits.empty() && c != ',')
            break;
    }
    if (digits.empty() || digits.size() > 15)
        return std::nullopt;
    return std::stoll(digits);
}

// The line-up card in the editor's slot ("Slot1" … "Slot5"), when it can be reached.
engine::SceneObject* LineupCard(const std::string& slot)
{
    for (engine::SceneObject* object : Selectables())
        for (const engine::Transform* t = object->GetTransform()->Parent(); t; t = t->Parent())
            if (t->GetSceneObject()->Name() == slot && t->Parent() && t->Parent()->GetSceneObject()->Name() == "Team")
                return Tappable(*object) ? object : nullptr;
    return nullptr;
}

// How opaque the object is drawn: its canvas groups' alphas multiplied.
float Opacity(const engine::SceneObject& object)
{
    float alpha = 1.0f;
    for (const engine::Transform* t = object.GetTransform(); t; t = t->Parent())
        if (const auto* group = t->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>())
            alpha *= group->Alpha();
    return alpha;
}

// The cards on screen a finger can pick up and drag.
std::vector<engine::SceneObject*> DraggableCards()
{
    std::vector<engine::SceneObject*> found;
    for (ItemDragHandler* drag : engine::Object::FindObjectsOfType<ItemDragHandler>())
        if (drag->IsActiveAndEnabled() && drag->ActiveDrag() && Uncovered(*drag->GetSceneObject()))
            found.push_back(drag->GetSceneObject());
    return found;
}

// The object's name, or its path's last parts ("Slot0/BuyButton").
bool NamedAs(const engine::SceneObject& object, const std::string& path)
{
    const engine::Transform* t = object.GetTransform();
    std::string rest = path;
    while (t) {
        const std::string& name = t->GetSceneObject()->Name();
        if (rest == name)
            return true;
        if (rest.size() <= name.size() + 1 || rest.compare(rest.size() - name.size(), name.size(), name) != 0 ||
            rest[rest.size() - name.size() - 1] != '/')
            return false;
        rest.resize(rest.size() - name.size() - 1);
        t = t->Parent();
    }
    return false;
}

// The game is signed in to its server.
bool SignedIn()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

// One tap on a screen and the screen it leads to.
struct Step
{
    const char* m_screen;
    const char* m_button;
    const char* m_next;
};
// From the play menu through the map's open cup and its next match to the match.
constexpr Step PLAY_MENU_TO_MATCH[] = {{"PlayMenu", "Campaign", "SinglePlayerCampaign"},
                                       {"SinglePlayerCampaign", "button", "CupMatchSelectMenu"},
                                       {"CupMatchSelectMenu", "btn_gold", "ConfirmMatchMenu"},
                                       {"ConfirmMatchMenu", "ConfirmGold", "MatchPrototype"}};

// The new-user flow's main-path steps by their saved value, for the walk's lines.
std::string LessonName()
{
    static const char* const STEPS[] = {"EditTeam", "FirstMatch", "Draft", "TeamLineup", "SpFlow", "Feed", "Multiplayer", "done"};
    const int step = static_cast<int>(NUFControllerBase::CurrentSinglePlayerProgress());
    const std::string name = step >= 0 && step < 8 ? STEPS[step] : std::to_string(step);
    return name + "/" + std::to_string(NUFControllerBase::NUFStepState());
}

int FlowStep() { return static_cast<int>(NUFControllerBase::CurrentSinglePlayerProgress()); }

// The flow lets the player go once the feed lesson has moved the main path on.
constexpr int FLOW_FREE_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Multiplayer);
// How long a lesson may show nothing to do before the walk calls it stuck: longer than any
// story's or screen's animation.
constexpr int LESSON_PATIENCE_FRAMES = 60 * 20;
// After doing what a lesson showed, the walk lets the screen answer before it looks again.
constexpr int AFTER_CUE_FRAMES = 40;
// The screens a player moves between with the bottom tabs.
const std::vector<std::string>& HubScreens()
{
    static const std::vector<std::string> s_hubs = {"PlayMenu", "SinglePlayerCampaign", "TeamMenu", "DraftMenu", "OfficeMenu"};
    return s_hubs;
}

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().Name(); }

// What a visible tutorial finger shows: a tap at one point, or a drag from one point to another.
struct FingerCue
{
    engine::Vector2 m_from;
    engine::Vector2 m_to;
    bool Drag() const { return (m_to - m_from).SqrMagnitude() > 16.0f; }
};

std::optional<FingerCue> ShownFinger()
{
    for (const NUFFinger* finger : engine::Object::FindObjectsOfType<NUFFinger>())
        if (PlayerPath::FingerDrawn(*finger))
            if (const std::optional<NUFFinger::Pointing> pointing = finger->Pointed())
                return FingerCue{pointing->m_from, pointing->m_tap ? pointing->m_from : pointing->m_to};
    return std::nullopt;
}

// The control a lesson lifts above its dimmer for the player to press.
engine::SceneObject* HighlightedControl()
{
    for (engine::SceneObject* lifted : NUFFinger::Highlighted())
        for (engine::SceneObject* object : Selectables())
            for (const engine::Transform* t = object->GetTransform(); t; t = t->Parent())
                if (t->GetSceneObject() == lifted) {
                    if (Tappable(*object))
                        return object;
                    break;
                }
    return nullptr;
}

// The HUD's bottom tabs are shown on screen (a lesson's dimmer may cover all but one).
bool TabsShown()
{
    const UIHUDManager* hud = engine::Object::FindObjectOfType<UIHUDManager>();
    const BottomMenuTray* tray = hud ? hud->GetBottomMenuTray() : nullptr;
    if (!tray || !hud->ShowNavigationHUD() || !tray->GetSceneObject()->ActiveInHierarchy() || Opacity(*tray->GetSceneObject()) < 0.5f)
        return false;
    return PlayerPath::ScreenPoint(*tray->GetSceneObject()).has_value();
}

bool PopupOpen()
{
    // A lesson's story may stand over a hub while the finger points at a tab, so it does not count.
    const UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions)
        return false;
    for (const auto& popup : transitions->PopUpStack())
        if (popup.Name() != "StoryPopup")
            return true;
    return false;
}

std::string FileName(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    return text;
}

}  // namespace

PlayerPath& PlayerPath::Start(std::string untilScene, std::string walk)
{
    engine::SceneObject* node = engine::SceneObject::Create("PlayerPath");
    engine::Object::DontDestroyOnLoad(node);
    auto* walker = node->AddComponent<PlayerPath>();
    walker->m_untilScene = std::move(untilScene);
    walker->m_walk = std::move(walk);
    return *walker;
}

const std::vector<std::string>& PlayerPath::Walks()
{
    static const std::vector<std::string> s_walks = {"returning-save", "vip-save", "store", "draft", "sell", "inbox", "team", "full-card",
                                                       "settings", "settings-kept", "multiplayer", "multiplayer-lesson", "campaign",
                                                       "campaign-later"};
    static const std::vector<std::string> s_all = [] {
        std::vector<std::string> all = s_walks;
        all.insert(all.end(), OnlineTwoPlayerPath::Walks().begin(), OnlineTwoPlayerPath::Walks().end());
        return all;
    }();
    return s_all;
}

const std::vector<std::string>& PlayerPath::Scenes()
{
    static const std::vector<std::string> s_scenes = {"StartScreen", "MainMenu", "CustomiseMenu", "MatchPrototype", "ResultMenu",
                                                        "SinglePlayerCampaign"};
    return s_scenes;
}

bool PlayerPath::FingerDrawn(const NUFFinger& finger)
{
    const engine::ui::RectTransform* hand = finger.m_nufFinger.Get();
    if (!hand || !finger.IsActiveAndEnabled() || !hand->GetSceneObject()->ActiveInHierarchy() ||
        finger.GetState() == NUFFinger::FingerState::FingerInvisible || Opacity(*hand->GetSceneObject()) < 0.05f)
        return false;
    for (const engine::ui::Image* image : hand->GetSceneObject()->GetComponentsInChildren<engine::ui::Image>())
        if (image->IsActiveAndEnabled() && image->GetColor().a > 0.05f)
            return true;
    return false;
}

std::optional<engine::Vector2> PlayerPath::ScreenPoint(const engine::SceneObject& object)
{
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(object.GetTransform());
    if (!rect || !object.ActiveInHierarchy())
        return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(object);
    const engine::Vector2 point =
        engine::ui::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, centre);
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(engine::Screen::Width()) ||
        point.y >= static_cast<float>(engine::Screen::Height()))
        return std::nullopt;
    return point;
}

engine::SceneObject* PlayerPath::TapTarget(const engine::Vector2& point)
{
    return engine::ui::ExecuteEvents::GetEventHandler<engine::ui::IPointerClickHandler>(TopHit(point));
}

engine::SceneObject* PlayerPath::TopHit(const engine::Vector2& point)
{
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events)
        return nullptr;
    engine::ui::PointerEventData data;
    data.m_position = point;
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll(data, hits);
    for (const engine::ui::RaycastResult& hit : hits)
        if (hit.IsValid())
            return hit.m_gameObject.Get();
    return nullptr;
}

std::vector<engine::SceneObject*> PlayerPath::FindButtons(const std::string& nameOrLabel)
{
    std::vector<engine::SceneObject*> found;
    const std::string wanted = Lower(nameOrLabel);
    for (engine::SceneObject* object : Selectables())
        if ((NamedAs(*object, nameOrLabel) || Lower(LabelOf(*object)) == wanted) && Tappable(*object))
            found.push_back(object);
    return found;
}

namespace {

// Why a button cannot be tapped, for the trace.
std::string Why(engine::SceneObject& object)
{
    if (!Interactable(object))
        return "not interactable";
    const auto point = PlayerPath::ScreenPoint(object);
    if (!point)
        return "off screen";
    const engine::SceneObject* hit = PlayerPath::TopHit(*point);
    if (!hit)
        return "no raycast target";
    return "covered by " + WalkSteps::PathOf(*hit);
}

}  // namespace

std::optional<std::string> PlayerPath::ShownText(const std::string& path)
{
    for (const engine::ui::Text* text : engine::Object::FindObjectsOfType<engine::ui::Text>())
        if (text->IsActiveAndEnabled() && NamedAs(*text->GetSceneObject(), path))
            return Trimmed(text->GetText());
    return std::nullopt;
}

std::optional<long long> PlayerPath::ShownNumber(const std::string& path)
{
    const std::optional<std::string> text = ShownText(path);
    return text ? FirstNumber(*text) : std::nullopt;
}

bool PlayerPath::Showing(const std::string& path)
{
    for (const engine::ui::Image* image : engine::Object::FindObjectsOfType<engine::ui::Image>())
        if (image->IsActiveAndEnabled() && NamedAs(*image->GetSceneObject(), path))
            return true;
    return false;
}

std::string PlayerPath::Untappables()
{
    std::string list;
    for (engine::SceneObject* object : Selectables())
        if (!Tappable(*object))
            list += (list.empty() ? "" : ", ") + object->Name() + " '" + LabelOf(*object) + "' (" + Why(*object) + ")";
    return list;
}

std::string PlayerPath::Tappables()
{
    std::string list;
    for (engine::SceneObject* object : Selectables())
        if (Tappable(*object))
            list += (list.empty() ? "" : ", ") + object->Name() + " '" + LabelOf(*object) + "'";
    return list.empty() ? "nothing" : list;
}

void PlayerPath::Start()
{
    m_stringsListener = Tarnby::Localisation::LocalisationManager::OnLanguageChangedEvent().Add([this] { m_stringsIn = true; }, this);
    StartCoroutine(Walk());
}

void PlayerPath::OnDestroy() { Tarnby::Localisation::LocalisationManager::OnLanguageChangedEvent().Remove(m_stringsListener); }

engine::Routine PlayerPath::AnswerConsent()
{
    const std::optional<std::string> asked = ShownText("ConsentPopup/ConsentText");
    Say("on \"" + std::string(CONSENT_POPUP) + "\" the game asks '" + asked.value_or("") + "'");
    Shot("consent");
    if (asked.value_or("").empty()) {
        Fail("on \"" + std::string(CONSENT_POPUP) + "\" no question is shown");
        co_return;
    }
    co_yield Tap(CONSENT_POPUP, Buttons("InPlaceConsent/AcceptButton", "ConsentPopup/SystemBasedConsent/ContinueButton"));
    for (int frame = 0; frame < 600 && !Done() && Loaded(CONSENT_POPUP); ++frame)
        co_yield engine::NextFrame;
    if (!Done() && Loaded(CONSENT_POPUP))
        Fail("on \"" + std::string(CONSENT_POPUP) + "\" the tap on " + m_lastTap + " did not close it");
    else if (!Done())
        Say("the consent was given; back on \"" + ActiveScene() + "\"");
}

bool PlayerPath::BehindPopupCovered(const std::string& popup)
{
    if (FindButtons("MainMenu/PlayButton").empty())
        return true;
    Fail("on \"" + popup + "\" the main menu's PlayButton behind it can still be tapped");
    return false;
}

void PlayerPath::Fail(const std::string& why)
{
    if (Done())
        return;
    m_outcome = Outcome::Failed;
    m_failure = why;
    Say("FAILED: " + why);
    Shot("failed");
}

void PlayerPath::Reached(const std::string& scene)
{
    Say("reached \"" + scene + "\"");
    if (!m_untilScene.empty() && scene == m_untilScene && !Done())
        m_outcome = Outcome::Passed;
}

engine::Routine PlayerPath::Tap(std::string screen, std::vector<std::string> button, std::string unlessScene)
{
    // A screen's buttons may show after its intro: give them a moment.
    ButtonWait wait(button);
    for (int frame = 0; frame < 600; ++frame) {
        if (!unlessScene.empty() && Loaded(unlessScene))
            co_return;
        if (screen != CONSENT_POPUP && Loaded(CONSENT_POPUP)) {
            co_yield AnswerConsent();
            if (Done())
                co_return;
        }
        if (wait.Ready())
            break;
        co_yield engine::NextFrame;
    }
    engine::SceneObject* found = wait.Found();
    if (!found) {
        Fail(WalkSteps::NoButton(screen, button.front()));
        co_return;
    }
    const engine::Vector2 point = *ScreenPoint(*found);
    m_lastTap = found->Name();
    m_lastTapScreen = screen;
    m_lastTapButtons = button;
    Say("on \"" + screen + "\" tap " + m_lastTap + " '" + LabelOf(*found) + "' at " + PointText(point));
    co_yield TapPoint(point);
}

engine::Routine PlayerPath::Reach(std::string scene, int frames)
{
    for (int frame = 0; frame < frames && !Loaded(scene) && !Done(); ++frame) {
        if (scene != CONSENT_POPUP && Loaded(CONSENT_POPUP)) {
            // The popup came over the screen as it was tapped: answered, the player taps again.
            const std::string screen = m_lastTapScreen;
            const std::vector<std::string> buttons = m_lastTapButtons;
            co_yield AnswerConsent();
            if (Done())
                co_return;
            for (int wait = 0; wait < 60 && !Loaded(scene); ++wait)
                co_yield engine::NextFrame;
            bool again = false;
            for (const std::string& name : buttons)
                again = again || !FindButtons(name).empty();
            if (!Loaded(scene) && again && ActiveScene() == screen)
                co_yield Tap(screen, buttons, scene);
            continue;
        }
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    if (!Loaded(scene)) {
        Fail(WalkSteps::NotReached(scene, m_lastTap));
        co_return;
    }
    Reached(scene);
}

engine::Routine PlayerPath::TapUntil(std::string scene, std::vector<std::string> buttons, int frames)
{
    for (int frame = 0; frame < frames && !Loaded(scene) && !Done(); ++frame) {
        if (std::getenv("DWK_PATH_TRACE") && frame % 300 == 0)
            Say("waiting for \"" + scene + "\" on \"" + engine::SceneManager::GetActiveScene().Name() + "\": " + Tappables() +
                "; not tappable: " + Untappables());
        bool tapped = false;
        for (const std::string& name : buttons)
            if (!tapped && !FindButtons(name).empty()) {
                co_yield Tap(engine::SceneManager::GetActiveScene().Name(), std::vector<std::string>(1, name), scene);
                tapped = true;
            }
        co_yield engine::NextFrame;
    }
    co_yield Reach(scene, 1);
}

engine::Routine PlayerPath::PlayMatch(std::string after, bool lessons)
{
    // Ten minutes of game time: a match takes less.
    std::string lessonFailure;
    co_yield MatchPlayPath::Play(after, 60 * 60 * 10, lessons ? &lessonFailure : nullptr);
    if (!lessonFailure.empty()) {
        Fail(lessonFailure);
        co_return;
    }
    co_yield Reach(after, 1);
}

engine::Routine PlayerPath::FirstStart()
{
    co_yield Reach("MainMenu", 7200);
    if (Done())
        co_return;
    co_yield Tap("MainMenu", Buttons("PlayButton", "Play"));
    co_yield Reach("CustomiseMenu");
    if (Done())
        co_return;
    // A new team has no name yet: the player types one.
    co_yield Tap("CustomiseMenu", Buttons("InputField"));
    if (Done())
        co_return;
    engine::Input::QueueText(TEAM_NAME);
    co_yield engine::NextFrame;
    // Leaving the field stores the name; online that waits for the server, and a press of Play
    // before it is stored does nothing: a player whose press did nothing presses again.
    for (int press = 0; press < 3 && !Done() && !Loaded("MatchPrototype"); ++press) {
        if (press > 0)
            Say("on \"CustomiseMenu\" the press of Play did nothing; press again");
        co_yield Tap("CustomiseMenu", Buttons("PlayButton", "Play"), "MatchPrototype");
        for (int frame = 0; frame < 120 && !Loaded("MatchPrototype") && !FindButtons("PlayButton").empty(); ++frame)
            co_yield engine::NextFrame;
        if (FindButtons("PlayButton").empty())
            break;
    }
    co_yield Reach("MatchPrototype");
    if (Done())
        co_return;
    // The first match's lessons are played only as their finger shows them: a swipe of its own
    // before the finger is drawn can miss the lesson's play for ever.
    co_yield PlayMatch("ResultMenu", true);
    if (Done())
        co_return;
    // The results count up, then the guide's fame and rewards stories; the player reads each
    // and goes on; the flow then opens the campaign map for its draft lesson.
    co_yield TapUntil("SinglePlayerCampaign", Buttons("StoryPopup/ContinueButton", "ContinueButton", "Continue"), 60 * 60 * 2);
}

engine::Routine PlayerPath::Store()
{
    co_yield Tap("MainMenu", Buttons("StoreButton"));
    co_yield Reach("StorePopupVip");
    if (Done())
        co_return;
    // The first pack's tile shows what it gives; the HUD shows the gold held.
    std::optional<long long> amount;
    std::optional<long long> before;
    for (int frame = 0; frame < 300 && !(amount && before); ++frame) {
        amount = ShownNumber("Slot0/Amount");
        before = ShownNumber("Gold/Value");
        co_yield engine::NextFrame;
    }
    if (!amount || !before) {
        Fail("on \"StorePopupVip\" the first pack's amount or the HUD's gold is not shown");
        co_return;
    }
    if (!BehindPopupCovered("StorePopupVip"))
        co_return;
    co_yield Tap("StorePopupVip", Buttons("Slot0/BuyButton"));
    if (Done())
        co_return;
    // Online the store completes the purchase (a message says it is processing meanwhile, with
    // nothing to tap); offline the game says purchases need a connection.
    const bool online = SignedIn();
    std::optional<long long> after = before;
    std::optional<std::string> offline;
    bool processing = false;
    for (int frame = 0; frame < 1800 && after == before && !offline; ++frame) {
        co_yield engine::NextFrame;
        after = ShownNumber("Gold/Value");
        if (Loaded("ErrorPopup"))
            if (auto message = ShownText("ErrorPopup/Message"); message && !message->empty()) {
                if (FindButtons("ErrorPopup/CloseButton").empty()) {
                    if (!processing)
                        Say("on \"ErrorPopup\" the message reads '" + *message + "', with nothing to tap: wait");
                    processing = true;
                    continue;
                }
                offline = message;
            }
    }
    if (offline && !online) {
        Say("on \"ErrorPopup\" the message reads '" + *offline + "'");
        co_yield Tap("ErrorPopup", Buttons("ErrorPopup/CloseButton"));
        for (int frame = 0; frame < 300 && ShownText("ErrorPopup/Message"); ++frame)
            co_yield engine::NextFrame;
        after = ShownNumber("Gold/Value");
        if (!Done() && (ShownText("ErrorPopup/Message") || !Loaded("StorePopupVip") || after != before))
            Fail("closing the offline message did not lead back to the store with the gold unchanged");
        else if (!Done())
            Say("back in the store; the HUD's gold is still " + std::to_string(*before));
        co_return;
    }
    // The gold counts up to the new balance; the purchase is granted once, so it then stays.
    for (int frame = 0; frame < 600 && after && *after != *before + *amount; ++frame) {
        co_yield engine::NextFrame;
        after = ShownNumber("Gold/Value");
    }
    for (int frame = 0; frame < 300 && after == ShownNumber("Gold/Value"); ++frame)
        co_yield engine::NextFrame;
    const std::optional<long long> settled = ShownNumber("Gold/Value");
    if (!after || *after != *before + *amount || settled != after) {
        Fail("on \"StorePopupVip\" buying the first pack of " + std::to_string(*amount) + " gold took the HUD's gold from " +
             std::to_string(*before) + " to " + (after ? std::to_string(*after) : std::string("nothing shown")) +
             (settled != after ? " and then to " + (settled ? std::to_string(*settled) : std::string("nothing shown")) : std::string()) +
             "; the error popup " + (Loaded("ErrorPopup") ? "reads '" + ShownText("ErrorPopup/Message").value_or("") + "'" : std::string("is not open")) +
             "; on screen: " + Tappables());
        co_return;
    }
    Say("the HUD's gold rose by the pack's " + std::to_string(*amount) + ": " + std::to_string(*before) + " to " +
        std::to_string(*after));
    if (Loaded("ErrorPopup")) {
        Fail("on \"StorePopupVip\" after the purchase the message '" + ShownText("ErrorPopup/Message").value_or("") + "' still shows");
        co_return;
    }
    if (!Loaded("StorePopupVip"))
        Fail("after the purchase the store is no longer shown");
}

engine::Routine PlayerPath::Draft()
{
    // The team screen counts the cards held ("12/50").
    co_yield Tap("MainMenu", Buttons("Team"));
    co_yield Reach("TeamMenu");
    std::optional<long long> before;
    for (int frame = 0; frame < 300 && !Done() && !before; ++frame) {
        before = ShownNumber("Counters/CardLimit");
        co_yield engine::NextFrame;
    }
    co_yield Tap("TeamMenu", Buttons("Draft"));
    co_yield Reach("DraftMenu");
    if (Done())
        co_return;
    if (!before) {
        Fail("on \"TeamMenu\" the number of cards held is not shown");
        co_return;
    }
    // The pro pack, paid in gold, opens the card reveal. A seeded draw, so the walk replays.
    engine::Random::InitState(DRAFT_SEED);
    co_yield Tap("DraftMenu", Buttons("PremiumDraft/DraftButton"));
    co_yield Reach("CardRevealTest");
    if (Done())
        co_return;
    Say("the pro pack was drawn with " + std::to_string(*before) + " cards held");
    co_yield OpenPack();
    // Each card drawn is shown in turn: Continue shows the next, and after the last leaves.
    std::vector<std::string> drawn;
    while (!Done() && Loaded("CardRevealTest")) {
        for (int frame = 0; frame < 600 && Loaded("CardRevealTest") && FindButtons("ExitDraftButton").empty(); ++frame)
            co_yield engine::NextFrame;
        if (!Loaded("CardRevealTest"))
            break;
        const engine::SceneObject* card = engine::SceneObject::Find("CardCanvas");
        drawn.push_back(card ? LabelOf(*card) : std::string());
        Say("on \"CardRevealTest\" the card drawn reads '" + drawn.back() + "'");
        if (drawn.size() > 10) {
            Fail("on \"CardRevealTest\" Continue keeps showing cards");
            co_return;
        }
        co_yield Tap("CardRevealTest", Buttons("ExitDraftButton"));
        int frame = 0;
        for (; frame < 300 && Loaded("CardRevealTest") && !FindButtons("ExitDraftButton").empty(); ++frame)
            co_yield engine::NextFrame;
        if (frame == 300)
            Fail("on \"CardRevealTest\" the tap on Continue did nothing");
    }
    if (Done())
        co_return;
    m_cardsDrawn = drawn.size();
    // Back where the draft started, the team hub counts the cards held.
    co_yield Reach("DraftMenu");
    co_yield Tap("DraftMenu", Buttons("BottomMenuTray/Team"));
    co_yield Reach("TeamMenu");
    std::optional<long long> after;
    for (int frame = 0; frame < 300 && !Done() && after.value_or(*before) == *before; ++frame) {
        after = ShownNumber("Counters/CardLimit");
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    const long long expected = *before + static_cast<long long>(drawn.size());
    if (after != expected) {
        Fail("on \"TeamMenu\" after drawing " + std::to_string(drawn.size()) + " cards the count of cards held reads " +
             (after ? std::to_string(*after) : std::string("nothing")) + ", not " + std::to_string(expected));
        co_return;
    }
    Say("on \"TeamMenu\" the cards held rose from " + std::to_string(*before) + " to " + std::to_string(*after));
}

engine::Routine PlayerPath::Sell()
{
    // The returning player's five cards are the line-up, which cannot be sold: a card is drawn first.
    co_yield Draft();
    if (Done())
        co_return;
    co_yield Tap("TeamMenu", Buttons("SellButton"));
    co_yield Reach("SellMenu");
    // Only the cards out of the line-up can be picked up: the ones just drawn.
    std::vector<engine::SceneObject*> cards;
    for (int frame = 0; frame < 300 && !Done() && cards.size() != m_cardsDrawn; ++frame) {
        cards = DraggableCards();
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    if (cards.size() != m_cardsDrawn) {
        Fail("on \"SellMenu\" " + std::to_string(cards.size()) + " cards can be dragged, not the " + std::to_string(m_cardsDrawn) +
             " drawn");
        co_return;
    }
    engine::SceneObject* card = cards.front();
    const std::string label = LabelOf(*card);
    const std::optional<long long> value = FirstNumber(label);
    const std::optional<long long> cash = ShownNumber("Cash/Value");
    const std::optional<long long> held = ShownNumber("CardLimit/Count");
    if (!value || !cash || !held) {
        Fail("on \"SellMenu\" the card's price ('" + label + "'), the HUD's cash or the cards held is not shown");
        co_return;
    }
    co_yield DragOnto("SellMenu", card, ItemDragHandler::TOP_DRAG_TARGET);
    for (int frame = 0; frame < 120 && !Done() && ShownNumber("SellMenu/SellValue") != value; ++frame)
        co_yield engine::NextFrame;
    if (Done())
        co_return;
    if (ShownNumber("SellMenu/SellValue") != value) {
        Fail("on \"SellMenu\" after placing '" + label + "' the total reads '" + ShownText("SellMenu/SellValue").value_or("nothing") +
             "'");
        co_return;
    }
    // The screen stays in view while cards are placed: only the instruction fades.
    for (int frame = 0; frame < 60; ++frame)
        co_yield engine::NextFrame;
    if (const engine::SceneObject* total = engine::SceneObject::Find("SellValue"); !total || Opacity(*total) < 0.5f) {
        Fail("on \"SellMenu\" after placing '" + label + "' the total faded out of view");
        co_return;
    }
    Say("on \"SellMenu\" the total reads '" + *ShownText("SellMenu/SellValue") + "'");
    // An impatient double tap: the card is sold once.
    const std::vector<engine::SceneObject*> sell = FindButtons("SellMenu/SellButton");
    if (sell.empty()) {
        Fail("on \"SellMenu\" no tappable SellButton; not tappable: " + Untappables());
        co_return;
    }
    const engine::Vector2 point = *ScreenPoint(*sell.front());
    m_lastTap = "SellButton";
    Say("on \"SellMenu\" tap SellButton '" + LabelOf(*sell.front()) + "' twice");
    co_yield TapPoint(point);
    co_yield TapPoint(point);
    for (int frame = 0; frame < 300 && ShownNumber("Cash/Value") == cash; ++frame)
        co_yield engine::NextFrame;
    for (int frame = 0; frame < 60; ++frame)
        co_yield engine::NextFrame;
    const std::optional<long long> cashAfter = ShownNumber("Cash/Value");
    const std::optional<long long> heldAfter = ShownNumber("CardLimit/Count");
    if (cashAfter != *cash + *value || heldAfter != *held - 1) {
        Fail("on \"SellMenu\" selling '" + label + "' took the HUD's cash from " + std::to_string(*cash) + " to " +
             (cashAfter ? std::to_string(*cashAfter) : std::string("nothing")) + " and the cards held from " + std::to_string(*held) +
             " to " + (heldAfter ? std::to_string(*heldAfter) : std::string("nothing")));
        co_return;
    }
    if (!DraggableCards().empty() || ShownNumber("SellMenu/SellValue") != 0) {
        Fail("on \"SellMenu\" the sold card can still be dragged or the total still counts it");
        co_return;
    }
    Say("the HUD's cash rose by the card's " + std::to_string(*value) + ": " + std::to_string(*cash) + " to " +
        std::to_string(*cashAfter) + "; cards held " + std::to_string(*heldAfter));
    // The line-up is untouched: the team hub still shows five.
    co_yield Tap("SellMenu", Buttons("BottomMenuTray/Team"));
    co_yield Reach("TeamMenu");
    int shown = 0;
    for (int frame = 0; frame < 120 && !Done() && shown < LINE_UP; ++frame) {
        shown = 0;
        for (int slot = 1; slot <= LINE_UP; ++slot)
            shown += LineupCard("Slot" + std::to_string(slot)) ? 1 : 0;
        co_yield engine::NextFrame;
    }
    if (!Done() && shown != LINE_UP)
        Fail("on \"TeamMenu\" after the sale the line-up shows " + std::to_string(shown) + " cards, not " + std::to_string(LINE_UP));
    else if (!Done())
        Say("on \"TeamMenu\" the line-up still shows " + std::to_string(shown) + " cards");
}

engine::Routine PlayerPath::DragOnto(std::string screen, engine::SceneObject* from, std::string target)
{
    // The drop target shows once the card is picked up, so the finger heads for it from there.
    const engine::Vector2 start = *ScreenPoint(*from);
    m_lastTap = from->Name() + " dragged onto " + target;
    Say("on \"" + screen + "\" drag '" + LabelOf(*from) + "' onto " + target);
    Press(start);
    co_yield engine::NextFrame;
    engine::Vector2 at = start;
    for (int step = 1; step <= 3; ++step) {
        at = start + engine::Vector2{0.0f, 10.0f * static_cast<float>(step)};
        Move(at);
        co_yield engine::NextFrame;
    }
    const engine::SceneObject* drop = engine::SceneObject::Find(target);
    const std::optional<engine::Vector2> end = drop ? ScreenPoint(*drop) : std::nullopt;
    if (!end) {
        Release(at);
        co_yield engine::NextFrame;
        Fail("on \"" + screen + "\" picking up '" + LabelOf(*from) + "' showed no " + target);
        co_return;
    }
    constexpr int STEPS = 12;
    for (int step = 1; step <= STEPS; ++step) {
        Move(at + (*end - at) * (static_cast<float>(step) / STEPS));
        co_yield engine::NextFrame;
    }
    Release(*end);
    co_yield engine::NextFrame;
    co_yield engine::NextFrame;
}

engine::Routine PlayerPath::OpenPack()
{
    // The pack lands first; a swipe before that is not read.
    const CardRevealUi* reveal = nullptr;
    for (int frame = 0; frame < 600 && !(reveal && reveal->IntroDone()); ++frame) {
        reveal = engine::Object::FindObjectOfType<CardRevealUi>();
        co_yield engine::NextFrame;
    }
    if (!reveal || !reveal->IntroDone()) {
        Fail("on \"CardRevealTest\" the pack never came in to be swiped");
        co_return;
    }
    // A finger's swipe across the pack, most of the screen's width.
    const float width = static_cast<float>(engine::Screen::Width());
    const float middle = static_cast<float>(engine::Screen::Height()) * 0.5f;
    m_lastTap = "a swipe across the pack";
    Say("on \"CardRevealTest\" swipe across the pack");
    constexpr int STEPS = 12;
    std::vector<engine::Vector2> points;
    for (int step = 0; step <= STEPS; ++step)
        points.push_back({width * (0.15f + 0.7f * static_cast<float>(step) / STEPS), middle});
    co_yield Gesture(std::move(points));
    reveal = engine::Object::FindObjectOfType<CardRevealUi>();
    if (!reveal || !reveal->SwipeDone())
        Fail("on \"CardRevealTest\" the swipe across the pack did not open it");
}
engine::Routine PlayerPath::CampaignMatch()
{
    if (m_walk != "campaign" && m_walk != "campaign-later")
        co_return;
    if (m_walk == "campaign-later") {
        // A player who has come this far along the map, as their save holds it.
        UserState* user = PlayerStateServices::FindLiveUserState();
        SaveManager* save = FindSingleton<SaveManager>();
        if (!user || !save) {
            Fail("no live user state to save on \"MainMenu\"");
            co_return;
        }
        user->SetSinglePlayerNextMatchIndex(MatchPlayPath::LATER_CAMPAIGN_MATCH);
        save->SaveUserData();
    }
    // The play menu, the map's one open cup, the cup's next match, the confirm screen.
    co_yield Tap("MainMenu", Buttons("PlayButton"));
    if (!Done())
        co_yield Reach("PlayMenu");
    for (const Step& step : PLAY_MENU_TO_MATCH) {
        if (!Done())
            co_yield Tap(step.m_screen, Buttons(step.m_button));
        if (!Done())
            co_yield Reach(step.m_next);
    }
    if (!Done())
        co_yield PlayMatch("ResultMenu");
}
engine::Routine PlayerPath::InboxTeamSettings()
{
    if (m_walk == "team") {
        co_yield Tap("MainMenu", Buttons("Team"));
        co_yield LineupSwap();
    } else if (m_walk == "full-card") {
        co_yield Tap("MainMenu", Buttons("Team"));
        co_yield FullScreenCard();
    } else if (m_walk == "inbox") {
        co_yield Inbox();
    } else {
        co_yield Settings();
    }
}

engine::Routine PlayerPath::Inbox()
{
    co_yield Tap("MainMenu", Buttons("OfficeButton"));
    co_yield Reach("OfficeMenu");
    // A gift is collected where there is one; an empty inbox says so.
    std::optional<std::string> empty;
    for (int frame = 0; frame < 300 && !Done() && FindButtons("CollectButton").empty(); ++frame) {
        if (auto text = ShownText("General/NoMessages"); text && !text->empty())
            empty = text;
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    if (FindButtons("CollectButton").empty()) {
        if (!empty)
            Fail("on \"OfficeMenu\" neither a gift to collect nor the empty inbox's message is shown; on screen: " + Tappables());
        else
            Say("on \"OfficeMenu\" the inbox reads '" + *empty + "'");
        co_return;
    }
    const std::optional<long long> gold = ShownNumber("Gold/Value");
    const std::optional<long long> cash = ShownNumber("Cash/Value");
    co_yield Tap("OfficeMenu", Buttons("CollectButton"));
    for (int frame = 0; frame < 600 && !Done() && FindButtons("CollectedButton").empty(); ++frame)
        co_yield engine::NextFrame;
    if (!Done() && FindButtons("CollectedButton").empty() && ShownNumber("Gold/Value") == gold &&
        ShownNumber("Cash/Value") == cash)
        Fail("on \"OfficeMenu\" collecting the gift changed nothing on screen");
}

engine::Routine PlayerPath::Settings()
{
    co_yield Tap("MainMenu", Buttons("SettingsButton"));
    co_yield Reach("SettingsPopup");
    // The music switch's light: on or off.
    for (int frame = 0; frame < 120 && !Done() && !Showing("MusicButton/On") && !Showing("MusicButton/Off"); ++frame)
        co_yield engine::NextFrame;
    if (Done())
        co_return;
    if (!BehindPopupCovered("SettingsPopup"))
        co_return;
    const bool was = Showing("MusicButton/On");
    if (m_walk == "settings-kept") {
        // The walk before turned the music off, and the game was started again since.
        if (was)
            Fail("on \"SettingsPopup\" the music is on again after a restart");
        else
            Say("on \"SettingsPopup\" the music is still off after a restart");
        co_return;
    }
    co_yield Tap("SettingsPopup", Buttons("MusicButton"));
    for (int frame = 0; frame < 120 && !Done() && Showing("MusicButton/On") == was; ++frame)
        co_yield engine::NextFrame;
    if (Done())
        co_return;
    if (!was || Showing("MusicButton/On")) {
        Fail("on \"SettingsPopup\" the tap on MusicButton did not turn the music off");
        co_return;
    }
    Say("on \"SettingsPopup\" the music is off");
    co_yield Tap("SettingsPopup", Buttons("LayoutClose"));
}

engine::Routine PlayerPath::Multiplayer()
{
    co_yield Tap("MainMenu", Buttons("PlayButton"));
    co_yield Reach("PlayMenu");
    // Locked until a fame level, the entry says so and takes no tap; open, it is tapped.
    std::optional<std::string> locked;
    for (int frame = 0; frame < 300 && !Done() && !locked && FindButtons("Multiplayer/Tournament").empty(); ++frame) {
        if (auto text = ShownText("Multiplayer/Lock/Text"); text && !text->empty())
            locked = text;
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    if (!locked) {
        co_yield Tap("PlayMenu", Buttons("Multiplayer/Tournament"));
        co_return;
    }
    if (!FindButtons("Multiplayer/NoTournament").empty() || !FindButtons("Multiplayer/Tournament").empty())
        Fail("on \"PlayMenu\" the locked multiplayer entry can still be tapped");
    else
        Say("on \"PlayMenu\" the multiplayer entry reads '" + *locked + "'");
}

namespace {

// The open cup's flag on the map: the one whose "current" banner shows.
engine::SceneObject* CurrentCupButton()
{
    for (engine::SceneObject* button : PlayerPath::FindButtons("button")) {
        engine::Transform* flag = button->GetTransform()->Parent();
        engine::Transform* banner = flag ? flag->Find("flag/map_banner_current") : nullptr;
        if (banner && banner->GetSceneObject()->ActiveInHierarchy())
            return button;
    }
    return nullptr;
}

// What a player taps on each screen on the way to the open cup's next match and back from its
// results; any other screen is left by the play tab.
const std::vector<std::string>& CampaignButtons(const std::string& screen)
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> s_buttons = {
        {"MainMenu", {"MainMenu/PlayButton"}},
        {"PlayMenu", {"Campaign"}},
        {"CupMatchSelectMenu", {"btn_gold"}},
        // Out of energy, the screen offers more for gold.
        {"ConfirmMatchMenu", {"ConfirmGold", "GetEnergyGold"}},
        {"ResultMenu", {"ContinueButton", "Continue", "CloseButton"}},
        {"CupCompletePopup", {"InboxButton"}},
        // The inbox's gifts are collected on the way.
        {"OfficeMenu", {"CollectButton", "BottomMenuTray/Play"}},
        // Asked whether to turn notifications on, the player says not now.
        {"NotificationPopup", {"CloseButton"}},
        // The energy offer's middle pack: enough for a match, for a little gold.
        {"EnergyUpsellPopup", {"Option1"}},
    };
    static const std::vector<std::string> s_tab = {"BottomMenuTray/Play"};
    for (const auto& [name, buttons] : s_buttons)
        if (name == screen)
            return buttons;
    return s_tab;
}

// How long a player waits, after tapping where the finger points, for the screen to change.
constexpr int AFTER_TAB_FRAMES = 300;
// The campaign matches a player may need before the multiplayer lesson opens.
constexpr int LESSON_MATCHES = 12;
// A screen is looked at for a moment, for a lesson's story or finger to come, before its own
// buttons are tapped.
constexpr int SETTLE_FRAMES = 90;
constexpr int FLOW_DONE_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::NumSinglePlayerProgressSteps);
const std::vector<std::string>& MultiplayerScreens()
{
    static const std::vector<std::string> s_screens = {"MultiplayerModeSelect", "MultiplayerRivalMenu", "MultiplayerNoTournament",
                                                       "TournamentNew"};
    return s_screens;
}

}  // namespace

engine::Routine PlayerPath::MultiplayerLesson()
{
    if (FlowStep() != FLOW_FREE_STEP) {
        Fail("the save's new-user flow stands at \"" + LessonName() + "\", not at its multiplayer lesson");
        co_return;
    }
    // The lesson is only given online: the sign-in comes after the main menu.
    for (int frame = 0; frame < 1800 && !SignedIn(); ++frame)
        co_yield engine::NextFrame;
    if (!SignedIn()) {
        Fail("the game did not sign in to its server");
        co_return;
    }
    m_shotDir = WalkSteps::ShotFolder();
    // Campaign matches, by the screens' own buttons, until the lesson takes the player on: its
    // story, its finger and its highlighted control come before anything else on the screen.
    int matches = 0;
    int idle = 0;
    bool energyBought = false;
    std::string seen;
    while (!Done() && FlowStep() == FLOW_FREE_STEP) {
        if (Loaded("MatchPrototype")) {
            if (++matches > LESSON_MATCHES) {
                Fail("after " + std::to_string(LESSON_MATCHES) + " campaign matches the multiplayer lesson has not started (" + LessonName() +
                     ")");
                co_return;
            }
            co_yield PlayMatch("ResultMenu");
            idle = 0;
            energyBought = false;
            continue;
        }
        const std::string scene = Loaded("CupCompletePopup") ? std::string("CupCompletePopup") : ActiveScene();
        const std::string now = LessonName() + " on \"" + scene + "\"";
        if (now != seen) {
            Say("the lesson " + now + "; the HUD shows fame level " + ShownText("FameRoundel/Level").value_or("?") + " and energy " +
                ShownText("EnergyBar/Energy").value_or("?"));
            Shot(now);
            seen = now;
            idle = 0;
        }
        if (Loaded(CONSENT_POPUP)) {
            co_yield AnswerConsent();
            continue;
        }
        bool acted = false;
        const std::optional<FingerCue> before = ShownFinger();
        co_yield FollowCue(&acted);
        if (acted) {
            idle = 0;
            // A tab's screen takes a moment to come: the player waits while the finger stays put.
            for (int frame = 0; frame < AFTER_TAB_FRAMES && ActiveScene() == scene; ++frame) {
                const std::optional<FingerCue> finger = ShownFinger();
                if (frame >= AFTER_CUE_FRAMES && !(before && finger && (finger->m_from - before->m_from).SqrMagnitude() < 1.0f))
                    break;
                co_yield engine::NextFrame;
            }
            continue;
        }
        if (++idle > LESSON_PATIENCE_FRAMES) {
            Fail("in the lesson " + now + " there is nothing to do: no story, finger or highlighted control, and none of the screen's own "
                 "buttons; " + OnScreen());
            co_return;
        }
        if (idle < SETTLE_FRAMES) {
            co_yield engine::NextFrame;
            continue;
        }
        if (scene == "SinglePlayerCampaign") {
            if (engine::SceneObject* flag = CurrentCupButton()) {
                const engine::Vector2 point = *ScreenPoint(*flag);
                m_lastTap = "the open cup's flag";
                Say("on \"SinglePlayerCampaign\" tap the open cup's flag " + flag->GetTransform()->Parent()->GetSceneObject()->Name() + " at " +
                    PointText(point));
                co_yield TapPoint(point);
                idle = 0;
                for (int frame = 0; frame < 300 && ActiveScene() == scene; ++frame)
                    co_yield engine::NextFrame;
            }
            co_yield engine::NextFrame;
            continue;
        }
        // Energy bought, the offer is closed; the pack is bought once.
        std::vector<std::string> buttons = CampaignButtons(scene);
        if (scene == "EnergyUpsellPopup" && energyBought)
            buttons = Buttons("LayoutClose");
        for (const std::string& name : buttons)
            if (!FindButtons(name).empty()) {
                energyBought = energyBought || scene == "EnergyUpsellPopup";
                if (name == "CollectButton") {
                    // One message collected a tap: the player waits for the page to answer.
                    const std::size_t gifts = FindButtons(name).size();
                    const auto held = [] {
                        return ShownText("Gold/Value").value_or("?") + " gold and " + ShownText("Cash/Value").value_or("?") + " cash";
                    };
                    const std::string before = held();
                    co_yield Tap(scene, Buttons(name));
                    // The page refills from the next messages: the collected row moves on, or a count rises.
                    for (int frame = 0; frame < 120 && !Done() && FindButtons(name).size() >= gifts && held() == before; ++frame)
                        co_yield engine::NextFrame;
                    for (int frame = 0; frame < AFTER_CUE_FRAMES; ++frame)
                        co_yield engine::NextFrame;
                    Say("on \"OfficeMenu\" the HUD went from " + before + " to " + held());
                    Shot("collected");
                    idle = 0;
                    break;
                }
                co_yield Tap(scene, Buttons(name));
                idle = 0;
                for (int frame = 0; frame < 300 && ActiveScene() == scene && !Loaded("CupCompletePopup"); ++frame)
                    co_yield engine::NextFrame;
                break;
            }
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    Say("after " + std::to_string(matches) + " campaign matches the multiplayer lesson was followed to \"" + LessonName() + "\" on \"" +
        ActiveScene() + "\"");
    if (FlowStep() != FLOW_DONE_STEP) {
        Fail("the multiplayer lesson left the new-user flow at \"" + LessonName() + "\"");
        co_return;
    }
    co_yield FirstRivalMatch();
    if (!Done())
        co_yield HubsByTabs();
}

engine::Routine PlayerPath::FirstRivalMatch()
{
    // The multiplayer button opens the screen the season's state calls for.
    std::string screen;
    for (int frame = 0; frame < 1800 && !Done() && screen.empty(); ++frame) {
        for (const std::string& name : MultiplayerScreens())
            if (Loaded(name))
                screen = name;
        co_yield engine::NextFrame;
    }
    if (Done())
        co_return;
    if (screen.empty()) {
        Fail("the multiplayer button led to no multiplayer screen (on \"" + ActiveScene() + "\"); on screen: " + Tappables());
        co_return;
    }
    Reached(screen);
    Shot(screen);
    co_yield ReadStories();
    if (!Done() && screen == "MultiplayerModeSelect") {
        co_yield Tap(screen, Buttons("RivalsButton"));
        co_yield Reach("MultiplayerRivalMenu");
    }
    if (!Done() && screen == "MultiplayerNoTournament") {
        co_yield TapUntil("MultiplayerRivalMenu", Buttons("RivalListButton", "RivalsButton"), 60 * 30);
    }
    if (Done())
        co_return;
    // The rivals the server chose: a team name on each row.
    std::string rival;
    for (int frame = 0; frame < 1800 && !Done() && rival.empty(); ++frame) {
        rival = ShownText("Rival1/TeamName").value_or("");
        co_yield engine::NextFrame;
    }
    Shot("rivals");
    if (rival.empty()) {
        Fail("on \"MultiplayerRivalMenu\" the first rival shows no team name; on screen: " + Tappables());
        co_return;
    }
    // A rival whose match costs more energy than the player holds is passed over for the next
    // row; when none is affordable, the first is played with energy bought for gold.
    for (int row = 1; row <= 5 && !Done(); ++row) {
        const std::string name = "Rival" + std::to_string(row > 4 ? 1 : row);
        rival = ShownText(name + "/TeamName").value_or("");
        Say("on \"MultiplayerRivalMenu\" the rival " + name + " is '" + rival + "'");
        co_yield Tap("MultiplayerRivalMenu", Buttons(name + "/PlayButton"));
        co_yield Reach("ConfirmMatchMenu");
        for (int frame = 0; frame < 120 && !Done() && FindButtons("ConfirmGold").empty(); ++frame)
            co_yield engine::NextFrame;
        if (Done() || !FindButtons("ConfirmGold").empty())
            break;
        if (row > 4) {
            co_yield Tap("ConfirmMatchMenu", Buttons("GetEnergyGold"));
            co_yield Reach("EnergyUpsellPopup");
            co_yield Tap("EnergyUpsellPopup", Buttons("Option2"));
            for (int frame = 0; frame < 300 && !Done() && FindButtons("ConfirmGold").empty(); ++frame)
                co_yield engine::NextFrame;
            if (Loaded("EnergyUpsellPopup"))
                co_yield Tap("EnergyUpsellPopup", Buttons("LayoutClose"));
            break;
        }
        Say("on \"ConfirmMatchMenu\" the match costs more energy than the player holds");
        co_yield Tap("ConfirmMatchMenu", Buttons("BackButton"));
        co_yield Reach("MultiplayerRivalMenu");
        for (int frame = 0; frame < 60 && !Done(); ++frame)
            co_yield engine::NextFrame;
    }
    co_yield Tap("ConfirmMatchMenu", Buttons("ConfirmGold"));
    co_yield Reach("MatchPrototype");
    if (Done())
        co_return;
    co_yield PlayMatch("ResultMenu");
    if (Done())
        co_return;
    const std::string played = ShownText("OpponentTeamName").value_or("");
    if (Lower(played) != Lower(rival)) {
        Fail("on \"ResultMenu\" the opponent reads '" + played + "', not the rival '" + rival + "' chosen");
        co_return;
    }
    Shot("rival-results");
    Say("on \"ResultMenu\" the results of the first multiplayer match against '" + played + "': " + ShownText("PlayerScore").value_or("?") +
        "-" + ShownText("OpponentScore").value_or("?"));
    // The results are read to their end; they lead back to the multiplayer screens.
    bool tipShown = false;
    for (int frame = 0; frame < 60 * 60 && !Done() && Loaded("ResultMenu"); ++frame) {
        bool tapped = false;
        // A story (the coach's tip after a loss) is read to its Continue before anything else.
        const bool story = Loaded("StoryPopup");
        if (story && !tipShown && !FindButtons("StoryPopup/ContinueButton").empty()) {
            tipShown = true;
            Say("on \"StoryPopup\" the coach says '" + ShownText("SpeechText").value_or("") + "'");
            Shot("results-story");
        }
        for (const char* name : {"StoryPopup/ContinueButton", "ContinueButton", "Continue", "CloseButton"})
            if (!tapped && (!story || std::string(name) == "StoryPopup/ContinueButton") && !FindButtons(name).empty()) {
                co_yield Tap(ActiveScene(), Buttons(name), "");
                tapped = true;
            }
        co_yield engine::NextFrame;
    }
    if (!Done() && Loaded("ResultMenu"))
        Fail("the multiplayer match's results never let the player go; on screen: " + Tappables());
    if (Done())
        co_return;
    Say("the results led to \"" + ActiveScene() + "\"");
    // The standings after the match are left by their Back.
    if (Loaded("LeaderboardMenu")) {
        Shot("standings");
        co_yield Tap("LeaderboardMenu", Buttons("BackButton"));
        for (int frame = 0; frame < 600 && !Done() && Loaded("LeaderboardMenu"); ++frame)
            co_yield engine::NextFrame;
        if (!Done() && Loaded("LeaderboardMenu"))
            Fail("on \"LeaderboardMenu\" the tap on Back did not leave the standings");
        else if (!Done())
            Say("the standings' Back led to \"" + ActiveScene() + "\"");
    }
}

engine::Routine PlayerPath::HubsByTabs()
{
    static constexpr Step TABS[] = {{"", "BottomMenuTray/Play", "PlayMenu"},
                                    {"PlayMenu", "BottomMenuTray/Team", "TeamMenu"},
                                    {"TeamMenu", "BottomMenuTray/Draft", "DraftMenu"},
                                    {"DraftMenu", "BottomMenuTray/Office", "OfficeMenu"},
                                    {"OfficeMenu", "BottomMenuTray/Play", "PlayMenu"}};
    for (const Step& step : TABS) {
        if (Done())
            co_return;
        co_yield ReadStories();
        const std::string from = *step.m_screen ? std::string(step.m_screen) : ActiveScene();
        co_yield Tap(from, Buttons(step.m_button));
        co_yield Reach(step.m_next);
        for (int frame = 0; frame < SETTLE_FRAMES && !Done(); ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        Shot(std::string("hub-") + step.m_next);
        if (ShownFinger() || HighlightedControl() || !TabsShown()) {
            Fail("on \"" + std::string(step.m_next) + "\" after the multiplayer lesson " +
                 (TabsShown() ? std::string("a lesson still shows its finger or highlight") : std::string("the tabs are not shown")));
            co_return;
        }
    }
    if (FlowStep() != FLOW_DONE_STEP)
        Fail("after the multiplayer lesson the new-user flow stands at \"" + LessonName() + "\"");
    else
        Say("the multiplayer lesson is finished and each hub takes its tab");
}

engine::Routine PlayerPath::WriteSave()
{
    co_yield Reach("MainMenu", 7200);
    if (Done())
        co_return;
    UserState* user = PlayerStateServices::FindLiveUserState();
    SaveManager* save = FindSingleton<SaveManager>();
    if (!user || !save) {
        Fail("no live user state to save on \"MainMenu\"");
        co_return;
    }
    if (m_walk == "vip-save") {
        // Points as a few purchases give them.
        user->SetIAPPoints(std::max(user->GetNumVIPPoints(), VIP_SAVE_POINTS));
        save->SaveUserData();
        Say("the save holds " + std::to_string(user->GetNumVIPPoints()) + " VIP points");
        m_outcome = Outcome::Passed;
        co_return;
    }
    // Online, a returning player answered the consent the game asked on their first start.
    if (SignedIn()) {
        for (int frame = 0; frame < 600 && !Loaded(CONSENT_POPUP); ++frame)
            co_yield engine::NextFrame;
        if (Loaded(CONSENT_POPUP))
            co_yield AnswerConsent();
        if (Done())
            co_return;
    }
    // What a returning player's device holds: the new-user flow behind them, kept by the game's own save.
    user->SetNUFPathProgress(0, static_cast<std::int32_t>(NUFSinglePlayerPathContext::SinglePlayerProgress::NumSinglePlayerProgressSteps));
    // The team was named on the customise screen.
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetPlayersTeamName(TEAM_NAME);
    // Gold from an earlier visit to the store, enough for a pro pack.
    user->SetPremiumCurrency(std::max(user->GetPremiumCurrency(), RETURNING_GOLD));
    save->SaveUserData();
    Say("a returning player's save was written");
    m_outcome = Outcome::Passed;
}

engine::Routine PlayerPath::Named()
{
    if (m_walk == "returning-save" || m_walk == "vip-save")
        co_yield WriteSave();
    else {
        co_yield Reach("MainMenu", 7200);
        // The string tables come in behind the main menu; a player reads its texts first.
        for (int frame = 0; frame < 3000 && !m_stringsIn; ++frame)
            co_yield engine::NextFrame;
        if (Done())
            co_return;
        if (m_walk == "store")
            co_yield Store();
        else if (m_walk == "draft")
            co_yield Draft();
        else if (m_walk == "sell")
            co_yield Sell();
        else if (m_walk == "multiplayer")
            co_yield Multiplayer();
        else if (m_walk == "multiplayer-lesson")
            co_yield MultiplayerLesson();
        else if (OnlineTwoPlayerPath::Has(m_walk)) {
            std::string failure;
            co_yield OnlineTwoPlayerPath::Walk(m_walk, &failure);
            if (!failure.empty())
                Fail(failure);
        }
        else if (m_walk == "campaign" || m_walk == "campaign-later")
            co_yield CampaignMatch();
        else
            co_yield InboxTeamSettings();
    }
    if (!Done()) {
        m_outcome = Outcome::Passed;
        Say("the " + m_walk + " walk was walked");
    }
}

engine::Routine PlayerPath::Drag(std::string screen, engine::SceneObject* from, engine::SceneObject* to)
{
    const engine::Vector2 start = *ScreenPoint(*from);
    const engine::Vector2 end = *ScreenPoint(*to);
    m_lastTap = from->Name() + " dragged onto " + to->Name();
    Say("on \"" + screen + "\" drag '" + LabelOf(*from) + "' onto '" + LabelOf(*to) + "'");
    // A finger's drag: a few frames of movement, not a jump.
    constexpr int STEPS = 12;
    std::vector<engine::Vector2> points;
    for (int step = 0; step <= STEPS; ++step)
        points.push_back(start + (end - start) * (static_cast<float>(step) / STEPS));
    co_yield Gesture(std::move(points));
}

engine::Routine PlayerPath::OpenLineUp()
{
    co_yield Reach("TeamMenu");
    if (Done())
        co_return;
    co_yield Tap("TeamMenu", Buttons("TeamSelectButton"));
    co_yield Reach("TeamSelect");
}

engine::Routine PlayerPath::LineupSwap()
{
    co_yield OpenLineUp();
    for (int frame = 0; frame < 120 && !Done() && !(LineupCard("Slot1") && LineupCard("Slot2")); ++frame)
        co_yield engine::NextFrame;
    engine::SceneObject* first = LineupCard("Slot1");
    engine::SceneObject* second = LineupCard("Slot2");
    if (Done() || !first || !second) {
        Fail("on \"TeamSelect\" the line-up cards in Slot1 and Slot2 cannot be reached; not tappable: " + Untappables());
        co_return;
    }
    const std::string firstLabel = LabelOf(*first);
    const std::string secondLabel = LabelOf(*second);
    co_yield Drag("TeamSelect", first, second);
    for (int frame = 0; frame < 120; ++frame) {
        first = LineupCard("Slot1");
        if (first && LabelOf(*first) == secondLabel)
            break;
        co_yield engine::NextFrame;
    }
    if (!first || LabelOf(*first) != secondLabel) {
        Fail("on \"TeamSelect\" dragging '" + firstLabel + "' onto '" + secondLabel + "' did not swap them; Slot1 shows '" +
             (first ? LabelOf(*first) : std::string("nothing")) + "'");
        co_return;
    }
    Say("the line-up's first two cards swapped: Slot1 shows '" + secondLabel + "'");
}

engine::Routine PlayerPath::FullScreenCard()
{
    co_yield OpenLineUp();
    engine::SceneObject* card = nullptr;
    for (int frame = 0; frame < 120 && !Done() && !(card = LineupCard("Slot1")); ++frame)
        co_yield engine::NextFrame;
    if (Done() || !card) {
        Fail("on \"TeamSelect\" the line-up card in Slot1 cannot be reached; not tappable: " + Untappables());
        co_return;
    }
    // The line-up card shows the athlete's last name; the full-screen card their full name.
    const std::string name = LabelOf(*card);
    std::optional<std::string> lastName = ShownText("Slot1/" + card->Name() + "/names/last_name");
    m_lastTap = card->Name();
    Say("on \"TeamSelect\" tap the line-up card '" + name + "'");
    const engine::Vector2 point = *ScreenPoint(*card);
    co_yield TapPoint(point);
    co_yield Reach("CardFullScreen");
    if (Done())
        co_return;
    std::optional<std::string> shown;
    for (int frame = 0; frame < 300 && !shown; ++frame) {
        if (auto text = ShownText("CardInfo/Card_Lrg(Clone)/texts/name"); text && !text->empty())
            shown = text;
        co_yield engine::NextFrame;
    }
    if (!shown || !lastName || shown->find(*lastName) == std::string::npos) {
        Fail("on \"CardFullScreen\" the card tapped on the line-up ('" + lastName.value_or("no name") + "') is not shown; it reads '" +
             shown.value_or("nothing") + "'");
        co_return;
    }
    Say("on \"CardFullScreen\" the card reads '" + *shown + "'");
    if (LineupCard("Slot1")) {
        Fail("on \"CardFullScreen\" the line-up editor behind it can still be tapped");
        co_return;
    }
    co_yield Tap("CardFullScreen", Buttons("ExitButton"));
    for (int frame = 0; frame < 600 && Loaded("CardFullScreen"); ++frame)
        co_yield engine::NextFrame;
    for (int frame = 0; frame < 120 && !LineupCard("Slot1"); ++frame)
        co_yield engine::NextFrame;
    if (Loaded("CardFullScreen") || !LineupCard("Slot1"))
        Fail("closing the full-screen card did not lead back to the line-up editor's cards");
    else
        Say("back on \"TeamSelect\" with its line-up shown");
}

void PlayerPath::Shot(const std::string& name)
{
    if (m_shotDir.empty())
        return;
    const std::string path = m_shotDir + "/" + (m_shots < 10 ? "0" : "") + std::to_string(m_shots) + "-" + FileName(name) + ".png";
    ++m_shots;
    WalkSteps::Picture(path);
}

engine::SceneObject* PlayerPath::Highlighted() { return HighlightedControl(); }

std::optional<std::pair<engine::Vector2, engine::SceneObject*>> PlayerPath::FingerTap()
{
    const std::optional<FingerCue> finger = ShownFinger();
    if (!finger || finger->Drag())
        return std::nullopt;
    // A fingertip covers a few pixels: a tip on a button's edge still presses it.
    for (const engine::Vector2 nudge : {engine::Vector2{0.0f, 0.0f}, engine::Vector2{6.0f, 0.0f}, engine::Vector2{-6.0f, 0.0f},
                                        engine::Vector2{0.0f, 6.0f}, engine::Vector2{0.0f, -6.0f}, engine::Vector2{12.0f, 0.0f},
                                        engine::Vector2{-12.0f, 0.0f}})
        if (engine::SceneObject* target = TapTarget(finger->m_from + nudge))
            return std::make_pair(finger->m_from + nudge, target);
    return std::nullopt;
}

engine::Routine PlayerPath::FollowCue(bool* acted)
{
    *acted = false;
    const std::string where = "the lesson " + LessonName() + " on \"" + ActiveScene() + "\"";
    // A story is read and closed with its Continue.
    for (const char* name : {"StoryPopup/ContinueButton", "Continue"}) {
        const std::vector<engine::SceneObject*> found = FindButtons(name);
        if (found.empty())
            continue;
        const engine::Vector2 point = *ScreenPoint(*found.front());
        m_lastTap = found.front()->Name();
        Say("in " + where + " tap " + m_lastTap + " '" + LabelOf(*found.front()) + "' at " + PointText(point));
        *acted = true;
        co_yield TapPoint(point);
        co_return;
    }
    if (const std::optional<FingerCue> finger = ShownFinger()) {
        *acted = true;
        if (finger->Drag()) {
            m_lastTap = "the finger's drag";
            Say("in " + where + " drag as the finger shows, " + PointText(finger->m_from) + " to " + PointText(finger->m_to));
            // A drag a card follows: picked up, carried over a few frames, let go on the target.
            std::vector<engine::Vector2> points;
            constexpr int STEPS = 16;
            for (int step = 0; step <= STEPS; ++step)
                points.push_back(finger->m_from + (finger->m_to - finger->m_from) * (static_cast<float>(step) / STEPS));
            co_yield Gesture(std::move(points));
            co_return;
        }
        const std::optional<std::pair<engine::Vector2, engine::SceneObject*>> tap = FingerTap();
        if (!tap) {
            // Nothing to press where the finger taps: a player would wait, then give up.
            *acted = false;
            co_return;
        }
        const engine::Vector2 at = tap->first;
        engine::SceneObject* target = tap->second;
        m_lastTap = target->Name();
        Say("in " + where + " tap where the finger points, " + m_lastTap + " '" + LabelOf(*target) + "' at " + PointText(at));
        co_yield TapPoint(at);
        co_return;
    }
    if (engine::SceneObject* lifted = HighlightedControl()) {
        const engine::Vector2 point = *ScreenPoint(*lifted);
        m_lastTap = lifted->Name();
        Say("in " + where + " tap the highlighted " + m_lastTap + " '" + LabelOf(*lifted) + "' at " + PointText(point));
        *acted = true;
        co_yield TapPoint(point);
    }
}

engine::Routine PlayerPath::FollowFlow()
{
    std::string lesson;
    std::string hubChecked;
    int idle = 0;
    int settled = 0;
    while (!Done() && FlowStep() < FLOW_FREE_STEP) {
        if (Loaded("MatchPrototype")) {
            Say("the lesson " + LessonName() + " plays a match");
            Shot(LessonName() + "-match");
            co_yield PlayMatch("ResultMenu", true);
            idle = 0;
            continue;
        }
        const std::string scene = ActiveScene();
        const std::string now = LessonName() + " on \"" + scene + "\"";
        if (now != lesson) {
            Say("the lesson " + now);
            lesson = now;
            idle = 0;
            settled = 0;
            Shot(now);
        }
        // A hub screen, once it has settled with no popup over it, shows the tabs.
        if (std::find(HubScreens().begin(), HubScreens().end(), scene) != HubScreens().end() && !PopupOpen()) {
            if (++settled > 90 && hubChecked != now) {
                if (!TabsShown()) {
                    Fail("in the lesson " + now + " the screen shows no tabs");
                    co_return;
                }
                hubChecked = now;
            }
        } else {
            settled = 0;
        }
        // The card reveal opens with a swipe across the pack, and its Continue shows each card.
        if (scene == "CardRevealTest") {
            const CardRevealUi* reveal = engine::Object::FindObjectOfType<CardRevealUi>();
            if (reveal && reveal->IntroDone() && !reveal->SwipeDone()) {
                co_yield OpenPack();
                idle = 0;
                continue;
            }
            if (!FindButtons("ExitDraftButton").empty()) {
                co_yield Tap("CardRevealTest", Buttons("ExitDraftButton"));
                for (int frame = 0; frame < AFTER_CUE_FRAMES; ++frame)
                    co_yield engine::NextFrame;
                idle = 0;
                continue;
            }
        }
        bool acted = false;
        co_yield FollowCue(&acted);
        if (acted) {
            idle = 0;
            for (int frame = 0; frame < AFTER_CUE_FRAMES && ActiveScene() == scene; ++frame)
                co_yield engine::NextFrame;
            continue;
        }
        if (std::getenv("DWK_PATH_TRACE") && idle % 300 == 0) {
            const UITransitionManager* transitions = FindSingleton<UITransitionManager>();
            std::string popups;
            if (transitions)
                for (const auto& popup : transitions->PopUpStack())
                    popups += popup.Name() + " ";
            std::string fingers;
            for (const NUFFinger* finger : engine::Object::FindObjectsOfType<NUFFinger>(true))
                fingers += std::string(" finger ") + (finger->IsActiveAndEnabled() ? "on" : "off") + " state " +
                           std::to_string(static_cast<int>(finger->GetState())) + (PlayerPath::FingerDrawn(*finger) ? " drawn" : " not drawn");
            Say("waiting in the lesson " + now + "; popups: " + popups + "; tabs " + (TabsShown() ? "shown" : "not shown") + ";" +
                (fingers.empty() ? std::string(" no finger") : fingers));
        }
        if (++idle > LESSON_PATIENCE_FRAMES) {
            Fail("the lesson " + now + " waits with neither the finger nor a highlighted control on screen; " + OnScreen());
            co_return;
        }
        co_yield engine::NextFrame;
    }
    if (!Done()) {
        Shot("flow-free");
        Say("the new-user flow's lessons were followed to \"" + LessonName() + "\"; the flow lets the player go");
    }
}

engine::Routine PlayerPath::ReadStories()
{
    // A story comes in over the screen after a moment: give it one, then read each to its end.
    for (int read = 0; read < 20 && !Done(); ++read) {
        int frame = 0;
        for (; frame < 90 && FindButtons("StoryPopup/ContinueButton").empty(); ++frame)
            co_yield engine::NextFrame;
        if (frame == 90)
            break;
        co_yield Tap(ActiveScene(), Buttons("StoryPopup/ContinueButton"));
    }
}

engine::Routine PlayerPath::AfterFlow()
{
    // Free now, the player goes by the tabs: a campaign match from the play tab first. Stories the
    // screens still show on the way are read and closed.
    // The feed lesson ends on the full-screen card of the card it levelled up.
    co_yield ReadStories();
    if (!Done() && Loaded("CardFullScreen")) {
        co_yield Tap("CardFullScreen", Buttons("ExitButton"));
        for (int frame = 0; frame < 600 && Loaded("CardFullScreen"); ++frame)
            co_yield engine::NextFrame;
        if (!Done() && Loaded("CardFullScreen"))
            Fail("on \"CardFullScreen\" the Back button did not close the card");
    }
    if (!Done())
        co_yield ReadStories();
    const std::string from = ActiveScene();
    if (!Done())
        co_yield Tap(from, Buttons("BottomMenuTray/Play"));
    if (!Done())
        co_yield Reach("PlayMenu");
    for (const Step& step : PLAY_MENU_TO_MATCH) {
        if (!Done())
            co_yield ReadStories();
        if (!Done())
            co_yield Tap(step.m_screen, Buttons(step.m_button));
        if (!Done())
            co_yield Reach(step.m_next);
    }
    if (!Done())
        co_yield PlayMatch("ResultMenu");
    // The results lead back to the map, where the tabs are.
    if (!Done())
        co_yield TapUntil("SinglePlayerCampaign", Buttons("StoryPopup/ContinueButton", "ContinueButton", "Continue", "CloseButton"),
                          60 * 60 * 2);
    for (int frame = 0; frame < 120 && !Done(); ++frame)
        co_yield engine::NextFrame;
    if (!Done() && !TabsShown()) {
        Fail("after the campaign match the map shows no tabs");
        co_return;
    }
    // The draft menu, the store over it, then the team hub and its feed and evolve screens.
    static constexpr Step SCREENS[] = {{"SinglePlayerCampaign", "BottomMenuTray/Draft", "DraftMenu"},
                                       {"DraftMenu", "StoreButton", "StorePopupVip"},
                                       {"StorePopupVip", "CloseButton", "DraftMenu"},
                                       {"DraftMenu", "BottomMenuTray/Team", "TeamMenu"},
                                       {"TeamMenu", "FeedButton", "FeedMenu"},
                                       {"FeedMenu", "BottomMenuTray/Team", "TeamMenu"},
                                       {"TeamMenu", "EvolveButton", "EvolveMenu"},
                                       {"EvolveMenu", "BottomMenuTray/Team", "TeamMenu"}};
    for (const Step& step : SCREENS) {
        if (Done())
            co_return;
        if (std::string(step.m_screen) == "StorePopupVip") {
            // Closing the store leaves the screen under it in place.
            co_yield Tap(step.m_screen, Buttons(step.m_button));
            for (int frame = 0; frame < 600 && Loaded(step.m_screen); ++frame)
                co_yield engine::NextFrame;
            if (!Done() && Loaded(step.m_screen))
                Fail("on \"StorePopupVip\" the tap on " + std::string(step.m_button) + " did not close the store");
            continue;
        }
        co_yield ReadStories();
        if (!Done())
            co_yield Tap(step.m_screen, Buttons(step.m_button));
        if (!Done())
            co_yield Reach(step.m_next);
        Shot(std::string("free-") + step.m_next);
    }
}

engine::Routine PlayerPath::Walk()
{
    if (!m_walk.empty()) {
        co_yield Named();
        co_return;
    }
    // A new player's path; the other walks start from a returning player's save.
    m_shotDir = WalkSteps::ShotFolder();
    co_yield FirstStart();
    if (m_untilScene.empty() && !Done()) {
        co_yield FollowFlow();
        if (!Done())
            co_yield AfterFlow();
        if (!Done()) {
            m_outcome = Outcome::Passed;
            Say("the new-user flow was walked to its end");
        }
        co_return;
    }
    if (!Done()) {
        m_outcome = m_untilScene.empty() ? Outcome::Passed : Outcome::Failed;
        if (m_outcome == Outcome::Failed)
            m_failure = "the path never reached \"" + m_untilScene + "\"";
        Say(m_outcome == Outcome::Passed ? "the whole path was walked" : "FAILED: " + m_failure);
    }
}
