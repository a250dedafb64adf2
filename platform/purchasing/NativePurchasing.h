#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The platform's in-app purchasing service as the store calls it. Without a phone the desktop
// sandbox plays it (SandboxPurchasingService).

enum class PurchaseProductType
{
    Consumable,
    NonConsumable,
    Subscription,
};

/// One product the game asks the service to sell.
struct PurchaseProductDefinition
{
    std::string m_id;
    PurchaseProductType m_type = PurchaseProductType::Consumable;
    /// The price the game lists it at, as a store account would be set up with it; a real
    /// service answers with its own, the desktop sandbox sells at this one. Empty when unknown.
    std::string m_listedPriceString;
    double m_listedPrice = 0.0;
    std::string m_listedCurrencyCode;
};

enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

/// A product as the service knows it; a confirmed purchase also carries its transaction and receipt.
struct PurchasableProduct
{
    std::string m_id;
    PurchaseProductType m_type = PurchaseProductType::Consumable;
    std::string m_localizedPriceString;
    std::string m_localizedTitle;
    double m_localizedPrice = 0.0;
    std::string m_isoCurrencyCode;
    bool m_availableToPurchase = false;
    std::string m_transactionId;
    std::string m_receipt;
};

/// What the listener answers to a confirmed purchase: complete settles it; pending leaves it to
/// be delivered again.
enum class PurchaseProcessingResult
{
    Complete = 0,
    Pending = 1,
};

/// Receives the service's answers, always on the main thread, never inside the call that caused them.
class IPurchasingListener
{
public:
    virtual ~IPurchasingListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchasableProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const PurchasableProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnDeferred(const PurchasableProduct& product) = 0;
};

class IPurchasingService
{
public:
    virtual ~IPurchasingService() = default;
    /// Registers the products and starts the initialisation; the listener must outlive the service's
    /// use of it or be taken back with SetListener(nullptr).
    virtual void Initialize(const std::vector<PurchaseProductDefinition>& products, IPurchasingListener* listener) = 0;
    virtual void SetListener(IPurchasingListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    /// The service's product of that id, or none; valid until the next Initialize.
    virtual const PurchasableProduct* WithID(std::string_view id) const = 0;
    virtual void InitiatePurchase(std::string_view id) = 0;
    /// Settles a purchase the listener answered as pending.
    virtual void ConfirmPendingPurchase(const PurchasableProduct& purchase) = 0;
    /// Delivers the answers queued in earlier frames; the store calls it each frame while answers wait.
    virtual void Poll() = 0;
    /// True while answers wait for a Poll.
    virtual bool HasQueuedAnswers() const = 0;
    /// Called whenever an answer is queued, so whoever polls can rest in between; none to stop.
    virtual void SetAnswerQueued(std::function<void()> queued) = 0;
};

/// Which purchasing service the store talks to. Main thread only.
class NativePurchasing
{
public:
    /// The installed service; a sandbox until another is installed.
    static std::shared_ptr<IPurchasingService> Service();
    /// None installs a fresh sandbox.
    static void SetService(std::shared_ptr<IPurchasingService> service);
};
