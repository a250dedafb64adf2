#include "platform/purchasing/NativePurchasing.h"

#include "platform/purchasing/SandboxPurchasingService.h"

namespace {

std::shared_ptr<IPurchasingService>& Installed()
{
    static std::shared_ptr<IPurchasingService> s_service;
    return s_service;
}

}  // namespace

std::string_view ToString(InitializationFailureReason reason)
{
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason)
{
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

std::shared_ptr<IPurchasingService> NativePurchasing::Service()
{
    auto& service = Installed();
    if (!service)
        service = std::make_shared<SandboxPurchasingService>();
    return service;
}

void NativePurchasing::SetService(std::shared_ptr<IPurchasingService> service) { Installed() = std::move(service); }
