#pragma once

#include <string>
#include <vector>

#include "app/cards/GridLayoutPages.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

/// The sort popup over a card screen's grid: nine sort buttons, a direction button and a confirm
/// button. A confirm stores the choice for the screen underneath in the team manager and the
/// player profile, re-sorts the grid in place and closes the popup.
class CardSortManager : public engine::Behaviour
{
public:
    static constexpr const char* SHEEN_CLIP = "anglebtn_sheen";

    /// Raised on confirm before the grid is re-sorted, and after.
    static inline engine::Event<> BeforeSortChanged;
    static inline engine::Event<> OnSortChanged;

    void SelectButton(int ID);
    void ChangeBtns(int selectedid);
    void SelectDirection();
    void ConfirmSortSelection();

    int SelectedButtonId() const { return m_selectedButtonId; }

    /// The selected look of each sort button, by sort kind.
    std::vector<engine::Ref<engine::SceneObject>> m_OnButtons;
    std::vector<engine::Ref<engine::SceneObject>> m_OffButtons;
    engine::Ref<engine::ui::Image> m_SortingDirectionImage;
    engine::Ref<GridLayoutPages> m_gridLayout;

protected:
    void Start() override;

private:
    void PlayButtonSound() const;

    int m_selectedButtonId = 0;
    std::string m_sortToSet;
    std::string m_directionToSet;
    bool playsoud = false;
};
