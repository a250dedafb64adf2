#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "rules/challenges/ChallengeDataResource.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "services/ServerManagerLinks.h"

class InventoryItemsDataResource;

/// The player's four challenges: issues them from the templates scaled to the fame level, renews
/// each slot when its time runs out, advances them from game events and sends a claimed reward
/// to the inbox. One component found through the singleton registry; main thread only.
class ChallengeManager : public engine::Behaviour, public IServerChallenges
{
public:
    static constexpr std::int64_t m_oneDay = 86400;
    static constexpr std::int64_t m_challengeTimes[NUM_CHALLENGE_SLOTS] = {m_oneDay, m_oneDay, 7 * m_oneDay, 28 * m_oneDay};

    ChallengeManager();
    ~ChallengeManager() override;

    // Set-up. Without a record of its own the manager takes the save manager's bound one, else
    // keeps an unsaved one. The data controller gives it the challenge table at start-up;
    // without an inventory table it takes the data controller's.
    void SetChallengeManagerSave(std::shared_ptr<ChallengeManagerSave> record) { m_challengeManagerSave = std::move(record); }
    ChallengeManagerSave& GetChallengeManagerSave();
    void SetChallengeData(std::shared_ptr<const ChallengeDataResource> data) { m_challengeData = std::move(data); }
    const std::shared_ptr<const ChallengeDataResource>& GetChallengeData() const { return m_challengeData; }
    void SetInventoryItems(const InventoryItemsDataResource* items) { m_inventoryItems = items; }
    /// `pick(n)` answers an index in [0, n); uniform random by default.
    void SetPicker(std::function<int(int)> pick) { m_pick = std::move(pick); }

    /// Reports an event; see the rules in the source.
    void LogEvent(ChallengeType type, int amount, int numTimesToLog, bool autoSave);
    void LogEvent(int type, int amount, int numTimesToLog, bool autoSave) override
    {
        LogEvent(static_cast<ChallengeType>(type), amount, numTimesToLog, autoSave);
    }

    /// TryMakeNewChallenge for every slot, then saves. At start-up and when the popup opens.
    void CheckForNewChallenges();
    void TryMakeNewChallenge(ChallengeSlot slot);
    /// False (logged, the slot unchanged) when no candidate fits the player's fame level.
    bool GenerateChallenge(ChallengeSlot slot, std::vector<ChallengeData> candidates, std::int64_t expiry);
    static int ScaleChallengeToFame(int min, int max, int step, int userFame, int fameMin, int fameMax);

    const ChallengeInstance& GetChallenge(ChallengeSlot slot);
    /// A slot of 4 or more gives slot 0.
    ChallengeInstance& GetChallengeEditable(ChallengeSlot slot);

    /// Sends a complete, unclaimed challenge's reward to the inbox; refuses (logged, false) any other.
    bool ClaimReward(ChallengeSlot slot);
    void AddInboxMessage(ChallengeSlot slot);
    int GetNumReadyToClaim();

    bool AreThereNewChallenges() const { return m_newChallengesIssued; }
    bool m_NewChallengesIssued() const { return m_newChallengesIssued; }
    void SetChallengesSeen() { m_newChallengesIssued = false; }

private:
    std::vector<ChallengeInstance>& Challenges();
    void Advance(ChallengeInstance& challenge, ChallengeType type, int amount, int numTimesToLog, bool& reachedX);
    void FeedMetaChallenges(ChallengeSlot advancedSlot, ChallengeType loggedType);
    const InventoryItemsDataResource* InventoryItems() const;
    void SaveAll();

    std::shared_ptr<ChallengeManagerSave> m_challengeManagerSave;
    std::shared_ptr<const ChallengeDataResource> m_challengeData;
    const InventoryItemsDataResource* m_inventoryItems = nullptr;
    std::function<int(int)> m_pick;
    bool m_newChallengesIssued = false;
};
