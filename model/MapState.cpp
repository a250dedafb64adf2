/*
 * Turns campaign progress into zone states and flag states, and drives the live map screen from
 * them. A builder, normal or elite, clears the state, fills the zones, then adds one flag per four
 * matches and derives the scroll index from the finished flags. ApplyState shows a state at once;
 * ApplyTransition compares two states index by index and plays the difference through timed
 * sequences that end in MapTransitionComplete. The screen is looked up anew for each step, and a
 * step that finds none is skipped.
 */
#include "model/MapState.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "model/CampaignMapLinks.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using Lock = FlagState::LockStatus;
using Complete = FlagState::CompleteStatus;
using Crest = FlagState::CrestStatus;
using ZoneLock = ZoneState::ZoneLockStatus;

const SinglePlayerMatchesDataResource* MatchesTable()
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

ICampaignMapScreen* Screen() { return FindSingleton<ICampaignMapScreen>(); }

int MapBlockOf(const SinglePlayerMatch* match, int fallback) { return match ? match->MapBlock : fallback; }

// The last record's block stands for the highest zone, so the table must be ordered by block. An
// empty table gives -1, which makes the zone loops run zero times.
int LastMapBlock(const SinglePlayerMatchesDataResource& matches)
{
    const int count = matches.GetNumSinglePlayerMatches();
    return count > 0 ? MapBlockOf(matches.GetSinglePlayerMatchData(count - 1), 0) : -1;
}

// A destroyed screen must not be reached from a running sequence: each step looks it up again.
void WithScreen(const std::function<void(ICampaignMapScreen&)>& action)
{
    if (ICampaignMapScreen* screen = Screen())
        action(*screen);
}

}  // namespace

// One pass over the table, with -1 meaning "none found yet", so cup ids must not be negative. Cup
// ids 3, 3 and 5 in the zone give {3, 5}.
std::pair<int, int> MapState::CupIdRange(const SinglePlayerMatchesDataResource& matches, int mapBlock)
{
    int lowest = -1, highest = -1;
    for (int i = 0; i < matches.GetNumSinglePlayerMatches(); ++i) {
        const SinglePlayerMatch* match = matches.GetSinglePlayerMatchData(i);
        if (!match || match->MapBlock != mapBlock)
            continue;
        lowest = lowest < 0 ? match->CupId : std::min(lowest, match->CupId);
        highest = std::max(highest, match->CupId);
    }
    return {lowest, highest};
}

void MapState::Clear()
{
    m_zoneStates.clear();
    m_flagStates.clear();
    m_scrollIndex = 0;
}

// Without the table or a live player the old contents stay, because the clearing happens in the
// overload.
void MapState::CreateCurrentNormalState(int matchIndexOverride)
{
    const SinglePlayerMatchesDataResource* matches = MatchesTable();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (matches && user)
        CreateCurrentNormalState(matchIndexOverride, *matches, *user, Screen());
}

void MapState::CreateCurrentNormalState(int matchIndexOverride, const SinglePlayerMatchesDataResource& matches, const UserState& user,
                                        const ICampaignMapScreen* screen)
{
    Clear();
    const int next = matchIndexOverride > 0 ? matchIndexOverride : user.GetSinglePlayerNextMatchIndex();
    const int count = matches.GetNumSinglePlayerMatches();
    const int lastZone = LastMapBlock(matches);
    // Past the end of the table, or where the record is missing, the last zone counts as current,
    // so a finished campaign has its zones unlocked.
    const int zone = next > count ? lastZone : MapBlockOf(matches.GetSinglePlayerMatchData(next), lastZone);

    for (int z = 0; z <= lastZone; ++z)
        m_zoneStates.emplace_back(z <= zone ? ZoneLock::ZoneUnlocked : ZoneLock::ZoneLocked);

    // Integer division: matches beyond the last full group of four get no flag, so 10 matches give
    // 2 flags.
    for (int cup = 0; cup < count / MATCHES_PER_CUP; ++cup) {
        const int first = cup * MATCHES_PER_CUP;
        const int last = first + MATCHES_PER_CUP - 1;
        const int cupZone = MapBlockOf(matches.GetSinglePlayerMatchData(first), 0);
        FlagState::Stars stars{};
        // With next = 6, the cup of matches 4 to 7 gets silver on 4 and 5 and nothing on 6 and 7.
        for (int k = 0; k < MATCHES_PER_CUP; ++k)
            stars[static_cast<std::size_t>(k)] = next > first + k ? MatchComplete::MatchSilverComplete : MatchComplete::MatchNotComplete;
        Crest crest = Crest::None;
        // Checkpoints are known to the screen alone. A state built while none is live has no
        // crests, and Equals counts a missing crest as a change.
        if (screen && screen->IsCheckPoint(cup))
            crest = screen->IsGoldCheckPoint(cup) ? Crest::Gold : Crest::Silver;
        Lock lock = Lock::Unlocked;
        Complete complete = Complete::Played;
        // Zones decide first; match indexes matter just inside the current zone. A passed cup
        // there stays Unlocked and turns LockedFinished once the next match lies in a later zone.
        if (cupZone > zone) {
            lock = Lock::LockedZone;
            complete = Complete::Unplayed;
        } else if (cupZone < zone) {
            lock = Lock::LockedFinished;
        } else if (next < first) {
            lock = Lock::LockedNormal;
            complete = Complete::Unplayed;
        } else if (next <= last) {
            complete = Complete::Current;
        }
        // The prizes come from the cup's last match, or from its first when the last has no
        // record.
        const SinglePlayerMatch* prize = matches.GetSinglePlayerMatchData(last);
        if (!prize || last >= count)
            prize = matches.GetSinglePlayerMatchData(first);
        m_flagStates.emplace_back(lock, crest, complete, stars, prize ? prize->PremiumCurrencyReward : 0, prize ? prize->CardReward : -1,
                                  prize ? prize->InventoryReward : -1, prize ? prize->DraftTokenReward : -1);
    }
    SetScrollFromFlags();
}

void MapState::CreateCurrentEliteState()
{
    const SinglePlayerMatchesDataResource* matches = MatchesTable();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!matches || !user)
        return;
    const VIPPerksDataResource* vip = CardModelServices::Current().m_vipPerksDataResource;
    const VIPPerksData* perks = vip ? vip->GetVIPPerksData(vip->GetVIPLevelForPoints(user->GetNumVIPPoints())) : nullptr;
    CreateCurrentEliteState(*matches, *user, perks);
}

void MapState::CreateCurrentEliteState(const SinglePlayerMatchesDataResource& matches, const UserState& user, const VIPPerksData* perks)
{
    Clear();
    const int next = user.GetSinglePlayerNextMatchIndex();
    const int count = matches.GetNumSinglePlayerMatches();
    const int lastZone = LastMapBlock(matches);
    // The highest zone finished in normal play: 1 when the next match is in block 2, and -1 when
    // it is in block 0, so that nothing opens.
    const int passed = next < count ? MapBlockOf(matches.GetSinglePlayerMatchData(next), 0) - 1 : lastZone;
    const int zoneCount = lastZone + 1;

    std::vector<bool> open(static_cast<std::size_t>(std::max(zoneCount, 0)), false);
    // A zone needs both its normal zone finished and its perk. With fewer than three zones none
    // opens, and a fourth or later one stays locked.
    if (zoneCount >= 3 && perks) {
        open[0] = passed >= 0 && perks->EliteZone1Unlocked;
        open[1] = passed >= 1 && perks->EliteZone2Unlocked;
        open[2] = passed >= 2 && perks->EliteZone3Unlocked;
    }
    for (int z = 0; z < zoneCount; ++z)
        m_zoneStates.emplace_back(open[static_cast<std::size_t>(z)] ? ZoneLock::ZoneUnlocked : ZoneLock::ZoneLocked);

    const auto medal = [&user](int match) { return user.GetEliteMatchCompleteStatus(match); };
    std::vector<int> nextElite(static_cast<std::size_t>(std::max(zoneCount, 0)), 0);
    // Finds each zone's next elite match from its last cup with a medal, counting the medals
    // there. In a zone of cups 3 to 5, four medals in cup 3 and two in cup 4 give 4 * 4 + 2 = 18;
    // no medals give 12. Cup ids serve as flag indexes here, so cup c must hold matches 4c to 4c +
    // 3.
    for (int z = 0; z < zoneCount; ++z) {
        const auto [lowest, highest] = CupIdRange(matches, z);
        int elite = MATCHES_PER_CUP * std::max(lowest, 0);
        for (int cup = lowest; cup <= highest; ++cup) {
            int won = 0;
            for (int k = 0; k < MATCHES_PER_CUP; ++k)
                won += medal(cup * MATCHES_PER_CUP + k) != MatchComplete::MatchNotComplete ? 1 : 0;
            if (won > 0)
                elite = MATCHES_PER_CUP * cup + won;
        }
        nextElite[static_cast<std::size_t>(z)] = elite;
    }

    for (int cup = 0; cup < count / MATCHES_PER_CUP; ++cup) {
        const int first = cup * MATCHES_PER_CUP;
        const int last = first + MATCHES_PER_CUP - 1;
        const SinglePlayerMatch* record = matches.GetSinglePlayerMatchData(first);
        const int zone = MapBlockOf(record, 0);
        FlagState::Stars stars{};
        bool allGold = true;
        for (int k = 0; k < MATCHES_PER_CUP; ++k) {
            stars[static_cast<std::size_t>(k)] = medal(first + k);
            allGold = allGold && stars[static_cast<std::size_t>(k)] == MatchComplete::MatchGoldComplete;
        }
        const bool zoneOpen = zone >= 0 && zone < zoneCount && open[static_cast<std::size_t>(zone)];
        const int elite = zoneOpen ? nextElite[static_cast<std::size_t>(zone)] : 0;
        Lock lock = Lock::LockedZone;
        Complete complete = Complete::Unplayed;
        // With elite = 18, cup 3 (12 to 15) is Played, cup 4 (16 to 19) is Current and cup 5 (from
        // 20) is LockedNormal. Two more medals in cup 4 give 20 and make cup 5 Current.
        if (zoneOpen) {
            if (elite < first) {
                lock = Lock::LockedNormal;
            } else if (elite <= last) {
                lock = Lock::Unlocked;
                complete = Complete::Current;
            } else {
                // A played cup stays open until all four medals are gold.
                lock = allGold ? Lock::LockedFinished : Lock::Unlocked;
                complete = Complete::Played;
            }
        }
        m_flagStates.emplace_back(lock, Crest::None, complete, stars, 0, -1, record ? record->EliteGoldInventoryReward : -1, 0);
    }
    SetScrollFromFlags();
}

void MapState::SetScrollFromFlags()
{
    m_scrollIndex = 0;
    // Several elite zones can each have a Current flag; the first one wins. Flag 3 gives match
    // index 12.
    for (std::size_t i = 0; i < m_flagStates.size(); ++i)
        if (m_flagStates[i].GetCompleteStatus() == Complete::Current) {
            m_scrollIndex = static_cast<int>(i) * MATCHES_PER_CUP;
            return;
        }
    // all_of is true for an empty list, which without the first test would give 4 * (0 - 1) = -4.
    const bool allPlayed = !m_flagStates.empty() && std::all_of(m_flagStates.begin(), m_flagStates.end(), [](const FlagState& flag) {
        return flag.GetCompleteStatus() == Complete::Played;
    });
    if (allPlayed)
        m_scrollIndex = MATCHES_PER_CUP * (static_cast<int>(m_flagStates.size()) - 1);
}

void MapState::ApplyState() const
{
    ICampaignMapScreen* screen = Screen();
    if (!screen)
        return;
    for (std::size_t i = 0; i < m_flagStates.size(); ++i)
        screen->ApplyFlag(static_cast<int>(i), m_flagStates[i]);
    for (std::size_t z = 0; z < m_zoneStates.size(); ++z)
        screen->ApplyZone(static_cast<int>(z), m_zoneStates[z]);
    screen->SetProgressAnimation(true, m_zoneStates, m_flagStates, nullptr);
    screen->SetNewScrollPosition(screen->GetFlagScroll(m_scrollIndex));
}

// Starts up to three sequences side by side and returns at once: a camera scroll, the zone
// unlocks, and a closing one that changes the flags, then the progress, and reports the end. The
// buttons stay disabled meanwhile.
void MapState::ApplyTransition(const MapState& destination) const
{
    WithScreen([](ICampaignMapScreen& screen) { screen.SetAllButtonsInteractable(false); });
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        // Nothing can be timed, but the end must still be reported, or the buttons would stay
        // disabled.
        MapTransitionComplete();
        return;
    }
    // The owners may drop their states before the sequences end.
    const auto states = std::make_shared<std::pair<MapState, MapState>>(*this, destination);

    bool zoneUnlock = false;
    for (std::size_t z = 0; z < m_zoneStates.size() && z < destination.m_zoneStates.size(); ++z)
        zoneUnlock = zoneUnlock || (m_zoneStates[z].LockStatus() == ZoneLock::ZoneLocked &&
                                    destination.m_zoneStates[z].LockStatus() == ZoneLock::ZoneUnlocked);
    // firstChanged is the first flag that differs at all, progressFlag the last one that stopped
    // being Current.
    int firstChanged = -1;
    int progressFlag = -1;
    for (std::size_t i = 0; i < m_flagStates.size() && i < destination.m_flagStates.size(); ++i) {
        if (firstChanged < 0 && !m_flagStates[i].Equals(destination.m_flagStates[i]))
            firstChanged = static_cast<int>(i);
        if (m_flagStates[i].GetCompleteStatus() == Complete::Current && destination.m_flagStates[i].GetCompleteStatus() != Complete::Current)
            progressFlag = static_cast<int>(i);
    }

    // Moving on from flag 2 scrolls from match 8 to match 12. The 2.0 s wait and 0.8 s scroll end
    // at 2.8 s, inside the shortest closing sequence of 3 s; keep this in mind when changing
    // either.
    if (progressFlag >= 0) {
        const int start = progressFlag * MATCHES_PER_CUP;
        auto scroll = sequences->CreateSequence(false, "");
        scroll->AddDelayEvent(PROGRESS_SCROLL_WAIT);
        scroll->AddCallbackEvent([start] {
            WithScreen([start](ICampaignMapScreen& screen) {
                screen.SetNewScrollPosition(screen.GetFlagScroll(start));
                screen.DoCameraScroll(start, start + MATCHES_PER_CUP, CAMERA_SCROLL_SECONDS);
            });
        });
        scroll->StartSequence();
    } else if (firstChanged >= 0) {
        // No flag stopped being Current, as when just a medal was added, so the map jumps to the
        // changed flag.
        WithScreen([firstChanged](ICampaignMapScreen& screen) {
            screen.SetNewScrollPosition(screen.GetFlagScroll(firstChanged * MATCHES_PER_CUP));
        });
    }

    if (zoneUnlock) {
        auto zones = sequences->CreateSequence(false, "");
        zones->AddDelayEvent(1.0f);
        zones->AddCallbackEvent([states] {
            const auto& [source, target] = *states;
            WithScreen([&](ICampaignMapScreen& screen) {
                for (std::size_t z = 0; z < source.m_zoneStates.size() && z < target.m_zoneStates.size(); ++z)
                    screen.TransitionZone(static_cast<int>(z), source.m_zoneStates[z], target.m_zoneStates[z]);
            });
        });
        zones->StartSequence();
    }

    // Progress is animated when a cup was passed or a zone opened; otherwise it is set straight to
    // its end.
    const bool setToEnd = !zoneUnlock && progressFlag < 0;
    auto closing = sequences->CreateSequence(false, "");
    // Flags change at 1 s, progress at 2 s, and the end comes at 3 s. A zone unlock, which starts
    // at 1 s, moves these to 3, 4 and 5 s, leaving it 2 s before the flags change.
    closing->AddDelayEvent(zoneUnlock ? 3.0f : 1.0f);
    closing->AddCallbackEvent([states] { states->first.FlagTransition(states->second); });
    closing->AddDelayEvent(1.0f);
    closing->AddCallbackEvent([states, setToEnd] { states->first.ProgressAnimationTransition(states->second, setToEnd); });
    closing->AddDelayEvent(1.0f);
    closing->AddCallbackEvent([] { MapTransitionComplete(); });
    closing->StartSequence();
}

void MapState::FlagTransition(const MapState& destination) const
{
    ICampaignMapScreen* screen = Screen();
    if (!screen)
        return;
    // Equals leaves out the prizes, so a flag that differs in them alone is not animated.
    for (std::size_t i = 0; i < m_flagStates.size() && i < destination.m_flagStates.size(); ++i)
        if (!m_flagStates[i].Equals(destination.m_flagStates[i]))
            screen->TransitionFlag(static_cast<int>(i), m_flagStates[i], destination.m_flagStates[i]);
}

void MapState::ProgressAnimationTransition(const MapState& destination, bool setToEnd) const
{
    // The screen gets a pointer into this state's own flags, so it must not keep it beyond the
    // state's life.
    WithScreen([&](ICampaignMapScreen& screen) {
        screen.SetProgressAnimation(setToEnd, destination.m_zoneStates, destination.m_flagStates, &m_flagStates);
    });
}

void MapState::MapTransitionComplete()
{
    // A handler replaces the default, so it has to see to the buttons itself.
    if (MapTransitionCompleteEvent.Empty())
        WithScreen([](ICampaignMapScreen& screen) { screen.SetAllButtonsInteractable(true); });
    else
        MapTransitionCompleteEvent.Raise();
    // Comes second because its handlers empty states that handlers of the first event may still
    // read.
    if (!MapTransitionCompleteCleanMapStates.Empty())
        MapTransitionCompleteCleanMapStates.Raise();
}
