/*
 * Shows the seven daily boosts, marks the one that is running and counts down to its expiry.
 * Register names a builder for the popup's scene, which creates the day nodes and fills the
 * popup's lists in step, so that one index means the same day in all of them. Awake finds that
 * index from the boost record's current effect, and Update rewrites that day's timer. The day
 * numbers are written a moment later by a coroutine. The record is looked up again for each use.
 */
#include "multiplayer/dailycup/UIDailyBoostPopup.h"

#include <algorithm>
#include <string>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/DailyBoostManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "model/DailyBoostData.h"

namespace {

constexpr int DAYS = 7;
constexpr float FORMAT_DELAY_SECONDS = 0.01f;

// The nearest animation component at or above the object.
UIAnimationComp* AnimationAbove(engine::SceneObject& object)
{
    for (engine::Transform* at = object.GetTransform(); at; at = at->Parent())
        if (auto* animation = at->GetSceneObject()->GetComponent<UIAnimationComp>())
            return animation;
    return nullptr;
}

// Gives null for an index outside the list, so a popup without an active day can keep -1 and pass
// it here without a check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

// The order of the days: the place of an effect here is the index of its node, timer and
// description. The tournament effect, for example, is index 6, the node "Day7".
UIDailyBoostPopup::UIDailyBoostPopup()
    : m_boostSecuence{DailyBoostEffect::BOOST_EFFECT_SOCIAL,      DailyBoostEffect::BOOST_EFFECT_EVO_DRAFT,
                      DailyBoostEffect::BOOST_EFFECT_FAME,        DailyBoostEffect::BOOST_EFFECT_ENERGY_TIME,
                      DailyBoostEffect::BOOST_EFFECT_XP,          DailyBoostEffect::BOOST_EFFECT_CASH_DRAFT,
                      DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY}
{
}

// The popup's own record goes first, then the boost manager's. The result of GetDailyBoostData is
// dropped; the call only has to come before the field is read. Callers must expect null.
std::shared_ptr<::DailyBoostData> UIDailyBoostPopup::Record() const
{
    if (DailyBoostData)
        return DailyBoostData;
    if (const DailyBoostManager* boosts = FindSingleton<DailyBoostManager>()) {
        boosts->GetDailyBoostData();
        return boosts->m_dailyBoostData;
    }
    return nullptr;
}

void UIDailyBoostPopup::Awake()
{
    dayReplacerIntController = 1;
    m_activeDay = -1;
    if (const std::shared_ptr<::DailyBoostData> record = Record()) {
        const auto day = std::find(m_boostSecuence.begin(), m_boostSecuence.end(), record->CurrentEffect);
        if (day != m_boostSecuence.end())
            m_activeDay = static_cast<int>(day - m_boostSecuence.begin());
    }
    if (engine::SceneObject* node = At(BoostNodes, m_activeDay)) {
        node->SetActive(true);
        // The builder draws descriptions at half opacity; the active day's is raised to full.
        if (engine::ui::Text* description = At(m_descriptions, m_activeDay))
            description->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // The node is the "Selected" child, while the animation component sits on the day node
        // above it, so the search goes upwards.
        if (UIAnimationComp* animation = AnimationAbove(*node))
            animation->PlayAnimByName(SELECTED_CLIP);
        WriteTimeLeft();
    } else {
        // An effect may be found in the sequence and still have no node. Resetting the index keeps
        // Update from writing a timer for that day.
        m_activeDay = -1;
    }
    StartCoroutine(WaitAndFormatDayTexts());
}

void UIDailyBoostPopup::Update() { WriteTimeLeft(); }

void UIDailyBoostPopup::WriteTimeLeft()
{
    engine::ui::Text* timer = At(Timers, m_activeDay);
    // Without an active timer the record is not looked up at all, which keeps Update cheap on a
    // popup with no active day.
    const std::shared_ptr<::DailyBoostData> record = timer ? Record() : nullptr;
    if (!record || !FindSingleton<AppManager>())
        return;
    // Subtracts as unsigned 32-bit numbers, where wrapping is defined, and reads the result as
    // signed. An expiry of 1000 at time 970 gives 30, and at time 1010 gives -10.
    const auto left = static_cast<std::int32_t>(static_cast<std::uint32_t>(record->ExpiryTime) -
                                                static_cast<std::uint32_t>(PlayerStateServices::ServerTime()));
    timer->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(left, false));
}

engine::Routine UIDailyBoostPopup::WaitAndFormatDayTexts()
{
    co_yield engine::WaitForSeconds{FORMAT_DELAY_SECONDS};
    FormatDayTexts();
}

void UIDailyBoostPopup::FormatDayTexts()
{
    // The lists of inactive labels sets the number of days. An active label may be missing for an
    // index and is then skipped.
    for (std::size_t i = 0; i < TxtDaysNonActive.size(); ++i) {
        const std::string day = std::to_string(dayReplacerIntController);
        for (LocaliseText* label : {TxtDaysNonActive[i].Get(), At(TxtDaysActive, static_cast<int>(i))}) {
            if (!label)
                continue;
            // Old replacements go first, so formatting the labels again does not pile up several
            // values for "%i".
            label->ClearReplacements();
            label->AddReplacement("%i", day, false);
            label->SetText(DAY_TEMPLATE_KEY, std::nullopt);
        }
        // Counts even when a label was missing, so the number stays tied to the place in the list.
        ++dayReplacerIntController;
    }
    // Back to 1, so that another call numbers the days from the start again.
    dayReplacerIntController = 1;
}

namespace {

engine::SceneObject* Node(const std::string& name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

engine::Ref<LocaliseText> DayLabel(const std::string& name, engine::SceneObject& parent)
{
    engine::SceneObject* object = Node(name, parent);
    object->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(object->AddComponent<LocaliseText>());
}

void BuildDailyBoostPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(UIDailyBoostPopup::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<UIDailyBoostPopup>();
    const std::string clips = std::string("UIAnim/") + UIDailyBoostPopup::SCENE_NAME + "/Day";
    // Loaded once and used for all seven days. If the text is missing, the days are still built,
    // with no clips loaded into them.
    const auto clipText = engine::Resources::Load<engine::TextAsset>(clips);
    for (int day = 1; day <= DAYS; ++day) {
        engine::SceneObject* node = Node("Day" + std::to_string(day), *root);
        node->AddComponent<engine::ui::CanvasGroup>();
        auto* animation = node->AddComponent<UIAnimationComp>();
        if (clipText)
            UIAnimClipLoader::LoadInto(*animation, clipText->Text(), clips);
        engine::SceneObject* selected = Node("Selected", *node);
        // Every day starts unmarked; Awake switches on the active one.
        selected->SetActive(false);
        popup->BoostNodes.emplace_back(selected);
        popup->Timers.emplace_back(Node("Timer", *selected)->AddComponent<engine::ui::Text>());
        popup->TxtDaysNonActive.push_back(DayLabel("DayNonActive", *node));
        popup->TxtDaysActive.push_back(DayLabel("DayActive", *selected));
        auto* description = Node("Description", *node)->AddComponent<engine::ui::Text>();
        description->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
        popup->m_descriptions.emplace_back(description);
    }
    Node("CloseButton", *root)->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        // Looked up at the click, not when the popup is built, so a missing transition manager
        // only makes the button do nothing.
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(UIDailyBoostPopup::SCENE_NAME);
    });
}

}  // namespace

// Only names the builder for the scene; no popup object is created here.
void UIDailyBoostPopup::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, BuildDailyBoostPopup); }
