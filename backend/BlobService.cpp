/*
 * Turns each blob call into a request for the current user and its reply into a typed result. The
 * public methods share one path: MakeRequest gives a request or null, the method adds its
 * arguments, and SendOperation takes the request, a function that reads the reply, and the
 * caller's callback. Start has to run first, because it fetches the user service that MakeRequest
 * consults; until then the calls return null.
 */
#include "backend/BlobService.h"

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services {

namespace {

JsonList ToJsonList(const std::vector<std::int32_t>& ids)
{
    JsonList list;
    list.reserve(ids.size());
    for (const std::int32_t id : ids)
        list.emplace_back(id);
    return list;
}

}  // namespace

std::string BlobDescription::ToString() const
{
    return StringUtils::Format("[BlobDescription: Path={0}, ID={1}]", m_path, m_id);
}

std::optional<BlobDescription> BlobDescription::CreateFromDataTree(const JsonDictionary* tree)
{
    if (tree == nullptr)
        return std::nullopt;
    std::string path;
    std::int32_t id = 0;
    // Both members must read before a description is built, so a half-read tree yields none:
    // {"path":"a/b","id":"12"} passes the path and stops at the id.
    if (!Helpers::TryGetTypedValue(*tree, "path", path) || !Helpers::TryGetTypedValue(*tree, "id", id))
        return std::nullopt;
    return BlobDescription(std::move(path), id);
}

void BlobService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<Request> BlobService::MakeRequest(const std::string& path) const
{
    // Checked anew on each call, so a user who signs in after Start is picked up, and signing out
    // stops further requests.
    if (m_userService == nullptr || !m_userService->IsCurrentUserAuthenticated())
        return nullptr;
    return std::make_shared<Request>(path, m_userService->CurrentUser());
}

std::shared_ptr<BlobService::NewBlobOperation>
BlobService::GetNewBlob(const std::string& type, const CognitoAuthDetails& awsAuth,
                        std::function<void(const std::optional<BlobDescription>&)> onNewBlobRetreived)
{
    std::shared_ptr<Request> request = MakeRequest("/blob/get_new");
    if (request == nullptr)
        return nullptr;
    request->SetArgument("type", type);
    request->SetArgument("aws_identity", awsAuth.IdentityID());
    // None stands for a failed request and also for a good reply whose path or id does not read.
    return SendOperation<NewBlobOperation>(request, [](Request& r) {
        std::optional<BlobDescription> blob;
        if (r.IsSuccessful() && r.ResponseData())
            blob = BlobDescription::CreateFromDataTree(&*r.ResponseData());
        return blob;
    }, std::move(onNewBlobRetreived));
}

std::shared_ptr<BlobService::BlobsOperation>
BlobService::GetBlobs(const std::string& type, std::function<void(const std::optional<BlobList>&)> onUserBlobsRetreived)
{
    std::shared_ptr<Request> request = MakeRequest("/blob/get");
    if (request == nullptr)
        return nullptr;
    if (!type.empty())
        request->SetArgument("type", type);
    return SendOperation<BlobsOperation>(request, [](Request& r) {
        std::optional<BlobList> blobs;
        JsonList elements;
        if (r.IsSuccessful() && r.ResponseData() && Helpers::TryGetTypedValue(*r.ResponseData(), "blobs", elements))
        {
            // From here on the result is a list, even if it ends up empty, so "no blobs" stays
            // distinct from "no usable reply", which is none.
            blobs.emplace();
            for (const JsonValue& element : elements)
                if (element.IsDictionary())
                    if (std::optional<BlobDescription> blob = BlobDescription::CreateFromDataTree(&element.AsDictionary()))
                        blobs->push_back(std::move(*blob));
        }
        return blobs;
    }, std::move(onUserBlobsRetreived));
}

std::shared_ptr<BlobService::DeleteOperation>
BlobService::DeleteBlobs(const std::string& type, const std::optional<std::vector<std::int32_t>>& specificIds,
                         const std::optional<std::vector<std::int32_t>>& excludedIds,
                         std::function<void(bool success)> onDeleteFinished)
{
    std::shared_ptr<Request> request = MakeRequest("/blob/delete");
    if (request == nullptr)
        return nullptr;
    // Sent even when empty, unlike in GetBlobs.
    request->SetArgument("type", type);
    // Only nullopt leaves the member out; an empty vector is still sent, as [].
    if (specificIds)
        request->SetArgument("ids", ToJsonList(*specificIds));
    if (excludedIds)
        request->SetArgument("excluded_ids", ToJsonList(*excludedIds));
    return SendOperation<DeleteOperation>(request, [](Request& r) { return r.IsSuccessful(); },
                                          std::move(onDeleteFinished));
}

}  // namespace Tarnby::Orvane::Services
