#pragma once

#include <functional>

#include "core/singletons/SingletonsManager.h"
#include "engine/LiveCounter.h"
#include "services/DWKOnlineService.h"

class CardCollection;
class CardDatabase;
class CardInstance;
class DeckData;
class DWKServerManager;
class UserState;

/// The HUD's currency counters, redrawn after a transaction that changes a currency.
class ITransactionHud
{
public:
    virtual ~ITransactionHud() = default;
    virtual void UpdateUITexts() = 0;
};

/// The tour manager's answer to whether an owned card is away on a tour.
class ITransactionTours
{
public:
    virtual ~ITransactionTours() = default;
    virtual bool IsInstanceOnTour(int inventoryId) const = 0;
};

/// The platform achievements manager; it holds the configured games-service id of the fame level.
class ITransactionAchievements
{
public:
    virtual ~ITransactionAchievements() = default;
    virtual void ReportFameLevelScore(int fameLevel) = 0;

    /// Often absent when a level is gained: no scene is searched while none exists.
    static int LiveCount() { return engine::LiveCounter<ITransactionAchievements>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<ITransactionAchievements> m_liveCounter;
};

/// The data controller's banner manager.
class ITransactionBanners
{
public:
    virtual ~ITransactionBanners() = default;
    virtual void OnFirstIAPPurchased() = 0;
};

/// The energy manager.
class ITransactionEnergy
{
public:
    virtual ~ITransactionEnergy() = default;
    virtual void ResetReadyForTimeReset() = 0;
};

/// The base of the transactions that change the player's state on the device. None of them talks
/// to the backend; each runs to its end inside its entry operation. Every manager is found through
/// the singleton registry, and a step whose manager is absent is skipped.
class LocalTransactionService : public DWKOnlineService
{
public:
    using Action = std::function<void()>;

protected:
    /// A manager or interface from the singleton registry, or null.
    template <class T>
    static T* FindManager()
    {
        return SingletonsManager::p_instance()->GetSingleton<T>().Get();
    }
    static UserState* User();
    static CardCollection* Collection();
    static CardDatabase* Database();
    static DWKServerManager* Server();
    /// The team deck, or null.
    static DeckData* Team();
    /// A new owned card of `cardId` with the next inventory id, appended to the collection; null
    /// (the id still taken) when the card has no definition.
    static std::shared_ptr<CardInstance> AddNewCard(int cardId);

    // After-effects.
    static void Save();
    static void CheckCloudSync();
    static void UpdateHud();
    /// Sends the team's public text when the profile's team name is not dirty and a backend user exists.
    void PublishTeam() const;
    /// Synchronises the private user state while online with a backend user.
    void SyncPrivateState() const;
    bool HasCurrentUser() const;
    static void Invoke(const Action& action)
    {
        if (action)
            action();
    }
};
