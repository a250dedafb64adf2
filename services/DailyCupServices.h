#pragma once

#include <string>
#include <vector>

#include "services/DWKOnlineService.h"
#include "services/GameServiceLinks.h"

/// Publishes the player's team for the daily cup.
class DailyCupsPostUserStateService : public DWKOnlineService
{
public:
    static constexpr const char* GROUP_KEY = "Daily_Cups";

    void PostUserState(int userLevel, const std::string& userState, ReplyCallback callback);
};

/// Asks for the four daily cup opponents and hands them to the daily cup manager.
class DailyCupsRequestOpponentsService : public DWKOnlineService
{
public:
    static constexpr std::size_t NUM_OPPONENTS = 4;

    void RequestOpponents(int userLevel, ReplyCallback callback);
    /// An opponent entry without an id, a whole positive level or a state fails the whole reply.
    void OnTaskProcess(Tarnby::Orvane::Request& request, const JsonDictionary& data);
    /// "SUCCESS" with opponents reaches the daily cup as finished; anything else as failed.
    void OnTaskComplete(const std::string& result);

    const std::vector<DailyCupsOpponent>& Opponents() const { return m_opponents; }

private:
    std::vector<DailyCupsOpponent> m_opponents;
    ReplyCallback m_callback;
};
