#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/testing/FakeOrvaneBackend.h"

namespace services::testing {

/// The game's own paths on a fake backend ("/DWK/...", "/daily_cups/...", "/reward/award"), each
/// requiring a session the fake issued. Every path answers {"status": "ok"} until told otherwise.
class FakeGameEndpoints
{
public:
    static constexpr const char* PATHS[] = {
        "/DWK/find_matches",      "/DWK/find_match",          "/DWK/cancel_match",
        "/DWK/post_match_result", "/DWK/validate_matches",    "/daily_cups/post_state",
        "/daily_cups/get_opponents", "/reward/award",
    };

    /// Registers the paths on `backend`, which must outlive this object.
    explicit FakeGameEndpoints(Tarnby::Orvane::Testing::FakeOrvaneBackend& backend);

    /// The answer of every later call to `path`.
    void SetReply(const std::string& path, Tarnby::Orvane::Testing::FakeBackendReply reply);
    void SetReply(const std::string& path, const JsonDictionary& reply);
    /// The "msg" objects of the calls to `path`, in arrival order.
    std::vector<JsonDictionary> Messages(const std::string& path) const;
    /// Calls to any of the game's paths.
    std::size_t GameCallCount() const;

private:
    struct State;
    Tarnby::Orvane::Testing::FakeOrvaneBackend& m_backend;
    std::shared_ptr<State> m_state;
};

/// {"status": "ok"} with the members of `extra`.
JsonDictionary OkReply(JsonDictionary extra = {});

}  // namespace services::testing
