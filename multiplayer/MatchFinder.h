#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "backend/PublicUserStateService.h"
#include "core/json/JsonValue.h"
#include "core/singletons/ComponentSingleton.h"
#include "model/MatchUp.h"

class StringVar;
class UserStateSave;
namespace Tarnby::Orvane {
class Request;
}

/// The matchmaker: asks the server for four rivals, fetches their public team strings and hands
/// the finished list to the matchup manager. Replies come from other machines: entries that are
/// incomplete or do not parse are logged and left out. Main thread only.
class MatchFinder : public ComponentSingleton
{
public:
    static constexpr const char* BANNED_KEY = "banned_user";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* NOT_ENOUGH_SILVER_POPUP = "NotEnoughSilverPopup";
    static constexpr const char* TOURNAMENT_NEW = "TournamentNew";

    /// The error popup's text key; the shared one while none is set up.
    std::shared_ptr<StringVar> m_errorKey;

    void FindMatches(bool showTournamentPopup);
    void OnFindMatches(Tarnby::Orvane::Request& request, const JsonDictionary& reply);
    void OnReceivePublicUserStates(bool success,
                                   const std::optional<Tarnby::Orvane::Services::PublicUserStateService::StateList>& states);
    /// The paid refresh button.
    void GARefreshMatchUps();
    const std::vector<MatchUp>& GetMatchups() const { return m_matchUps; }
    int Partition() const { return m_partition; }

private:

    std::vector<MatchUp> m_matchUps;
    std::shared_ptr<UserStateSave> m_userStateSave;
    int m_partition = 0;
    bool m_newPopup = false;
};
