#pragma once

/// The orders a card grid can be sorted in; a direction is 0 or 1.
enum class CardSort : int
{
    SortAttack = 0,
    SortDefense = 1,
    SortLevel = 2,
    SortName = 3,
    SortNewest = 4,
    SortPrice = 5,
    SortRank = 6,
    SortValue = 7,
    SortPosition = 8,
    NumCardSorts = 9,
};

/// What the full-screen card view is showing its card for.
enum class FULLSCREEN_MODE : int
{
    FULLSCREEN_NONE = -1,
    FULLSCREEN_DISPLAY = 0,
    FULLSCREEN_FEED = 1,
    FULLSCREEN_EVOLVE = 2,
    FULLSCREEN_MERGE = 3,
};
