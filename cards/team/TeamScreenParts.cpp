/*
 * Holds the display rules that the team screens can share: chemistry text, position markers, page
 * buttons and the card limit counter. The functions keep no state; they read what is passed in, or
 * the player's data in the case of ReadCardLimit, and write it to the given nodes. Missing labels,
 * buttons and nodes are skipped, so a screen may leave parts out. SetStartButtons suits a freshly
 * filled grid, and MovePage takes over from there.
 */
#include "cards/team/TeamScreenParts.h"

#include <cmath>

#include "app/cards/GridLayoutPages.h"
#include "app/ui/LocaliseText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardInstance.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};

void Show(const TeamScreenParts::Node& node, bool value)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(value);
}

}  // namespace

// The fraction is cut and not rounded: 0.876 becomes 87.6 and shows "87%". NaN and infinity show
// "0%".
std::string TeamScreenParts::ChemistryText(float chemistry)
{
    const float percent = chemistry * 100.0f;
    // Clamped first: a cast of an out-of-range float is undefined.
    const float bounded = std::isfinite(percent) ? std::fmax(std::fmin(percent, 1.0e9f), -1.0e9f) : 0.0f;
    return std::to_string(static_cast<int>(bounded)) + "%";
}

void TeamScreenParts::ShowChemistry(LocaliseText* label, float chemistry)
{
    if (!label)
        return;
    // Old replacements are cleared first, since the label is reused and a second call would
    // otherwise add another "%d" entry beside the first.
    label->ClearReplacements();
    label->AddReplacement("%d", ChemistryText(chemistry), false);
    label->SetKey(CHEMISTRY_KEY);
}

void TeamScreenParts::ShowSubPositions(const Markers& circleOn, const Markers& circleOff, const Markers& textOn,
                                       const Markers& textOff, const std::vector<std::shared_ptr<CardInstance>>& cards)
{
    // Everything is set to off first, so positions left over from an earlier line-up go dark. The
    // second pass then lights those in use, and two cards with the same position simply light it
    // twice.
    for (std::size_t i = 0; i < circleOn.size(); ++i) {
        Show(circleOn[i], false);
        Show(textOn[i], false);
        Show(circleOff[i], true);
        Show(textOff[i], true);
    }
    for (const auto& card : cards) {
        if (!card)
            continue;
        const int sub = static_cast<int>(card->GetCardData().GetAthleteSubPosition());
        // A sub-position outside the marker range is ignored, as it would index past the arrays.
        if (sub < 0 || sub >= static_cast<int>(circleOn.size()))
            continue;
        const auto i = static_cast<std::size_t>(sub);
        Show(circleOn[i], true);
        Show(textOn[i], true);
        Show(circleOff[i], false);
        Show(textOff[i], false);
    }
}

void TeamScreenParts::SetDeckUIButtonEnabled(bool enabled, engine::ui::Button* button)
{
    if (!button)
        return;
    // A button without a CanvasGroup is not dimmed, but it is still switched on or off.
    if (auto* group = button->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>())
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    button->SetInteractable(enabled);
}

// Moves the grid first and then sets the buttons from the page it landed on. Returns false, with
// nothing moved or changed, when there is no grid or at most one page.
bool TeamScreenParts::MovePage(GridLayoutPages* grid, PageMove move, engine::ui::Button* first, engine::ui::Button* previous,
                               engine::ui::Button* next, engine::ui::Button* last)
{
    if (!grid || grid->TotalPages() <= 1)
        return false;
    switch (move) {
        case PageMove::First: grid->OnFirstPage(); break;
        case PageMove::Previous: grid->OnPrevPage(); break;
        case PageMove::Next: grid->OnNextPage(); break;
        case PageMove::Last: grid->OnLastPage(); break;
    }
    // Pages count from 1. With three pages, Next from page 2 lands on 3, so next and last go off
    // while previous and first go on.
    const bool onFirst = grid->CurrentPage() == 1;
    const bool onLast = grid->CurrentPage() == grid->TotalPages();
    auto set = [](bool enabled, engine::ui::Button* a, engine::ui::Button* b) {
        SetDeckUIButtonEnabled(enabled, a);
        SetDeckUIButtonEnabled(enabled, b);
    };
    switch (move) {
        case PageMove::First:
            set(false, previous, first);
            set(true, next, last);
            break;
        case PageMove::Previous:
            // Away from the first page, the two backward buttons keep the state they had.
            if (onFirst)
                set(false, previous, first);
            set(true, next, last);
            break;
        case PageMove::Next:
            if (onLast)
                set(false, next, last);
            set(true, previous, first);
            break;
        case PageMove::Last:
            set(false, next, last);
            set(true, previous, first);
            break;
    }
    return true;
}

void TeamScreenParts::SetStartButtons(const GridLayoutPages* grid, engine::ui::Button* first, engine::ui::Button* previous,
                                      engine::ui::Button* next, engine::ui::Button* last)
{
    SetDeckUIButtonEnabled(false, first);
    SetDeckUIButtonEnabled(false, previous);
    // On a single page the current page equals the total, so the forward buttons go off too. With
    // more pages they are left untouched.
    if (!grid || grid->TotalPages() == grid->CurrentPage()) {
        SetDeckUIButtonEnabled(false, next);
        SetDeckUIButtonEnabled(false, last);
    }
}

TeamScreenParts::CardLimit TeamScreenParts::ReadCardLimit()
{
    CardLimit limit;
    limit.m_count = GameDataUtils::GetDeckSize();
    // Without a live user state, the maximum keeps the default that CardLimit gives it.
    if (const UserState* user = PlayerStateServices::FindLiveUserState())
        limit.m_max = user->GetMaxDeckSize();
    return limit;
}

void TeamScreenParts::ShowCardLimit(const CardLimit& limit, engine::ui::Text* label, engine::SceneObject* icon)
{
    // One colour serves both label and icon, so they cannot disagree; going back under the limit
    // restores white.
    const engine::Color colour = limit.Exceeded() ? RED : WHITE;
    if (label) {
        label->SetText(limit.Text());
        label->SetColor(colour);
    }
    if (auto* graphic = icon ? icon->GetComponent<engine::ui::Graphic>() : nullptr)
        graphic->SetColor(colour);
}
