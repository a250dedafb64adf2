/*
 * Sends the two daily cup calls to the backend, both under the same group key and both only when
 * there is an authenticated user. Posting a state hands the caller's callback to the call
 * directly. Asking for opponents routes the reply through OnTaskProcess, which checks the whole
 * list, reports to the daily cup singleton through OnTaskComplete and, on success, runs the stored
 * callback.
 */
#include "services/DailyCupServices.h"

#include <utility>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"

using Tarnby::Orvane::Request;

void DailyCupsPostUserStateService::PostUserState(int userLevel, const std::string& userState, ReplyCallback callback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    auto request = MakeCall("/daily_cups/post_state", std::move(user), std::move(callback));
    request->SetArgument("user_level", JsonValue(userLevel));
    request->SetArgument("user_state", JsonValue(userState));
    request->SetArgument("group_key", JsonValue(std::string(GROUP_KEY)));
    Send(request);
}

void DailyCupsRequestOpponentsService::RequestOpponents(int userLevel, ReplyCallback callback)
{
    auto user = AuthenticatedUser();
    if (!user)
        return;
    m_callback = std::move(callback);
    // If this service is gone when the reply arrives, the token no longer locks and the reply is
    // dropped, which keeps the raw self pointer from being used.
    auto request = MakeCall("/daily_cups/get_opponents", std::move(user),
                            [alive = AliveToken(), self = this](Request& done, const JsonDictionary& reply) {
                                if (alive.lock())
                                    self->OnTaskProcess(done, reply);
                            });
    request->SetArgument("user_level", JsonValue(userLevel));
    request->SetArgument("group_key", JsonValue(std::string(DailyCupsPostUserStateService::GROUP_KEY)));
    Send(request);
}

void DailyCupsRequestOpponentsService::OnTaskProcess(Request& request, const JsonDictionary& data)
{
    if (!request.IsSuccessful()) {
        OnTaskComplete("FAIL");
        return;
    }
    m_opponents.clear();
    const JsonValue* opponents = data.Find("opponents");
    // Fewer than four entries fail the reply. A longer list is accepted, and each of its entries
    // must then be complete: five good entries give five opponents.
    if (!opponents || !opponents->IsList() || opponents->AsList().size() < NUM_OPPONENTS) {
        OnTaskComplete("FAIL");
        return;
    }
    for (const JsonValue& entry : opponents->AsList()) {
        const JsonDictionary* fields = entry.IsDictionary() ? &entry.AsDictionary() : nullptr;
        const JsonValue* id = fields ? fields->Find("opponent_id") : nullptr;
        const std::optional<int> level = fields ? ReplyInt(fields->Find("user_level")) : std::nullopt;
        const JsonValue* state = fields ? fields->Find("user_state") : nullptr;
        // A missing key or a level that is no whole number makes the entry incomplete.
        const std::string idText = id ? ReplyText(*id) : std::string();
        const std::string stateText = state ? ReplyText(*state) : std::string();
        if (idText.empty() || !level || *level == 0 || stateText.empty()) {
            engine::Console::Warning("Daily cup opponents: an incomplete opponent entry");
            // Entries read before the bad one stay in m_opponents, but the FAIL result keeps them
            // from being handed to the daily cup.
            OnTaskComplete("FAIL");
            return;
        }
        m_opponents.push_back(DailyCupsOpponent{idText, *level, stateText});
    }
    OnTaskComplete("SUCCESS");
    // Runs after the daily cup has been told, so the callback finds the opponents already handed
    // over.
    if (m_callback)
        m_callback(request, data);
}

void DailyCupsRequestOpponentsService::OnTaskComplete(const std::string& result)
{
    auto* cup = SingletonsManager::p_instance()->GetSingleton<IServerDailyCup>().Get();
    if (!cup)
        return;
    if (result == "SUCCESS" && !m_opponents.empty())
        cup->OnDailyCupRequestOpponentsTaskFinished(m_opponents);
    else
        cup->OnDailyCupRequestOpponentsTaskFailed();
}
