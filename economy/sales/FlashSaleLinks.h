#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"

class CardInstance;

/// The flash sale a trade-up result leads to; the sales implement it on their manager.
class ICardFullScreenFlashSale
{
public:
    static constexpr int FLASH_SALE_BUNDLE_ONE = 0;

    virtual ~ICardFullScreenFlashSale() = default;
    virtual void LaunchSale(int saleIndex, std::shared_ptr<CardInstance> displayCard, bool doAnimIn,
                            const std::string& returnWindow) = 0;
};

// The game events a flash sale waits for whose owners are built above the economy. Each owner's
// event of the same name is the one here.
struct FlashSaleSourceEvents
{
    /// TournamentRewardPopUp's: its close animation finished.
    static inline engine::Event<> RewardPopupCloseFinished;
};
