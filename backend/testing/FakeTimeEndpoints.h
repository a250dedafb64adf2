#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tarnby::Orvane::Testing {

class FakeOrvaneBackend;

/// The backend's clock on a fake backend: "/time" answers {"utc": seconds} (signed, no session)
/// with the time the test sets, or a queued failure or raw body.
class FakeTimeEndpoints
{
public:
    /// Registers "/time" on `backend`, which must outlive this object.
    explicit FakeTimeEndpoints(FakeOrvaneBackend& backend);

    /// Whole seconds since 1970 UTC that "/time" answers from now on.
    void SetServerTime(std::int64_t utcSeconds);
    /// The next call answers the backend error `code`.
    void FailNext(std::int32_t code);
    /// The next call answers this body as it stands.
    void ReplyNextRaw(std::string body);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace Tarnby::Orvane::Testing
