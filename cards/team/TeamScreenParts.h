#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CardInstance;
class GridLayoutPages;
class LocaliseText;

/// The parts the line-up editor and the tour team selection share: the chemistry label and
/// sub-position markers, the page buttons and the card-limit counter. Main thread only.
struct TeamScreenParts
{
    using Node = engine::Ref<engine::SceneObject>;
    using Markers = std::array<Node, 5>;

    static constexpr const char* CHEMISTRY_KEY = "CHEMISTRY_BONUS_TEXT";
    static constexpr const char* CARD_LIMIT_BLINK = "num_cardlimit_blink";
    static constexpr const char* CARD_LIMIT_BLINK_RESET = "num_cardlimit_blink_reset";

    enum class PageMove
    {
        First,
        Previous,
        Next,
        Last,
    };

    /// The whole part of c × 100 in single precision, followed by "%".
    static std::string ChemistryText(float chemistry);
    /// The label's "%d" becomes ChemistryText and its key "CHEMISTRY_BONUS_TEXT".
    static void ShowChemistry(LocaliseText* label, float chemistry);
    /// Every marker off, then those of the cards' sub-positions on.
    static void ShowSubPositions(const Markers& circleOn, const Markers& circleOff, const Markers& textOn,
                                 const Markers& textOff, const std::vector<std::shared_ptr<CardInstance>>& cards);

    /// The button's canvas group alpha 1 or 0.5; its interactable flag follows `enabled`.
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::Button* button);
    /// Turns the grid's page and sets the four buttons by the move's row; false (nothing done)
    /// with one page or without a grid.
    static bool MovePage(GridLayoutPages* grid, PageMove move, engine::ui::Button* first, engine::ui::Button* previous,
                         engine::ui::Button* next, engine::ui::Button* last);
    /// First and previous off; next and last off too when there is a single page.
    static void SetStartButtons(const GridLayoutPages* grid, engine::ui::Button* first, engine::ui::Button* previous,
                                engine::ui::Button* next, engine::ui::Button* last);
    /// "current / total".
    static std::string PageText(int current, int total) { return std::to_string(current) + " / " + std::to_string(total); }

    /// The owned card count against the card limit: "n/max", white, or red when max < n.
    struct CardLimit
    {
        int m_count = 0;
        int m_max = 0;
        bool Exceeded() const { return m_max < m_count; }
        std::string Text() const { return std::to_string(m_count) + "/" + std::to_string(m_max); }
    };
    static CardLimit ReadCardLimit();
    /// Writes the counter and colours the label and icon.
    static void ShowCardLimit(const CardLimit& limit, engine::ui::Text* label, engine::SceneObject* icon);
};
