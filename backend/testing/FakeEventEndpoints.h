#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Testing {

class FakeOrvaneBackend;

/// The limited-time event paths of a fake backend over a set of server-side events (each the JSON
/// object the backend sends, with its "id" and "hash"). The hash check reports every asked id whose
/// server event has another hash; a fetch answers the known events of the asked ids in their
/// order; the listings (unsigned, no session) answer the events a test names, and "between" those
/// inside the asked times. A score submission is echoed as one accepted high score; a ranked
/// reward answers what the test set for the event, else the error "event not found".
class FakeEventEndpoints
{
public:
    static constexpr const char* HASHES = "/event/v1/hashes/valid";
    static constexpr const char* FETCH = "/event/v1/ids/get";
    static constexpr const char* SUBMIT = "/event/v1/submit_score";
    static constexpr const char* RANKED_REWARD = "/event/v1/get_ranked_reward";
    static constexpr const char* CURRENT = "/event/v1/current";
    static constexpr const char* UPCOMING = "/event/v1/upcoming";
    static constexpr const char* BETWEEN = "/event/v1/between";
    static constexpr std::int32_t EVENT_NOT_FOUND = 130001;

    /// Registers every path on `backend`, which must outlive this object.
    explicit FakeEventEndpoints(FakeOrvaneBackend& backend);

    /// Adds or replaces the server's event of the object's "id".
    void SetEvent(const JsonDictionary& event);
    /// The same from JSON text.
    void SetEvent(std::string_view eventText);
    /// The ids "current" and "upcoming" list, in order.
    void SetCurrent(std::vector<std::int32_t> ids);
    void SetUpcoming(std::vector<std::int32_t> ids);
    /// The reply of "get_ranked_reward" for that event.
    void SetRankedReward(std::int32_t eventId, std::string body);
    /// The next call of `path` answers this body as it stands.
    void ReplyNextRaw(const std::string& path, std::string body);
    /// The next call of `path` answers the backend error `code`.
    void FailNext(const std::string& path, std::int32_t code);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace Tarnby::Orvane::Testing
