/*
 * Sets up a small app shell for UI tests: empty scenes under the screens' names, and one object
 * that carries the transition manager, the animation managers, the event system and the player
 * state. The constructor leaves the shell ready on a first screen, after which tests move with
 * GoTo and advance time with Frames. The card services are shared by the whole process, so what
 * InstallVIPPerks puts there is taken out again by the destructor.
 */
#include "app/testing/ShellTestScene.h"

#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/navigation/InputDisabler.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

const char* const SCENES[] = {"OfficeMenu", "MainMenu", "TeamMenu", "DraftMenu", "PlayMenu", "Title",
                              "SelectTour", "SelectPlayer", "MatchPrototype", "LeaderboardMenu",
                              "SinglePlayerCampaign", "EnergyUpsellPopup", "StorePopupVip", "SettingsPopup",
                              "TournamentEndPopup"};

}  // namespace

ShellTestScene::ShellTestScene()
{
    engine::Time::SetFixedDeltaTime(1000.0f);
    for (const char* name : SCENES)
        engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
    // The first screen is loaded and given a frame before the shell is created, so this scene
    // change cannot take the shell's objects with it.
    engine::SceneManager::LoadScene("LeaderboardMenu");
    Frames(1);
    m_shell = engine::SceneObject::Create("AppManager");
    m_manager = m_shell->AddComponent<UITransitionManager>();
    m_shell->AddComponent<UIAnimationManager>();
    m_shell->AddComponent<UIAnimSequenceManager>();
    m_events = m_shell->AddComponent<engine::ui::EventSystem>();
    m_user = m_shell->AddComponent<UserState>();
    m_record->NUFPathProgress[0] = 10;
    m_user->SetUserStateSave(m_record);
    m_services.m_userState = m_user;
    (void)m_manager->History();
    // Latch this test's dispatcher.
    (void)InputDisabler::CurrentEventSystem();
}

ShellTestScene::~ShellTestScene()
{
    // The shared services must not keep a pointer to a member of a destroyed scene. The comparison
    // leaves them alone when this scene installed nothing or another table has since taken its
    // place.
    if (CardModelServices::Current().m_vipPerksDataResource == &m_vipPerks)
        CardModelServices::Reset();
}

void ShellTestScene::InstallVIPPerks()
{
    engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME),
                               CardModelFixture::VIP_PERKS_TEXT);
    // Frees the table first so that the method can be called again in the same test.
    m_vipPerks.FreeAllocated();
    // On failure the assert leaves this method, so a table that did not load is not installed.
    ASSERT_TRUE(m_vipPerks.Allocate());
    // Works on a copy of the current services and replaces one pointer, which keeps the others as
    // they were.
    CardModelServices services = CardModelServices::Current();
    services.m_vipPerksDataResource = &m_vipPerks;
    CardModelServices::Install(std::move(services));
}

void ShellTestScene::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        m_engine.Step(FRAME);
}

void ShellTestScene::GoTo(const std::string& screen)
{
    m_manager->ChangeToScreen(screen, false, false);
    Frames(3);
    // A failed assert returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_EQ(m_manager->CurrentScreenName(), screen);
}

UIAnimationComp* ShellTestScene::AnimatedObject(const std::string& name, const std::string& clipName, float length)
{
    engine::SceneObject* node = engine::ui::CreateUIObject(name);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(node->GetTransform());
    auto* comp = node->AddComponent<UIAnimationComp>();
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = clipName;
    clip->m_animContainer = EVDSContainer{false, 0.0f, length};
    auto target = std::make_unique<UIAnimationTarget>();
    target->Target = rect;
    target->TargetTransfrom = rect;
    auto graph = std::make_unique<EVDSGraph>();
    graph->Property = AnimationProperty::PositionX;
    // The last point sits at the clip's end: with a length of 2 the points start with 0 and 2,
    // matching the container's 0 to 2.
    graph->Points = {{0, 0, 10, 10}, {length, 10, 10, 10}};
    // Built from the inside out, because each move leaves the local pointer empty: the graph goes
    // into the target, the target into the clip and the clip into the component.
    target->Graphs->push_back(std::move(graph));
    clip->m_AnimationTargets.push_back(std::move(target));
    comp->AddAnimation(std::move(clip));
    return comp;
}
