/*
 * Sorts the athletes and inventory items of a picker grid through three-way comparers, where a
 * negative result puts the first child in front. The shared base finds out the kind of both
 * children and passes the pair on to one of three steps: two athletes, an athlete with an item, or
 * two items. Each ordering supplies the athlete step and replaces the others only where its rule
 * differs. The direction is read from the comparer at every comparison, so it must not change
 * during a sort. The newest-first order also needs BeginSort before its first comparison, because
 * that fills its table.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/cards/LazyChild.h"
#include "core/game/DWKConstants.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

/// The nine orderings of a card picker grid, over one screen's record classes: `Athlete` has
/// `m_cardInstance`, `Inventory` has `CardId`, `VariableXpIndex` and `ItemData`, and `Xp` is the
/// inventory kind of XP cards. Athletes come before items unless a rule says otherwise; the
/// name order runs from Z to A without the descending flag, as the screens have always shown it.
/// `VariableXpValue` gives the player's value at an index (0 outside the list).
template <class Athlete, class Inventory, class Xp, int (*VariableXpValue)(int)>
struct CardPickerComparers
{
    using Comparer = LazyChildrenComparers::LazyChildComparer;

    // Gives null when the child is of another kind, and the base's dispatch relies on that.
    static const Athlete* AsAthlete(const LazyChild& child) { return dynamic_cast<const Athlete*>(&child); }
    static const Inventory* AsItem(const LazyChild& child) { return dynamic_cast<const Inventory*>(&child); }
    static bool IsXp(const Inventory& item) { return dynamic_cast<const Xp*>(&item) != nullptr; }
    // Both the class and the id have to match, so an item of another class with this id is not
    // treated as variable.
    static bool IsVariableXp(const Inventory& item) { return IsXp(item) && item.CardId == DWKConstants::VARIABLE_XP_CARD_INV_ID; }
    // The value is looked up at each comparison and not kept on the item. An index outside the
    // list sorts as 0.
    static int ValueOf(const Inventory& item) { return VariableXpValue(item.VariableXpIndex); }
    // Turns two keys into -1, 0 or 1. The subtraction is done in long long so that the difference
    // of two ints far apart cannot overflow. For 50 and 200 it gives 50 - 200 = -150 and so -1,
    // and with descending set 150 and so 1.
    static int Directed(long long x, long long y, bool descending)
    {
        const long long difference = descending ? y - x : x - y;
        return difference < 0 ? -1 : difference > 0 ? 1 : 0;
    }
    // One reader for whichever int column the caller names. An item without table data counts as
    // 0, so it sorts with the lowest prices and values instead of failing.
    static int ItemField(const Inventory& item, int InventoryItemsDataResource::InventoryItem::*field)
    {
        return item.ItemData ? item.ItemData->*field : 0;
    }

    /// Both items, with the rank rule and the given direction.
    static int RankOfItems(const Inventory& x, const Inventory& y, bool descending)
    {
        // The player's values decide only when both items are variable-XP cards; any other pair
        // gets 0.
        if (IsVariableXp(x) && IsVariableXp(y))
            return Directed(ValueOf(x), ValueOf(y), descending);
        return 0;
    }

    /// The shape every ordering has: athletes with `athletes`, a pair of one athlete and one item
    /// athlete first, two items by rank ascending; the orderings that differ override.
    class Base : public Comparer
    {
    public:
        int Compare(const LazyChild& x, const LazyChild& y) const override
        {
            const Athlete* ax = AsAthlete(x);
            const Athlete* ay = AsAthlete(y);
            // An athlete's card is dereferenced without a test, so it must be set before the item
            // takes part in a sort.
            if (ax && ay)
                return Athletes(*ax->m_cardInstance, *ay->m_cardInstance);
            const Inventory* ix = AsItem(x);
            const Inventory* iy = AsItem(y);
            if (ax && iy)
                return Mixed(*ax, *iy);
            // Mixed expects the athlete first, so the pair is swapped and the sign turned back. If
            // Mixed says -1 for the athlete, the item as first argument gets 1, and both call
            // orders agree.
            if (ix && ay)
                return -Mixed(*ay, *ix);
            if (ix && iy)
                return Items(*ix, *iy);
            // A child that is neither kind ties with everything.
            return 0;
        }

    protected:
        virtual int Athletes(const CardInstance& x, const CardInstance& y) const = 0;
        /// The order of (athlete, item).
        virtual int Mixed(const Athlete&, const Inventory&) const { return -1; }
        // The direction is fixed to ascending, so an ordering that keeps this version lists
        // variable-XP values from small to large even when its athletes run downwards.
        virtual int Items(const Inventory& x, const Inventory& y) const { return RankOfItems(x, y, false); }
    };

    // Athletes with equal attack tie, as no further key is compared.
    class ByAttack final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            return Directed(x.GetStat(CardStat::StatAttack), y.GetStat(CardStat::StatAttack), this->Descending);
        }
    };
    class ByDefense final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            return Directed(x.GetStat(CardStat::StatDefense), y.GetStat(CardStat::StatDefense), this->Descending);
        }
    };
    // Athletes are compared by level, then maximum level, then evolution level, and the first key
    // that differs decides. Two cards at level 10 with maximum levels 30 and 40 are thus settled
    // by the second key. All three keys follow the direction.
    class ByLevel final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            if (const int c = Directed(x.GetLevel(), y.GetLevel(), this->Descending))
                return c;
            if (const int c = Directed(x.GetCardData().GetMaxLevel(), y.GetCardData().GetMaxLevel(), this->Descending))
                return c;
            return Directed(x.GetCardData().m_evo_level, y.GetCardData().m_evo_level, this->Descending);
        }
        int Items(const Inventory& x, const Inventory& y) const override
        {
            const bool xpX = IsXp(x);
            const bool xpY = IsXp(y);
            // XP cards stand before the other items in both directions, since the flag is not
            // consulted here.
            if (xpX != xpY)
                return xpX ? -1 : 1;
            // Neither item is an XP card at this point, so neither can be a variable one and the
            // pair ties.
            if (!xpX)
                return RankOfItems(x, y, false);
            if (IsVariableXp(x) && IsVariableXp(y))
                return Directed(ValueOf(x), ValueOf(y), this->Descending);
            // Reached when at most one of the two is variable. The table's XP value is then used
            // for both, and the player's own value plays no part.
            return Directed(ItemField(x, &InventoryItemsDataResource::InventoryItem::XpValue),
                            ItemField(y, &InventoryItemsDataResource::InventoryItem::XpValue), this->Descending);
        }
    };
    class ByName final : public Base
    {
        // Upper-cases the last name byte by byte so that case does not affect the order. The
        // parameter is unsigned char because toupper is undefined for negative char values.
        static std::string Key(const CardInstance& card)
        {
            std::string key = card.GetCardData().m_lastName;
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return key;
        }
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            const int c = Key(x).compare(Key(y));
            const int sign = c < 0 ? -1 : c > 0 ? 1 : 0;
            // The sign is turned when the flag is off. Adams against Zane compares as -1 and is
            // returned as 1, which puts Zane first. Equal names stay at 0 either way.
            return this->Descending ? sign : -sign;
        }
    };
    /// Later in the collection's list is newer. The places are read into a table once per sort,
    /// since a search per comparison makes the sort quadratic in the collection.
    class ByNewest final : public Base
    {
    public:
        using Places = std::unordered_map<const CardInstance*, int>;
        /// Each owned card's place in the collection's list.
        using ReadPlaces = Places (*)();
        // The reader may be null; the table then stays empty and all athletes tie.
        explicit ByNewest(ReadPlaces read) : m_read(read) {}
        // Replaces the whole table, so cards added or removed since the last sort are taken into
        // account. Without this call lookups run on the table of the sort before, or on an empty
        // one.
        void BeginSort() override { m_places = m_read ? m_read() : Places{}; }

    private:
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            return Directed(Place(x), Place(y), this->Descending);
        }
        /// The list's end for a card that is not in it.
        int Place(const CardInstance& card) const
        {
            const auto at = m_places.find(&card);
            // With three cards at places 0, 1 and 2, an unknown card gets 3. It therefore comes
            // last in ascending order and first in descending order, and two unknown cards tie.
            return at == m_places.end() ? static_cast<int>(m_places.size()) : at->second;
        }
        ReadPlaces m_read;
        // Keyed by the card's address, so a copy of an owned card counts as unknown.
        Places m_places;
    };
    class ByPosition final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            const CardData& dx = x.GetCardData();
            const CardData& dy = y.GetCardData();
            if (const int c = Directed(static_cast<int>(dx.position), static_cast<int>(dy.position), this->Descending))
                return c;
            if (const int c = Directed(static_cast<int>(dx.subPosition), static_cast<int>(dy.subPosition), this->Descending))
                return c;
            // The id breaks ties upwards in both directions, so turning the flag reverses the
            // positions but not the cards within one position.
            return Directed(x.GetID(), y.GetID(), false);
        }
    };
    class ByPrice final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            if (const int c = Directed(x.GetSellValue(), y.GetSellValue(), this->Descending))
                return c;
            return Directed(x.GetID(), y.GetID(), false);
        }
        // Price decides across kinds. An athlete at 100 and an item at 134 give -1 ascending and 1
        // descending; at equal prices the athlete leads in both.
        int Mixed(const Athlete& athlete, const Inventory& item) const override
        {
            if (const int c = Directed(athlete.m_cardInstance->GetSellValue(),
                                       ItemField(item, &InventoryItemsDataResource::InventoryItem::SellValue), this->Descending))
                return c;
            return -1;
        }
        int Items(const Inventory& x, const Inventory& y) const override
        {
            if (const int c = Directed(ItemField(x, &InventoryItemsDataResource::InventoryItem::SellValue),
                                       ItemField(y, &InventoryItemsDataResource::InventoryItem::SellValue), this->Descending))
                return c;
            // Units of the same item share an id and tie here.
            return Directed(x.CardId, y.CardId, false);
        }
    };
    class ByRank final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            if (const int c = Directed(x.GetCardData().m_evo_level, y.GetCardData().m_evo_level, this->Descending))
                return c;
            return Directed(x.GetID(), y.GetID(), false);
        }
        int Mixed(const Athlete& athlete, const Inventory& item) const override
        {
            // The evolution level is used as an index, so it is held within the table: a negative
            // level reads the first entry and one that is too high reads the last.
            const int evo = std::clamp(athlete.m_cardInstance->GetCardData().m_evo_level, 0,
                                       static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()) - 1);
            const int rarity = DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(evo)];
            if (const int c = Directed(rarity, ItemField(item, &InventoryItemsDataResource::InventoryItem::Rarity), this->Descending))
                return c;
            return -1;
        }
        // Unlike the base version this one follows the direction, so variable-XP values turn round
        // together with the athletes.
        int Items(const Inventory& x, const Inventory& y) const override { return RankOfItems(x, y, this->Descending); }
    };
    class ByValue final : public Base
    {
        int Athletes(const CardInstance& x, const CardInstance& y) const override
        {
            if (const int c = Directed(x.GetCardData().GetTeamValue(), y.GetCardData().GetTeamValue(), this->Descending))
                return c;
            return Directed(x.GetID(), y.GetID(), false);
        }
        // Fixed to descending: 200 stands before 50 whatever the flag says.
        int Items(const Inventory& x, const Inventory& y) const override { return RankOfItems(x, y, true); }
    };
};
