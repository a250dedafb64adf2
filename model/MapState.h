#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "storage/playerstate/UserStateTypes.h"

class CupSelectUIManager;
class ICampaignMapScreen;
class SinglePlayerMatchesDataResource;
class UICupFlag;
class UserState;
struct VIPPerksData;
namespace engine {
class SceneObject;
}

/// One zone (map block) of the campaign map.
class ZoneState
{
public:
    enum class ZoneLockStatus : std::int32_t
    {
        ZoneLocked = 0,
        ZoneUnlocked = 1,
    };

    ZoneState() = default;
    explicit ZoneState(ZoneLockStatus status, int vipLevel = 0) : m_zoneLockStatus(status), m_vipLevel(vipLevel) {}
    ZoneLockStatus LockStatus() const { return m_zoneLockStatus; }
    int VipLevel() const { return m_vipLevel; }

    // Shown on the map screen's zone model, icons and separators; skipped while no screen is live.
    void Apply(int zoneIndex) const;
    void Apply(int zoneIndex, CupSelectUIManager& screen) const;
    /// Plays the zone's unlock when this state is locked and the destination unlocked.
    void ApplyTransition(int zoneIndex, const ZoneState& destination) const;
    void ApplyTransition(int zoneIndex, const ZoneState& destination, CupSelectUIManager& screen) const;

private:
    ZoneLockStatus m_zoneLockStatus = ZoneLockStatus::ZoneLocked;
    int m_vipLevel = 0;
};

/// One cup's flag: its four medals, lock, crest and progress, and its prizes.
class FlagState
{
public:
    enum class LockStatus : std::int32_t
    {
        LockedZone = 0,
        LockedNormal = 1,
        Unlocked = 2,
        LockedFinished = 3,
    };
    enum class CrestStatus : std::int32_t
    {
        None = 0,
        Silver = 1,
        Gold = 2,
    };
    enum class CompleteStatus : std::int32_t
    {
        Played = 0,
        Current = 1,
        Unplayed = 2,
    };
    using Stars = std::array<MatchComplete, 4>;

    FlagState(LockStatus lockStatus, CrestStatus crestStatus, CompleteStatus completeStatus, const Stars& stars, int gold, int cardId,
              int inventoryId, int draftTokenId)
        : m_starStatus(stars), m_lockStatus(lockStatus), m_crestStatus(crestStatus), m_completeStatus(completeStatus), m_gold(gold),
          m_cardId(cardId), m_inventoryId(inventoryId), m_draftTokenId(draftTokenId)
    {}

    /// The medals and the three statuses; the prizes are not compared.
    bool Equals(const FlagState& other) const
    {
        return m_starStatus == other.m_starStatus && m_lockStatus == other.m_lockStatus && m_crestStatus == other.m_crestStatus &&
               m_completeStatus == other.m_completeStatus;
    }
    CompleteStatus GetCompleteStatus() const { return m_completeStatus; }

    // Display on a flag widget (MapStateDisplay.cpp); optional parts the widget lacks are skipped.
    void Apply(UICupFlag& flag) const { SetState(*this, flag); }
    static void SetState(const FlagState& state, UICupFlag& flag);
    void ApplyStarState(UICupFlag& flag) const { SetFlagStarState(*this, flag); }
    static void SetFlagStarState(const FlagState& state, UICupFlag& flag);
    void DoPrizeVisibility(UICupFlag& flag) const;
    /// One sequence of the clips the change calls for, each waiting for its clip's end, then the
    /// destination shown at once. At once without a sequence manager.
    void ApplyTransition(const FlagState& destination, UICupFlag& flag) const;
    /// Shows or hides the flag widget's parts for a fixed pose; an unknown key does nothing.
    static void StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey);
    /// Every clip the display plays on a flag widget (not on its stars).
    static std::vector<std::string> ClipNames();

    Stars m_starStatus;
    LockStatus m_lockStatus;
    CrestStatus m_crestStatus;
    CompleteStatus m_completeStatus;
    std::int32_t m_gold;
    std::int32_t m_cardId;
    std::int32_t m_inventoryId;
    std::int32_t m_draftTokenId;
};

/// One view-state of the whole campaign map, filled once by a builder and then only read. Its
/// owner (the map screen or match setup) keeps it for one transition; a transition works on
/// copies, so the owner may drop it once the clean-up event is raised. Main thread only.
class MapState
{
public:
    static constexpr int MATCHES_PER_CUP = 4;
    static constexpr float PROGRESS_SCROLL_WAIT = 2.0f;
    static constexpr float CAMERA_SCROLL_SECONDS = 0.8f;

    /// Raised at the end of every transition. With no handler, the screen's buttons come back.
    static inline engine::Event<> MapTransitionCompleteEvent;
    /// Raised after it: the owners empty their transition states.
    static inline engine::Event<> MapTransitionCompleteCleanMapStates;

    /// From the player's normal progress; an override above 0 replaces the next match index.
    void CreateCurrentNormalState(int matchIndexOverride);
    void CreateCurrentNormalState(int matchIndexOverride, const SinglePlayerMatchesDataResource& matches, const UserState& user,
                                  const ICampaignMapScreen* screen);
    /// From the elite medals and the VIP perks of the player's points.
    void CreateCurrentEliteState();
    /// `perks` may be none: no elite zone opens.
    void CreateCurrentEliteState(const SinglePlayerMatchesDataResource& matches, const UserState& user, const VIPPerksData* perks);

    void ApplyState() const;
    /// Animates the screen from this (applied) state to the destination, then raises both events.
    void ApplyTransition(const MapState& destination) const;
    void FlagTransition(const MapState& destination) const;
    void ProgressAnimationTransition(const MapState& destination, bool setToEnd) const;
    static void MapTransitionComplete();

    /// The lowest and highest cup id among the zone's records; -1 and -1 when it has none.
    static std::pair<int, int> CupIdRange(const SinglePlayerMatchesDataResource& matches, int mapBlock);

    void SetScrollIndex(int index) { m_scrollIndex = index; }
    int ScrollIndex() const { return m_scrollIndex; }
    const std::vector<ZoneState>& A() const { return m_zoneStates; }
    const std::vector<FlagState>& B() const { return m_flagStates; }
    void Clear();

private:
    void SetScrollFromFlags();

    std::vector<ZoneState> m_zoneStates;
    std::vector<FlagState> m_flagStates;
    std::int32_t m_scrollIndex = 0;
};
