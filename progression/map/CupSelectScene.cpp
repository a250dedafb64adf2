/*
 * Builds the campaign map scene in code and checks that the content it depends on is there. The
 * layout asset drives the build: its zones give the artwork, separators and icons, and its
 * locators give the number of cups, with one normal and one elite flag for each. The builder fills
 * the lists of CupSelectUIManager in zone and cup order, because the manager finds its parts by
 * index, and leaves placing the flags, separators and icons to it. CheckContent goes through the
 * same flag builder, so it tests the clips against the parts that the scene really makes.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "progression/map/CampaignMapLayout.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "progression/map/CupSelectUIManager.h"
#include "match/MapSceneParts.h"
#include "progression/map/MapScrolling.h"
#include "model/MapState.h"
#include "progression/map/UICupFlag.h"
#include "progression/map/UIMap.h"

namespace {

using engine::SceneObject;
using MapSceneParts::Part;
using MapSceneParts::PartWith;
using MapSceneParts::RefTo;

// A clip file's name is appended to this prefix, as in "UIAnim/SinglePlayerCampaign/Star".
constexpr const char* CLIP_FOLDER = "UIAnim/SinglePlayerCampaign/";
// The flag's clips target its parts, so they are kept apart from the clip files of bare nodes.
constexpr const char* FLAG_CLIPS = "CampaignMap/flag_clips";

// The node's clips come from its built-in clip file; a missing file leaves it without any (the
// content check names it).
UIAnimationComp* Animated(SceneObject& node, const std::string& asset)
{
    // The component is added before the file is looked up, so callers get a valid pointer even
    // when there are no clips to load.
    auto* clips = node.AddComponent<UIAnimationComp>();
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*clips, text->Text(), asset);
    return clips;
}

// Makes the path's missing objects below `root`; the last one is returned.
SceneObject* Path(SceneObject& root, const std::string& path)
{
    SceneObject* at = &root;
    // A missing slash makes find return npos, which min cuts down to the path's length, so the
    // last part is handled like the others. For "flag/crests", 11 characters long, the parts are 0
    // to 4 and 5 to 11; start then becomes 12 and the loop ends.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        // Looking for the part first lets paths with a common beginning share its objects:
        // "flag/cup_info" is made once for the icons and the number labels below it.
        engine::Transform* found = at->GetTransform()->Find(part);
        at = found ? found->GetSceneObject() : Part(*at, part);
        start = end + 1;
    }
    return at;
}

// An existing text on the node is reused, so asking twice for the same path does not add a second
// component.
engine::ui::Text* Label(SceneObject& root, const std::string& path)
{
    SceneObject* node = Path(root, path);
    auto* text = node->GetComponent<engine::ui::Text>();
    return text ? text : node->AddComponent<engine::ui::Text>();
}

// One cup flag: the pose parts, four stars, the button that opens the cup's match list, the
// number labels and the prize parts.
UICupFlag* BuildFlag(SceneObject& parent, int cup, bool elite)
{
    // The cup's index goes into the name only; the number the player sees is set later by the
    // manager.
    SceneObject* widget = Part(parent, "Flag" + std::to_string(cup));
    widget->AddComponent<engine::ui::CanvasGroup>();
    for (const char* path : {"flag/cup_info/match_icon_lock", "flag/cup_info/match_icon_complete", "flag/map_banner_locked",
                             "flag/map_banner_current", "flag/map_banner_unlocked", "flag/map_banner_final",
                             "flag/map_bannercrest_final", "flag/map_bannercrest_silver", "flag/crests", "flag/card_starburst",
                             "flag/map_locked_zone"})
        Path(*widget, path)->AddComponent<engine::ui::Image>();
    engine::ui::Text* outline = Label(*widget, "flag/cup_info/num_cup_outline");
    engine::ui::Text* number = Label(*widget, "flag/cup_info/num_cup");
    // The clips find their targets among the parts made above.
    Animated(*widget, FLAG_CLIPS);
    auto* flag = widget->AddComponent<UICupFlag>();
    // Path returns the object already made in the list above, here and for the locked zone, so no
    // second one appears.
    flag->MapBannerCurrent = RefTo(dynamic_cast<engine::ui::RectTransform*>(Path(*widget, "flag/map_banner_current")->GetTransform()));
    flag->m_mapLockedZone = RefTo(Path(*widget, "flag/map_locked_zone"));
    flag->m_numCupOutline = RefTo(outline);
    flag->m_numCup = RefTo(number);
    // The flag keeps its stars in four separate fields, and this array of pointers lets one loop
    // fill them by index.
    UICupFlag::UIStar* stars[] = {&flag->m_star0, &flag->m_star1, &flag->m_star2, &flag->m_star3};
    for (int i = 0; i < 4; ++i) {
        SceneObject* star = Path(*widget, "stars/star_" + std::to_string(i));
        Animated(*star, std::string(CLIP_FOLDER) + "Star");
        stars[i]->Star = RefTo(star);
        stars[i]->StarEmpty = RefTo(Part(*star, "empty"));
        stars[i]->StarProgress = RefTo(Part(*star, "progress"));
        // An elite star has three finished looks, bronze at index 0, silver at 1 and gold at 2. A
        // normal star has a single one at index 0.
        static const std::vector<const char*> ELITE_MEDALS = {"bronze", "silver", "gold"};
        static const std::vector<const char*> NORMAL_MEDALS = {"complete"};
        for (const char* medal : elite ? ELITE_MEDALS : NORMAL_MEDALS)
            stars[i]->StarComplete.emplace_back(Part(*star, medal));
    }
    SceneObject* button = Part(*widget, "button");
    button->AddComponent<engine::ui::Image>();
    auto* clickable = button->AddComponent<engine::ui::Button>();
    flag->m_button = RefTo(clickable);
    // The flag's own click handler runs before the screen change, so that what it records is in
    // place when the list opens. The Ref covers a flag destroyed in the meantime.
    clickable->OnClick().AddListener([live = engine::Ref<UICupFlag>(flag)] {
        UICupFlag* target = live.Get();
        if (!target)
            return;
        target->GASinglePlayerCupOnClick();
        // The mode is read at the moment of the click and not captured, so normal and elite flags
        // can share the same listener code.
        if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
            navigation->ChangeToScreen(CupSelectUIManager::EliteModeStatic ? CupMatchSelectMenuElite::SCENE_NAME : CupMatchSelectMenu::SCENE_NAME,
                                       false, false);
    });
    const MapSceneParts::PrizeParts prize = MapSceneParts::BuildPrizeParts(
        *widget, {"card_bronze", "card_silver", "card_gold", "cash_card_bronze", "cash_card_silver", "cash_card_gold", "evo_card_bronze",
                  "evo_card_silver", "evo_card_gold"});
    flag->m_rewardRegular = prize.m_regular;
    flag->m_coinTxtPrizeValue = prize.m_coins;
    flag->m_rewardFinal = prize.m_final;
    flag->m_rewardCards = prize.m_cards;
    flag->m_draftTokens = prize.m_tokens;
    // The flag wants the holder's scene object here, whereas the match list keeps the holder
    // component itself.
    flag->m_cardHolder = RefTo(prize.m_holder->GetSceneObject());
    // This shared variable is also handed to the match list scenes, which links a pressed flag to
    // the list that opens.
    flag->SelectedCupId = MapSceneParts::SharedInt(MapSceneParts::SELECTED_CUP);
    return flag;
}

// The button carries no condition of its own. SetElite decides whether the mode may change, so it
// has to cope with being called while elite mode is still closed.
engine::Ref<SceneObject> ModeButton(SceneObject& parent, const char* name, CupSelectUIManager* map, bool elite)
{
    SceneObject* object = engine::ui::CreateUIObject(name, parent.GetTransform());
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<CupSelectUIManager>(map), elite] {
        if (CupSelectUIManager* target = live.Get())
            target->SetElite(elite);
    });
    return engine::Ref<SceneObject>(object);
}

// A zone artwork with its locators, placed as the layout says.
UIMap* BuildZone(int zone, const CampaignMapLayout::Zone& layout, const std::shared_ptr<engine::AnimatorController>& path)
{
    // The zone is created without a parent, in world space and outside the canvas. Hiding the
    // canvas object therefore does not hide the zones.
    SceneObject* object = SceneObject::Create("Zone" + std::to_string(zone));
    object->GetTransform()->SetPosition(layout.m_position);
    auto* model = object->AddComponent<UIMap>();
    // Child positions are given in world space, as the zone's position plus the local offset: a
    // locator at y 3 in a zone at y 10 stands at y 13.
    const auto locator = [&](const std::string& name, const engine::Vector3& local) {
        SceneObject* child = SceneObject::Create(name, object->GetTransform());
        child->GetTransform()->SetPosition(layout.m_position + local);
        return engine::Ref<engine::Transform>(child->GetTransform());
    };
    // The order must stay that of the layout, because the LocatorIndex of a match record is used
    // as an index into this list.
    for (std::size_t k = 0; k < layout.m_locators.size(); ++k)
        model->m_locators.push_back(locator("Locator" + std::to_string(k), layout.m_locators[k]));
    model->BlockEnd = locator("BlockEnd", layout.m_blockEnd);
    model->IconLocator = locator("IconLocator", layout.m_iconLocator);
    SceneObject* darkenator = SceneObject::Create("Darkenator", object->GetTransform());
    darkenator->SetActive(false);
    model->Darkenator = RefTo(darkenator);
    // The animator is added even if no controller was loaded, so the model has one to refer to in
    // either case.
    auto* animator = object->AddComponent<engine::Animator>();
    if (path)
        animator->SetRuntimeAnimatorController(path);
    model->Animator = RefTo(animator);
    return model;
}

void BuildCampaignMap(engine::Scene)
{
    // If the layout does not load, the zone and cup counts stay 0. The scene still opens with its
    // camera and mode buttons, but without zones, icons or flags.
    const std::optional<CampaignMapLayout> layout = CampaignMapLayout::Load();
    const auto path = engine::Resources::Load<engine::AnimatorController>(std::string(CampaignMapLayout::PATH_CONTROLLER));

    SceneObject* cameraObject = SceneObject::Create("MainCamera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The map is viewed without perspective. The size of the view is left to the manager, which
    // works it out from the screen's proportions.
    camera->SetOrthographic(true);
    auto* scroll = cameraObject->AddComponent<MapScrolling>();
    scroll->m_camera = RefTo(camera);
    if (layout) {
        scroll->yMin = layout->m_yMin;
        scroll->yMax = layout->m_yMax;
    }

    SceneObject* root = engine::ui::CreateUIObject(std::string(CupSelectUIManager::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    auto* map = root->AddComponent<CupSelectUIManager>();
    map->m_mainCamera = RefTo(camera);
    map->m_mapScroll = RefTo(scroll);
    map->m_canvasGroup = RefTo(group);

    const int zones = layout ? static_cast<int>(layout->m_zones.size()) : 0;
    int cups = 0;
    for (int z = 0; z < zones; ++z) {
        map->m_normalZoneModels.emplace_back(BuildZone(z, layout->m_zones[static_cast<std::size_t>(z)], path));
        // Each locator stands for one cup, so three zones with four locators each lead to twelve
        // flags in either mode.
        cups += static_cast<int>(layout->m_zones[static_cast<std::size_t>(z)].m_locators.size());
    }
    SceneObject* separators = Part(*root, "Separators");
    // Separators stand between neighbouring zones, so three zones get two of them. They start
    // inactive, and the manager switches the normal ones on when it places them.
    for (int z = 0; z + 1 < zones; ++z) {
        SceneObject* normal = Part(*separators, "Separator" + std::to_string(z));
        normal->SetActive(false);
        map->m_normalSeparators.emplace_back(Animated(*normal, std::string(CLIP_FOLDER) + "Separator"));
        SceneObject* elite = Part(*separators, "EliteSeparator" + std::to_string(z));
        elite->SetActive(false);
        map->m_eliteSeparators.emplace_back(Animated(*elite, std::string(CLIP_FOLDER) + "EliteSeparator"));
        // The elite separators before zones 2 and 3 name the VIP level that opens them.
        if (z == 1 || z == 2) {
            SceneObject* label = Part(*elite, "label");
            label->AddComponent<engine::ui::Text>();
            (z == 1 ? map->zone2separatorTxt : map->zone3separatorTxt) = RefTo(label->AddComponent<LocaliseText>());
        }
    }
    SceneObject* icons = Part(*root, "ZoneIcons");
    // Unlike the separators there is one icon per zone, the last zone included, in both modes.
    for (int z = 0; z < zones; ++z) {
        map->m_normalIcons.emplace_back(PartWith<engine::ui::Image>(*icons, "ZoneIcon" + std::to_string(z))->GetSceneObject());
        map->m_eliteIcons.emplace_back(PartWith<engine::ui::Image>(*icons, "EliteZoneIcon" + std::to_string(z))->GetSceneObject());
    }
    // The two modes have a parent each, so that switching modes comes down to activating one
    // parent and deactivating the other.
    SceneObject* normalFlags = Part(*root, "NormalFlags");
    SceneObject* eliteFlags = Part(*root, "EliteFlags");
    map->m_normalFlagsParent = RefTo(normalFlags);
    map->m_eliteFlagsParent = RefTo(eliteFlags);
    for (int cup = 0; cup < cups; ++cup) {
        // A flag's place in these lists is its cup id, and the manager looks it up that way. The
        // loop must therefore add the flags in order without leaving one out.
        map->m_normalFlagsObject.emplace_back(BuildFlag(*normalFlags, cup, false));
        map->m_eliteFlagsObject.emplace_back(BuildFlag(*eliteFlags, cup, true));
    }
    map->m_normalModeButton = ModeButton(*root, "NormalModeButton", map, false);
    map->m_eliteModeButton = ModeButton(*root, "EliteModeButton", map, true);
    // The locked button explains why: pressing it runs the same checks.
    map->m_eliteLockedButton = ModeButton(*root, "EliteLockedButton", map, true);
    // The new-user flow's script of the map.
    SceneScripts::Attach(CupSelectUIManager::SCENE_NAME, *root, *map);
}

}  // namespace

void CupSelectUIManager::Register()
{
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildCampaignMap);
    // The cup match lists the flags open.
    CupMatchSelectMenu::Register();
    CupMatchSelectMenuElite::Register();
}

// The problems come back as readable lines, and an empty list means that none of the checks that
// add to it found something. The checks go on after a failure, so one run can report several
// problems.
std::vector<std::string> CupSelectUIManager::CheckContent(const SinglePlayerMatchesDataResource& matches)
{
    std::vector<std::string> problems;
    const std::optional<CampaignMapLayout> layout = CampaignMapLayout::Load();
    if (!layout)
        problems.push_back("the campaign map layout \"" + std::string(CampaignMapLayout::ASSET_NAME) + "\" does not load");
    else
        for (std::string& problem : CampaignMapLayout::Check(*layout, matches))
            problems.push_back(std::move(problem));

    const auto path = engine::Resources::Load<engine::AnimatorController>(std::string(CampaignMapLayout::PATH_CONTROLLER));
    // Whole cups are counted by integer division: 48 matches at four per cup make 12.
    const int cups = matches.GetNumSinglePlayerMatches() / MapState::MATCHES_PER_CUP;
    // Without a layout this is 0, so no unlock states are asked for and the missing layout is
    // reported instead.
    const int zones = layout ? static_cast<int>(layout->m_zones.size()) : 0;
    std::vector<std::string> states{"resetSource"};
    // Path states count from 1 and are asked for up to one past the number of cups: for 12 cups,
    // "cup_01Source1" to "cup_13Source1". The format must stay the same as in PathState, which
    // builds the names at run time.
    for (int k = 1; k <= cups + 1; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "cup_%02dSource1", k);
        states.emplace_back(name);
    }
    // Unlock states count from 0 and are padded to three digits, so the first zone's is
    // "map_000_unlock".
    for (int z = 0; z < zones; ++z) {
        char name[32];
        std::snprintf(name, sizeof name, "map_%03d_unlock", z);
        states.emplace_back(name);
    }
    // States are looked up in layer 0, the layer in which the manager plays them. A controller
    // without layers is reported once per expected state.
    if (!path)
        problems.push_back("the zone path animator \"" + std::string(CampaignMapLayout::PATH_CONTROLLER) + "\" does not load");
    else
        for (const std::string& state : states)
            if (path->Layers().empty() || !path->Layers()[0].FindState(state))
                problems.push_back("the zone path animator has no state \"" + state + "\"");

    // The clips on a flag as the scene builds it, so that every clip target is found.
    SceneObject* probe = engine::ui::CreateUIObject("CampaignMapClipCheck");
    // Normal and elite flags are built with different star parts, so both kinds are tried.
    for (const bool elite : {false, true}) {
        UICupFlag* flag = BuildFlag(*probe, 0, elite);
        const UIAnimationComp* clips = flag->GetSceneObject()->GetComponent<UIAnimationComp>();
        for (const std::string& clip : FlagState::ClipNames())
            if (!clips->GetAnimation(clip))
                problems.push_back("the flag clips have no \"" + clip + "\"");
        // Looking at the first star is enough, since the four stars load the same clip file.
        const UIAnimationComp* star = flag->Stars()[0]->Star->GetComponent<UIAnimationComp>();
        if (!star->GetAnimation("cup_flag_star_complete"))
            problems.push_back("the star clips have no \"cup_flag_star_complete\"");
    }
    // The test flags are removed at once, so they are gone before the caller carries on with the
    // scene.
    engine::Object::DestroyImmediate(probe);
    UIAnimClipLoader::HasClips(std::string(CLIP_FOLDER) + "Separator", {"map_separator_unlock_anim"}, "campaign map");
    UIAnimClipLoader::HasClips(std::string(CLIP_FOLDER) + "EliteSeparator", {"map_separator_unlock_elite_anim"}, "campaign map");
    return problems;
}
