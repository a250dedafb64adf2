// The store's paths and the rest of the client's small services.
//
// Purchases are not here: the game checks its store's receipts and grants a purchase on the
// device, once per transaction, and sends the backend nothing about it.
//
// Rows kept:
//   "store_setting" / "offer_signing_key"  the key offers are signed with (SubscriptionOffers.h)

#include <set>
#include <string>
#include <utility>

#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"
#include "server/SubscriptionOffers.h"

namespace Tarnby::Server {

namespace {

/// The client's "cloud identity" error: no credentials of that provider are handed out here.
constexpr std::int32_t AWS_ERROR = 120001;

Reply SignOffer(const std::set<std::string>& subscriptions, const Call& call, StoreTransaction& store)
{
    SubscriptionOffers::Offer offer;
    offer.m_product = Field::Text(call.m_message, "product");
    offer.m_offer = Field::Text(call.m_message, "offer");
    offer.m_bundleId = Field::Text(call.m_message, "bundle_id");
    offer.m_account = *call.m_account;
    if (!SubscriptionOffers::IsWellFormedId(offer.m_offer) || !SubscriptionOffers::IsWellFormedId(offer.m_bundleId))
        return Reply::Error(ErrorCode::UNKNOWN, "An offer needs an offer id and a bundle id");
    if (!subscriptions.contains(offer.m_product))
        return Reply::Error(ErrorCode::UNKNOWN, "Not a subscription of the store");
    std::optional<JsonDictionary> signature = SubscriptionOffers::Sign(store, offer, call.m_now);
    if (!signature)
        return Reply::Error(ErrorCode::INTERNAL, "Offers cannot be signed");
    return Reply::Ok(std::move(*signature));
}

}  // namespace

void AddStoreRoutes(Router& router, const ServerContent& content)
{
    router.GetStorage().Transact([](StoreTransaction& store) { SubscriptionOffers::EnsureKey(store); });
    const RouteOptions signedIn{true, true};
    router.Add("/subscription/v1/sign", signedIn,
               [subscriptions = SubscriptionOffers::ReadSubscriptionProducts(content.m_folder)](
                   const Call& call, StoreTransaction& store) { return SignOffer(subscriptions, call, store); });
    router.Add("/aws/login", signedIn, [](const Call&, StoreTransaction&) {
        return Reply::Error(AWS_ERROR, "No cloud identity pool is served here");
    });
}

}  // namespace Tarnby::Server
