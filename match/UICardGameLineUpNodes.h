#pragma once

#include <initializer_list>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The elements that the card-game window and its pause window both show for the two line-ups
/// and the quarter: index i of every list is line-up slot i. Any may be absent.
struct UICardGameLineUpNodes
{
    template <class T>
    using List = std::vector<engine::Ref<T>>;

    /// The views among these that are present, in order.
    static std::vector<const UICardGameLineUpNodes*> Present(std::initializer_list<const UICardGameLineUpNodes*> views)
    {
        std::vector<const UICardGameLineUpNodes*> present;
        for (const UICardGameLineUpNodes* view : views)
            if (view)
                present.push_back(view);
        return present;
    }

    List<UIAnimationComp> PlayerCardHolderAnimations;
    List<UICard> PlayerCardNodes;
    List<engine::ui::Text> PlayerAthleteNames;
    List<engine::ui::Text> PlayerAthleteScores;
    List<engine::ui::Image> PlayerLockRadials;
    List<UIAnimationComp> OpponentCardHolderAnimations;
    List<UICard> OpponentCardNodes;
    List<engine::ui::Text> OpponentAthleteNames;
    List<engine::ui::Text> OpponentAthleteScores;
    List<engine::ui::Image> OpponentLockRadials;
    engine::Ref<engine::ui::Text> QuarterNum;
    engine::Ref<engine::ui::Image> TimeRoundel;
    engine::Ref<engine::ui::Image> TimeRoundelRed;
};
