#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/CognitoAuthDetails.h"
#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// One storage slot of the backend: where it lives and its id.
class BlobDescription
{
public:
    BlobDescription() = default;
    BlobDescription(std::string path, std::int32_t id) : m_path(std::move(path)), m_id(id) {}

    const std::string& Path() const { return m_path; }
    std::int32_t ID() const { return m_id; }
    void SetID(std::int32_t id) { m_id = id; }

    std::string ToString() const;

    /// None for no tree, or unless "path" is a text and "id" a number that reads as a 32-bit int.
    static std::optional<BlobDescription> CreateFromDataTree(const JsonDictionary* tree);

    bool operator==(const BlobDescription& other) const = default;

private:
    std::string m_path;
    std::int32_t m_id = 0;
};

/// Asks the backend for new blobs of a kind, lists the current user's blobs and deletes them.
/// Every call needs an authenticated current user: without one it returns none, sends nothing and
/// never calls back.
class BlobService : public OnlineService
{
public:
    using BlobList = std::vector<BlobDescription>;
    using NewBlobOperation = AsyncOrvaneOperation<std::optional<BlobDescription>>;
    using BlobsOperation = AsyncOrvaneOperation<std::optional<BlobList>>;
    using DeleteOperation = AsyncOrvaneOperation<bool>;

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The callback may be empty; it gets none when the request failed.
    std::shared_ptr<NewBlobOperation> GetNewBlob(const std::string& type, const CognitoAuthDetails& awsAuth,
                                                 std::function<void(const std::optional<BlobDescription>&)>
                                                     onNewBlobRetreived = {});
    /// An empty type lists blobs of every type.
    std::shared_ptr<BlobsOperation> GetBlobs(const std::string& type,
                                             std::function<void(const std::optional<BlobList>&)> onUserBlobsRetreived);
    /// `specificIds` and `excludedIds` are sent only when given.
    std::shared_ptr<DeleteOperation> DeleteBlobs(const std::string& type,
                                                 const std::optional<std::vector<std::int32_t>>& specificIds,
                                                 const std::optional<std::vector<std::int32_t>>& excludedIds,
                                                 std::function<void(bool success)> onDeleteFinished);

private:
    std::shared_ptr<Request> MakeRequest(const std::string& path) const;

    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
