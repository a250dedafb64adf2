#pragma once

/// A card's rarity, fixed by its evolution level.
enum class CardRarities : int
{
    RarityBronze = 0,
    RaritySilver = 1,
    RarityGold = 2,
    RarityPlatinum = 3,
    RarityDiamond = 4,
    RarityLegend = 5,
    NumCardRarities = 6,
};
