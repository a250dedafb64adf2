#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "gamedata/tables/FriendSaleItemDataResource.h"
#include "rules/inbox/InboxLinks.h"

class FriendSaleDataResource;
class FriendStoreSave;
class StringVar;

/// The friend store's single manager: the rotating sale of items an inbox message starts (kept in
/// FriendStoreSave), the friend drafts' checks, and the popup's closed event. Found through the
/// registry; main thread only.
class FriendStore : public engine::Behaviour, public IInboxFriendStore
{
public:
    static constexpr std::string_view SCENE_NAME = "FriendStorePopup";
    static constexpr std::string_view FRIEND_POINTS_KEY = "HOW_TO_EARN_FRIEND_POINTS";
    /// A sale chosen by the day of its expiry rotates over at most this many sales.
    static constexpr int MAX_ROTATING_SALES = 60;
    static constexpr std::int64_t SECONDS_PER_DAY = 86'400;
    /// Challenge events of the friend drafts.
    static constexpr int OPEN_X_VARIETY_PACKS = 28;
    static constexpr int COLLECT_FREE_VARIETY_PACK_X_TIMES = 14;

    /// Raised when the popup closes while sales are enabled; the flash sale waits on it.
    static inline engine::Event<> m_onFriendStoreClosed;
    static void OnFriendStoreClosedInvoke() { m_onFriendStoreClosed.Raise(); }

    /// A new sale has started; the open popup refills.
    engine::Event<> OnUpdateUI;

    // IInboxFriendStore: a message starts its sale once; a negative id picks the sale by the day.
    void NewSaleStart(const std::string& inGuid, std::int32_t inExpiryTime, std::int32_t saleToStart) override;
    /// (epochTime div 86,400) mod n, n the number of friend sales capped at 60 and at least 1.
    int GetSaleIdForEpochTime(std::int32_t epochTime) const;

    /// The single friend draft: refused with the friendship-point error when neither free, nor a
    /// token, nor affordable; otherwise logged as a challenge and handed to the draft manager.
    void DoDraftSequence();
    void DoDraftFiveSequence();

    /// The daily free draft may be taken now; never while offline.
    bool FreeDraftAvailable(bool online) const;
    /// The backend client exists and the server manager is online (or the test's answer).
    bool IsOnline() const;
    /// The backend client exists and the login is authenticated.
    bool IsAuthenticated() const;
    /// The current VIP level's friend-draft bonus; 0 without a table.
    static int FriendDraftBonus();
    /// The price less the bonus, never below 0.
    static int CostAfterBonus(int price, int bonus);

    /// None without a running sale record.
    FriendStoreSave* Save();
    const FriendSaleDataResource* Sales() const;
    const FriendSaleItemDataResource* Items() const;
    /// The item of that slot of the current sale; none for an unknown sale, a slot past its
    /// items or an unknown item id.
    const FriendSaleItemDataResource::FriendSaleItemData* SlotItem(int index);
    /// Server seconds left in the current sale; 0 or less once it ended.
    std::int64_t SecondsLeft();
    std::int64_t ServerTime() const;
    /// Shows "HOW_TO_EARN_FRIEND_POINTS" in the error popup.
    void ShowFriendPointsError();

    /// The save manager's record unless set.
    std::shared_ptr<FriendStoreSave> m_friendStoreSave;
    /// The shared error-text variable unless set.
    std::shared_ptr<StringVar> m_errorKey;
    /// The data controller's tables unless set.
    const FriendSaleDataResource* m_sales = nullptr;
    const FriendSaleItemDataResource* m_items = nullptr;
    /// Tests answer the online and authenticated questions here.
    std::function<bool()> m_onlineCheck;
    std::function<bool()> m_authenticatedCheck;

    bool ValidSale = true;
    int m_friendDraftCost = 40;
    int m_friendDraftFiveCost = 180;

private:
    /// The draft manager's prices after it read the settings again.
    void ReadDraftCosts();
};
