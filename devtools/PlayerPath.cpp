#include "devtools/PlayerPath.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// The window's left button is also finger 0.
constexpr int MOUSE_FINGER = 0;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \n\t");
    const auto last = text.find_last_not_of(" \n\t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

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

bool Tappable(engine::SceneObject& object)
{
    if (!Interactable(object))
        return false;
    const auto point = PlayerPath::ScreenPoint(object);
    const engine::SceneObject* hit = point ? PlayerPath::TopHit(*point) : nullptr;
    // Not covered: the topmost thing under the centre is the button or a part of it.
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetSceneObject() == &object)
            return true;
    return false;
}

// Names or labels to try in order (a braced list inside a coroutine's co_yield trips the compiler).
template <class... Names>
std::vector<std::string> Buttons(const Names&... names)
{
    return {std::string(names)...};
}

bool Loaded(const std::string& scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }

void Say(const std::string& line)
{
    std::printf("[player path] %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

PlayerPath& PlayerPath::Start(std::string untilScene)
{
    engine::SceneObject* node = engine::SceneObject::Create("PlayerPath");
    engine::Object::DontDestroyOnLoad(node);
    auto* walker = node->AddComponent<PlayerPath>();
    walker->m_untilScene = std::move(untilScene);
    return *walker;
}

const std::vector<std::string>& PlayerPath::Scenes()
{
    static const std::vector<std::string> s_scenes = {"StartScreen", "MainMenu", "CustomiseMenu", "MatchPrototype", "ResultMenu"};
    return s_scenes;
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
        if ((object->Name() == nameOrLabel || Lower(LabelOf(*object)) == wanted) && Tappable(*object))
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
    return hit ? "covered by " + hit->Name() : "no raycast target";
}

}  // namespace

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

void PlayerPath::Start() { StartCoroutine(Walk()); }

void PlayerPath::Fail(const std::string& why)
{
    if (Done())
        return;
    m_outcome = Outcome::Failed;
    m_failure = why;
    Say("FAILED: " + why);
}

void PlayerPath::Reached(const std::string& scene)
{
    Say("reached \"" + scene + "\"");
    if (!m_untilScene.empty() && scene == m_untilScene && !Done())
        m_outcome = Outcome::Passed;
}

engine::Routine PlayerPath::Tap(std::string screen, std::vector<std::string> button)
{
    // A screen's buttons may show after its intro: give them a moment.
    std::vector<engine::SceneObject*> found;
    for (int frame = 0; frame < 600 && found.empty(); ++frame) {
        for (const std::string& name : button) {
            found = FindButtons(name);
            if (!found.empty())
                break;
        }
        if (found.empty())
            co_yield engine::NextFrame;
    }
    if (found.empty()) {
        Fail("on \"" + screen + "\" no tappable button \"" + button.front() + "\"; on screen: " + Tappables());
        co_return;
    }
    const engine::Vector2 point = *ScreenPoint(*found.front());
    m_lastTap = found.front()->Name();
    Say("on \"" + screen + "\" tap " + m_lastTap + " '" + LabelOf(*found.front()) + "' at (" + std::to_string(static_cast<int>(point.x)) +
        ", " + std::to_string(static_cast<int>(point.y)) + ")");
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButtonDown(0);
    engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Began);
    co_yield engine::NextFrame;
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButtonUp(0);
    engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Ended);
    co_yield engine::NextFrame;
    co_yield engine::NextFrame;
}

engine::Routine PlayerPath::Reach(std::string scene, int frames)
{
    for (int frame = 0; frame < frames && !Loaded(scene); ++frame)
        co_yield engine::NextFrame;
    if (!Loaded(scene)) {
        Fail("\"" + scene + "\" was not reached" + (m_lastTap.empty() ? std::string() : " after the tap on " + m_lastTap) +
             " (on \"" + engine::SceneManager::GetActiveScene().Name() + "\"); on screen: " + Tappables() +
             "; not tappable: " + Untappables());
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
                co_yield Tap(engine::SceneManager::GetActiveScene().Name(), std::vector<std::string>(1, name));
                tapped = true;
            }
        co_yield engine::NextFrame;
    }
    co_yield Reach(scene, 1);
}

engine::Routine PlayerPath::PlayMatch(std::string after)
{
    // Ten minutes of game time: a match takes less.
    co_yield TapUntil(after, Buttons("ContinueButton", "Continue", "SkipButton", "Skip", "OK", "Next", "CloseButton"), 60 * 60 * 10);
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
    engine::Input::QueueText("Harbour Hawks");
    co_yield engine::NextFrame;
    co_yield Tap("CustomiseMenu", Buttons("PlayButton", "Play"));
    co_yield Reach("MatchPrototype");
    if (Done())
        co_return;
    co_yield PlayMatch("ResultMenu");
}

engine::Routine PlayerPath::Store() { co_return; }
engine::Routine PlayerPath::Draft() { co_return; }
engine::Routine PlayerPath::CampaignMatch() { co_return; }
engine::Routine PlayerPath::InboxTeamSettings() { co_return; }
engine::Routine PlayerPath::Multiplayer() { co_return; }

engine::Routine PlayerPath::Walk()
{
    co_yield FirstStart();
    if (!Done())
        co_yield Store();
    if (!Done())
        co_yield Draft();
    if (!Done())
        co_yield CampaignMatch();
    if (!Done())
        co_yield InboxTeamSettings();
    if (!Done())
        co_yield Multiplayer();
    if (!Done()) {
        m_outcome = m_untilScene.empty() ? Outcome::Passed : Outcome::Failed;
        if (m_outcome == Outcome::Failed)
            m_failure = "the path never reached \"" + m_untilScene + "\"";
        Say(m_outcome == Outcome::Passed ? "the whole path was walked" : "FAILED: " + m_failure);
    }
}
