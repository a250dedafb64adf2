#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "app/hud/HUDLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "economy/notifications/GameNotifications.h"
#include "economy/sales/TourSale.h"
#include "engine/Event.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/inbox/InboxLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "progression/tours/Tour.h"
#include "progression/tours/TourSelectLinks.h"
#include "services/transactions/LocalTransactionService.h"
#include "store/RecordChangeWake.h"

class CardInstance;
class TourDataResource;
class TourManagement;

/// The tours of the three slots: start, per-frame expiry, validation against the server time,
/// claim and team power. One component, found through the registry; it shares the tour list of
/// the TourManagement record ("DWK:trs"), so every change is in the save at once. The caller of
/// StartTour saves; DoClaim saves itself. Main thread only.
class TourManager : public ComponentSingleton,
                    public IContentTours,
                    public IAchievementsTours,
                    public IInboxTours,
                    public ITransactionTours,
                    public IHudTours,
                    public ISaleTours,
                    public GameNotifications::INotificationTours
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// Raised with the slot whenever a tour expires, is claimed or fails its validation.
    static inline engine::Event<int> TourStateChanged;
    static void InvokeTourStateChanged(int tourSlot) { TourStateChanged.Raise(tourSlot); }

    /// Starts a tour of the five cards in a free slot and fixes its reward; false, with nothing
    /// changed, for no team, a card missing, in the team, on another live tour or listed twice, no
    /// backend client or collection, a slot outside the list or holding a live unfinished tour, or
    /// not exactly five known cards.
    bool StartTour(std::int64_t inServerStartTime, const CardList& cardInstancesForTour, std::int32_t tourSlot,
                   std::int32_t tourLength, bool isSilver);
    /// Card stats plus the chemistry bonus (1000, 500, 200 or 100 from 1.4, 1.3, 1.2, 1.1).
    std::int32_t GetTeamPower(const CardList& cardInstances) const;
    /// 1000, 500, 200 or 100 from a chemistry of 1.4, 1.3, 1.2 or 1.1 (single precision), else 0.
    static std::int32_t GetChemistryBonus(float chemistry);
    /// Unknown ids are skipped.
    std::int32_t GetTeamPower(const std::vector<std::int32_t>& cardInstanceIds) const;

    bool CanClaim(std::int32_t tourSlot) const;
    /// Pays a collectable tour, adds it to the totals and saves.
    bool DoClaim(std::int32_t tourSlot);
    /// Validates every live tour against the server time; nothing when `sucess` is false.
    void ValidateExpiredTours(bool sucess, std::int64_t time);
    void ExpireAllTours() override;

    /// The tour of that slot, or an empty one outside the list. Valid until the list changes.
    const Tour& GetTour(std::int32_t index) const;
    std::int32_t GetNumTours() const;
    std::int32_t GetNumToursActive() const;
    std::int32_t GetNumToursComplete() const override;
    std::int32_t GetNextCompletingTourIndex() const;
    bool IsInstanceOnTour(const CardInstance* cardInstance) const;
    bool IsInstanceOnTour(int inventoryId) const override;

    /// Binds the manager to the save's record (its own without a save manager); three empty
    /// tours for a record without tours.
    void InitializeVarsValues() override;

    const TourManagement& GetTourManagement() const { return *m_tourManagement; }
    /// Counts as a change of the record.
    TourManagement& GetTourManagement();
    /// The save manager's record once InitializeVarsValues ran; without one, the record set up here
    /// (by a test) or the manager's own, which is never saved.
    std::shared_ptr<TourManagement> m_tourManagement;
    /// Set up by a test; the data controller's tours table otherwise.
    const TourDataResource* m_tourData = nullptr;

    std::int32_t GetNumToursCompleteTotal() const { return m_numToursCompleted; }
    std::int32_t GetNumSilverEarnedTotal() const { return m_numSilverEarnedFromTours; }
    std::int32_t GetXPEarnedTotal() const { return m_xpEarnedFromTours; }
    bool ShouldShowOffer() const override { return m_shouldShowOffer; }
    void SetShouldShowOffer(bool shouldShow);

    // The links.
    int GetNumToursCompleted() const override { return m_numToursCompleted; }
    void ClearShouldShowOffer() override { SetShouldShowOffer(false); }
    bool IsTourInProgress(int slot) const override;
    std::int64_t GetTourServerEndTime(int slot) const override;

    /// Skill power per rank, kept for the table's sake; team power uses no skills.
    std::vector<std::int32_t> m_skillPower = {100, 200, 300, 400};
    std::vector<std::int32_t> m_captainSkillPower = {200, 400};

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class TourSelectionLink;

    const std::vector<Tour>& Tours() const;
    /// The record's tours, reported changed: every change of a tour goes through here.
    std::vector<Tour>& ChangedTours();
    const TourDataResource* Table() const;
    void RecomputeNextCompleting();
    void RemapInventoryIds(const std::function<int(int)>& remap);

    std::int32_t m_nextCompleting = -1;
    // Off the Update pass while no tour runs; a tour starts through a reported change.
    RecordChangeWake m_recordChanged{*this};
    std::int32_t m_numSilverEarnedFromTours = 0;
    std::int32_t m_xpEarnedFromTours = 0;
    std::int32_t m_numToursCompleted = 0;
    bool m_shouldShowOffer = false;
};

/// The tour team selection's view of the tours, beside the manager on its object.
class TourSelectionLink : public engine::Behaviour, public ITourTeamSelection
{
public:
    std::vector<int> GetTourCardIds(int slot) const override;
    bool IsInstanceOnTour(int instanceId) const override;
    float GetTeamPower(const CardList& cards) const override;
    std::vector<TourPowerBand> GetTourDataForTourLength(int length) const override;
    bool StartTour(std::int64_t serverStart, const CardList& cards, int slot, int length, bool isSilver) override;
};

/// The play menu's view of the tours, beside the manager on its object.
class TourPlayMenuLink : public engine::Behaviour, public IPlayMenuTours
{
public:
    int GetNextCompletingTourIndex() const override;
    TourView GetTour(int slot) const override;
    engine::Event<int>& TourStateChanged() override { return TourManager::TourStateChanged; }
};
