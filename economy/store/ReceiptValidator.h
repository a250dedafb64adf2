#pragma once

#include <memory>
#include <string_view>

#include "platform/purchasing/NativePurchasing.h"
#include "platform/purchasing/SandboxReceipts.h"

class GrantedPurchasesSave;

enum class ReceiptCheck
{
    Valid,
    Unreadable,
    BadSignature,
    /// The receipt names another transaction or product than the confirmation.
    WrongPurchase,
    AlreadyGranted,
};

std::string_view ToString(ReceiptCheck check);

/// Decides whether a confirmed purchase may be granted: its receipt reads, its signature holds,
/// it names the confirmed transaction and product, and that transaction was never granted.
class ReceiptValidator
{
public:
    ReceiptValidator(std::shared_ptr<GrantedPurchasesSave> granted, SandboxReceipts receipts)
        : m_granted(std::move(granted)), m_receipts(std::move(receipts))
    {
    }

    ReceiptCheck Validate(const PurchasableProduct& purchase);

private:
    std::shared_ptr<GrantedPurchasesSave> m_granted;
    SandboxReceipts m_receipts;
};
