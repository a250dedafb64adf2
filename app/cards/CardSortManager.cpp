/*
 * Treats a picked sort and a picked direction differently until the confirm: SelectButton only
 * remembers the button, while SelectDirection flips the team manager's direction at once.
 * ConfirmSortSelection then writes the sort to the team manager and the screen's own field, puts
 * the choice into the profile, re-sorts the grid, goes back and saves. Singletons that are not
 * found are skipped.
 */
#include "app/cards/CardSortManager.h"

#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardSortScreens.h"
#include "app/cards/ItemDragHandler.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "gamedata/teams/TeamManager.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

UIAnimationComp* SheenOf(const engine::Ref<engine::SceneObject>& button)
{
    // The sheen sits on the look itself or above it, so the search goes up through the parents.
    return ItemDragHandler::FindInParents<UIAnimationComp>(button.Get());
}

void ScaleArrow(engine::ui::Image* arrow, float x)
{
    if (arrow)
        arrow->GetSceneObject()->GetTransform()->SetLocalScale({x, 1.2f, 1.0f});
}

}  // namespace

void CardSortManager::Start()
{
    m_gridLayout = engine::Object::FindObjectOfType<GridLayoutPages>();
    const TeamManager* teams = FindSingleton<TeamManager>();
    SelectButton(teams ? static_cast<int>(teams->CurrentSort()) : 0);
    ScaleArrow(m_SortingDirectionImage.Get(), teams && teams->CurrentDirection() != 0 ? -1.2f : 1.2f);
}

void CardSortManager::PlayButtonSound() const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(AudioConstants::SFX_MENU_BUTTON_PRESS);
}

void CardSortManager::SelectButton(int ID)
{
    m_selectedButtonId = ID;
    ChangeBtns(ID);
    if (ID >= 0 && ID < static_cast<int>(m_OnButtons.size()))
        if (UIAnimationComp* sheen = SheenOf(m_OnButtons[static_cast<std::size_t>(ID)]))
            sheen->PlayAnimByName(SHEEN_CLIP);
    // Start makes the opening choice while the flag is still false, so that one is silent; from
    // then on each selection makes the press sound.
    if (playsoud)
        PlayButtonSound();
    playsoud = true;
}

void CardSortManager::ChangeBtns(int selectedid)
{
    for (int i = 0; i < static_cast<int>(m_OnButtons.size()); ++i) {
        const engine::Ref<engine::SceneObject>& button = m_OnButtons[static_cast<std::size_t>(i)];
        if (i != selectedid)
            if (UIAnimationComp* sheen = SheenOf(button))
                sheen->StopAnim(SHEEN_CLIP);
        if (engine::SceneObject* look = button.Get())
            look->SetActive(i == selectedid);
    }
}

void CardSortManager::SelectDirection()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (teams)
        teams->ToggleSortDirection();
    // Mirrors the arrow by its sign alone. Start gave it the sign of the direction, so two presses
    // take 1.2 to -1.2 and back.
    if (engine::ui::Image* arrow = m_SortingDirectionImage.Get())
        ScaleArrow(arrow, -arrow->GetSceneObject()->GetTransform()->LocalScale().x);
    const CardSortScreen* screen = FindCardSortScreen();
    if (screen && teams)
        teams->*screen->m_direction = teams->CurrentDirection();
    // A filled key also marks the direction as touched: the confirm stores the direction only
    // then, even if two flips cancelled out.
    m_directionToSet = std::string(screen ? screen->m_directionKey : OTHER_SCREEN_DIRECTION_KEY);
    PlayButtonSound();
}

void CardSortManager::ConfirmSortSelection()
{
    PlayButtonSound();
    TeamManager* teams = FindSingleton<TeamManager>();
    // An id outside the sort kinds is not cast; the current sort stays and is what gets stored
    // below.
    if (teams && m_selectedButtonId >= 0 && m_selectedButtonId < static_cast<int>(CardSort::NumCardSorts))
        teams->CurrentSort(static_cast<CardSort>(m_selectedButtonId));
    const CardSortScreen* screen = FindCardSortScreen();
    if (screen && teams)
        teams->*screen->m_sort = teams->CurrentSort();
    m_sortToSet = std::string(screen ? screen->m_sortKey : OTHER_SCREEN_SORT_KEY);

    CloudSaveManager* saves = FindSingleton<CloudSaveManager>();
    CloudSaveManager::Profile* profile = saves ? saves->LocalProfile() : nullptr;
    if (profile && teams) {
        if (!m_directionToSet.empty())
            profile->Set(m_directionToSet, static_cast<std::int32_t>(teams->CurrentDirection()));
        profile->Set(m_sortToSet, static_cast<std::int32_t>(teams->CurrentSort()));
    }
    // Raised after the team manager and the profile hold the new choice, so listeners on either
    // side of the re-sort can read it there.
    BeforeSortChanged.Raise();
    if (GridLayoutPages* grid = m_gridLayout.Get())
        grid->SetSort();
    OnSortChanged.Raise();
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->BackPressed();
    if (saves)
        saves->SaveLocalProfile();
}
