#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Tarnby::Orvane::Testing {

class FakeOrvaneBackend;

/// The leaderboard paths of both service versions on a fake backend, all signed and bound to a
/// session the fake issued. A post or submission is echoed as one accepted high score at rank 1;
/// a read answers empty rows; a test replaces any path's answer with a body or an error of its
/// own.
class FakeLeaderboardEndpoints
{
public:
    static constexpr const char* V1_POST = "/leaderboards/post";
    static constexpr const char* V1_GET = "/leaderboards/get";
    static constexpr const char* SUBMIT = "/leaderboard/v1/score/submit";
    static constexpr const char* STATIC_SUBMIT = "/leaderboard/v1/static/score/submit";
    static constexpr const char* GET = "/leaderboard/v1/score/get";
    static constexpr const char* STATIC_GET = "/leaderboard/v1/static/score/get";

    /// Registers every path on `backend`, which must outlive this object.
    explicit FakeLeaderboardEndpoints(FakeOrvaneBackend& backend);

    /// `path` answers this body as it stands from now on.
    void SetReply(const std::string& path, std::string body);
    /// `path` answers the backend error `code` from now on.
    void SetError(const std::string& path, std::int32_t code, std::string message);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace Tarnby::Orvane::Testing
