#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Testing {

class FakeOrvaneBackend;

/// The backend's user-state paths on a fake backend: a revisioned private document per user
/// ("/user/state/load", "/user/state/update", "/user/state/resolve"), public texts
/// ("/public/user/state/update", "/public/user/state/get") and blobs ("/blob/get_new",
/// "/blob/get", "/blob/delete"). Users are known by their session, added with AddUser.
///
/// Every user starts with an empty document at the empty version. A write whose base version is
/// the current one is accepted and stamped with a new version ("v1", "v2", ... across the fake);
/// any other is refused with {"conflict": {"version", "data"}} holding the current copy. A resolve
/// follows the same rule, so it wins only when based on the copy it saw.
class FakeUserStateEndpoints
{
public:
    struct Document
    {
        std::string m_version;
        JsonDictionary m_data;
    };
    struct Blob
    {
        std::string m_type;
        std::string m_path;
        std::int32_t m_id = 0;
    };

    /// Registers the paths on `backend`, which must outlive this object.
    explicit FakeUserStateEndpoints(FakeOrvaneBackend& backend);
    /// Releases a held write first.
    ~FakeUserStateEndpoints();
    FakeUserStateEndpoints(const FakeUserStateEndpoints&) = delete;
    FakeUserStateEndpoints& operator=(const FakeUserStateEndpoints&) = delete;

    /// The session is accepted by the backend from now on and stands for this user.
    void AddUser(std::int64_t userId, const std::string& sessionId);

    Document GetDocument(std::int64_t userId) const;
    /// A write by some other device: the document changes and gets a new version, returned.
    std::string WriteDocument(std::int64_t userId, JsonDictionary data);

    /// The next write (update or resolve) to arrive waits, before it is handled, until
    /// ReleaseHeldWrite (or five seconds).
    void HoldNextWrite();
    /// True once the held write has arrived and is waiting.
    bool HeldWriteWaiting() const;
    void ReleaseHeldWrite();

    std::optional<std::string> PublicState(std::int64_t userId) const;
    void SetPublicState(std::int64_t userId, std::string state);

    std::vector<Blob> Blobs(std::int64_t userId) const;

private:
    struct State;
    FakeOrvaneBackend& m_backend;
    std::shared_ptr<State> m_state;
};

}  // namespace Tarnby::Orvane::Testing
