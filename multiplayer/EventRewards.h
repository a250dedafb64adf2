#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables/EventRewardTier.h"
#include "store/SaveRecord.h"

/// The prize tiers of the current event and of the previous one, as the backend announced them.
/// The event reward manager fills it; it owns its lists and the tiers in them.
///
/// Read and ReadOld reset first, then read each member on its own: a member, a tier or a tier
/// value that is missing or unreadable is logged and left at its default, and reading goes on.
class EventRewards : public SaveRecord
{
public:
    static constexpr const char* MIN_RANK_KEY = "min_rank";
    static constexpr const char* MAX_RANK_KEY = "max_rank";
    static constexpr const char* CARDS_KEY = "cards";
    static constexpr const char* PREMIUM_CURRENCY_KEY = "premium_currency";
    static constexpr const char* FRIEND_POINTS_KEY = "friend_points";
    static constexpr const char* INVENTORY_ITEMS_KEY = "inventory_items";
    static constexpr const char* DRAFT_TOKENS_KEY = "draft_tokens";
    static constexpr const char* PARTITION_KEY = "partition";

    std::string PrintState() override;
    /// {"rewards": text, "prev_rewards": text}, each the JSON array of the tiers' texts.
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form: the two lists are arrays of tier objects.
    void ReadOld(std::string_view text) override;
    /// Empties both saved lists; the partitioned views are left as they are.
    void Reset() override;
    /// The event reward manager reports every change it makes.
    bool ReportsChanges() const override { return true; }

    /// The five numbers, then "cards", "inventory_items" and "draft_tokens", each the text of an
    /// object numbering the ids: {"card_0": id, "card_1": id, ...}.
    static std::string SaveEventTier(const EventRewardTier& tier);
    /// A tier from SaveEventTier's text. The ids are looked up by number below the object's
    /// member count, so at a gap in the numbering the missing id is logged and left out.
    /// Throws SaveRecordValueError when the text is no JSON object.
    static EventRewardTier ReadEventTier(std::string_view text);
    /// A tier from the earlier form, whose id lists are arrays of objects; every value of every
    /// object is an id. A list that is missing ends quietly, one holding something else ends
    /// there with a warning, and the next list is still read.
    static EventRewardTier ReadOldEventTier(std::string_view text);
    /// Debug text of a tier list.
    static std::string PrintRewards(const std::vector<EventRewardTier>& list);

    std::vector<EventRewardTier> Rewards;
    std::vector<EventRewardTier> Previous_tounament_rewards;
    /// The same tiers by league partition (index = partition); rebuilt on each announcement, not saved.
    std::vector<std::vector<EventRewardTier>> Partitioned_rewards;
    std::vector<std::vector<EventRewardTier>> Partitioned_previous_tounament_rewards;
};
