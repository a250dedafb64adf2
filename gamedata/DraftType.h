#pragma once

/// The kinds of pack a draft opens.
enum class DraftType : int
{
    DraftTypeNone = -1,
    DraftTypeFriend = 0,
    DraftTypePremium = 1,
    DraftTypeSuper = 2,
    DraftTypeChampion = 3,
    DraftTypeFriend5 = 4,
    DraftTypeAllGold = 5,
    DraftTypeAdCampaign = 6,
    NumDrafTypes = 7,
};
