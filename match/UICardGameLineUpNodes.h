#pragma once

#include <cstddef>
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

/// The window's and its pause window's line-up views that are present, in order: asked for every
/// frame, so kept off the heap.
class UICardGameLineUpViews
{
public:
    using View = const UICardGameLineUpNodes*;
    UICardGameLineUpViews(View window, View pause)
    {
        for (View view : {window, pause})
            if (view)
                m_views[m_count++] = view;
    }
    const View* begin() const { return m_views; }
    const View* end() const { return m_views + m_count; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    View m_views[2] = {};
    std::size_t m_count = 0;
};
