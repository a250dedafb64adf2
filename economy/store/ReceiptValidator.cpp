/*
 * Compares a purchase with its own receipt and with the ids already granted. The checks run in a
 * fixed order and the first that fails is the answer, so the receipt's fields are compared only
 * after its signature has held.
 */
#include "economy/store/ReceiptValidator.h"

#include "economy/store/GrantedPurchasesSave.h"

std::string_view ToString(ReceiptCheck check)
{
    switch (check) {
    case ReceiptCheck::Valid: return "valid";
    case ReceiptCheck::Unreadable: return "unreadable";
    case ReceiptCheck::BadSignature: return "bad signature";
    case ReceiptCheck::WrongPurchase: return "names another purchase";
    case ReceiptCheck::AlreadyGranted: return "already granted";
    }
    return "unknown";
}

ReceiptCheck ReceiptValidator::Validate(const PurchasableProduct& purchase)
{
    const std::optional<SandboxReceipts::Receipt> receipt = SandboxReceipts::Read(purchase.m_receipt);
    if (!receipt)
        return ReceiptCheck::Unreadable;
    if (!m_receipts.Verify(*receipt))
        return ReceiptCheck::BadSignature;
    if (receipt->m_transactionId != purchase.m_transactionId || receipt->m_productId != purchase.m_id)
        return ReceiptCheck::WrongPurchase;
    // Without a granted record this check is skipped, and a repeated transaction comes out as
    // Valid.
    if (m_granted && m_granted->Contains(receipt->m_transactionId))
        return ReceiptCheck::AlreadyGranted;
    return ReceiptCheck::Valid;
}
