/*
 * Checks a list of spends, grants and token changes against the player's balances, and applies it
 * only if every line passes. A caller builds the list with the chaining methods of WalletChange
 * and hands it to Apply, or to Commit when the result should also be saved. Check simulates the
 * lines in order on copies of the balances, so a refusal is known before the player state is
 * touched. Refusals of an existing player state are logged with the change and its reason, and the
 * reason is returned as an enum value.
 */
#include "services/transactions/Wallet.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Held in 64 bits, so sums and limits are compared without wrapping at the 32-bit range.
constexpr std::int64_t LARGEST = std::numeric_limits<std::int32_t>::max();

/// The cap the player state clamps a balance to, or none for a name it holds no balance under.
std::optional<std::int64_t> Cap(const UserState& user, std::string_view currency)
{
    if (currency == "CASH")
        return UserState::MAX_CASH;
    if (currency == "PREMIUM_CURRENCY")
        return UserState::MAX_PREMIUM_CURRENCY;
    if (currency == "FRIENDSHIP_POINTS")
        return UserState::MAX_FRIENDSHIP_POINTS;
    // The one cap that comes from the user state itself rather than from a constant.
    if (currency == "ENERGY")
        return user.GetMaxEnergy();
    return std::nullopt;
}

// Stops at the first line that fails and returns its reason, so line order can decide which
// refusal is reported. For a currency line, an unknown name is reported before a bad amount, and a
// bad amount before a range or balance problem.
EWalletRefusal CheckLines(const UserState& user, const WalletChange& change)
{
    // Balances as the lines before leave them, so two prices of one currency add up.
    std::map<std::string, std::int64_t, std::less<>> balances;
    std::vector<std::pair<std::int32_t, std::int32_t>> tokens;
    for (const WalletChange::Line& line : change.Lines()) {
        if (line.m_kind == WalletChange::EKind::TOKENS) {
            if (line.m_tokenId < std::numeric_limits<std::int32_t>::min() || line.m_tokenId > LARGEST ||
                line.m_amount < std::numeric_limits<std::int32_t>::min() || line.m_amount > LARGEST)
                return EWalletRefusal::PASSES_RANGE;
            // The list grows with each token line and is checked as a whole, so changes to the
            // same token are judged together. Unlike currency lines, token lines carry their own
            // sign and may be zero or negative.
            tokens.emplace_back(static_cast<std::int32_t>(line.m_tokenId), static_cast<std::int32_t>(line.m_amount));
            if (!user.CanAddDraftTokens(tokens))
                return EWalletRefusal::PASSES_RANGE;
            continue;
        }
        const std::optional<std::int64_t> cap = Cap(user, line.m_currency);
        if (!cap)
            return EWalletRefusal::UNKNOWN_CURRENCY;
        if (line.m_amount <= 0)
            return EWalletRefusal::BAD_AMOUNT;
        if (line.m_amount > LARGEST)
            return EWalletRefusal::PASSES_RANGE;
        // The player's balance is taken only for the first line of a currency; later lines find
        // the running value, because try_emplace leaves an existing entry alone. With 100 in hand,
        // a spend of 60 leaves 40, so a second spend of 50 is refused although each would fit
        // alone.
        auto [it, added] = balances.try_emplace(line.m_currency, user.GetStat(line.m_currency));
        std::int64_t& balance = it->second;
        if (line.m_kind == WalletChange::EKind::SPEND) {
            if (balance < line.m_amount)
                return EWalletRefusal::CANNOT_AFFORD;
            balance -= line.m_amount;
        } else {
            if (balance + line.m_amount > LARGEST)
                return EWalletRefusal::PASSES_RANGE;
            // A grant over the cap is cut down, not refused, and later lines see the cut balance.
            // With a cap of 500 and a balance of 490, a grant of 20 leaves 500, so a following
            // spend of 505 cannot be afforded.
            balance = std::clamp<std::int64_t>(balance + line.m_amount, 0, *cap);
        }
    }
    return EWalletRefusal::NONE;
}

}  // namespace

WalletChange& WalletChange::Spend(std::string_view currency, std::int64_t amount)
{
    m_lines.push_back(Line{EKind::SPEND, std::string(currency), 0, amount});
    return *this;
}

WalletChange& WalletChange::Grant(std::string_view currency, std::int64_t amount)
{
    m_lines.push_back(Line{EKind::GRANT, std::string(currency), 0, amount});
    return *this;
}

// Turns a signed difference into a spend or a grant, since both take positive amounts. -30 becomes
// a spend of 30, and 0 adds no line at all, because a line of 0 would be refused.
WalletChange& WalletChange::By(std::string_view currency, std::int64_t delta)
{
    // The lowest int64 has no positive counterpart; as a spend it is refused all the same.
    if (delta < 0)
        return Spend(currency, delta == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -delta);
    if (delta > 0)
        return Grant(currency, delta);
    return *this;
}

WalletChange& WalletChange::Tokens(std::int64_t tokenId, std::int64_t delta)
{
    m_lines.push_back(Line{EKind::TOKENS, {}, tokenId, delta});
    return *this;
}

EWalletRefusal Wallet::Check(const UserState* user, const WalletChange& change)
{
    if (!user || !user->GetUserStateSave())
        return EWalletRefusal::NO_PLAYER_STATE;
    return CheckLines(*user, change);
}

bool Wallet::CanAfford(std::string_view currency, std::int64_t amount)
{
    return CanAfford(PlayerStateServices::FindLiveUserState(), currency, amount);
}

bool Wallet::CanAfford(const UserState* user, std::string_view currency, std::int64_t amount)
{
    if (!user || !user->GetUserStateSave())
        return false;
    // A price of 0 is affordable in any known currency. It is answered here because Check would
    // refuse a spend of 0 as a bad amount.
    if (amount == 0)
        return Cap(*user, currency).has_value();
    return Check(user, WalletChange().Spend(currency, amount)) == EWalletRefusal::NONE;
}

EWalletRefusal Wallet::Apply(UserState* user, const WalletChange& change, std::string_view operation)
{
    const EWalletRefusal refusal = Check(user, change);
    // Returned before the warning below, which dereferences the user to describe its balances.
    if (refusal == EWalletRefusal::NO_PLAYER_STATE)
        return refusal;
    if (refusal != EWalletRefusal::NONE) {
        engine::Console::Warning(std::string(operation) + ": " + Describe(*user, change) + " is refused (" +
                                 std::string(Describe(refusal)) + ")");
        return refusal;
    }
    // Checked above: every amount fits the counters.
    for (const WalletChange::Line& line : change.Lines()) {
        switch (line.m_kind) {
        // The amount is between 1 and the 32-bit maximum, so its negative fits the cast as well.
        case WalletChange::EKind::SPEND: user->AddStat(line.m_currency, static_cast<std::int32_t>(-line.m_amount)); break;
        case WalletChange::EKind::GRANT: user->AddStat(line.m_currency, static_cast<std::int32_t>(line.m_amount)); break;
        case WalletChange::EKind::TOKENS:
            user->AddDraftToken(static_cast<std::int32_t>(line.m_tokenId), static_cast<std::int32_t>(line.m_amount));
            break;
        }
    }
    return EWalletRefusal::NONE;
}

EWalletRefusal Wallet::Commit(const WalletChange& change, std::string_view operation)
{
    return Commit(PlayerStateServices::FindLiveUserState(), change, operation);
}

// Saves only when something was applied: a refused change and an empty one both leave the save
// manager alone, though the empty one still returns NONE.
EWalletRefusal Wallet::Commit(UserState* user, const WalletChange& change, std::string_view operation)
{
    const EWalletRefusal refusal = Apply(user, change, operation);
    if (refusal == EWalletRefusal::NONE && !change.Empty())
        if (SaveManager* save = FindSingleton<SaveManager>())
            save->SaveUserData();
    return refusal;
}

std::string_view Wallet::Describe(EWalletRefusal refusal)
{
    switch (refusal) {
    case EWalletRefusal::NONE: return "allowed";
    case EWalletRefusal::NO_PLAYER_STATE: return "no player state";
    case EWalletRefusal::UNKNOWN_CURRENCY: return "unknown currency";
    case EWalletRefusal::BAD_AMOUNT: return "an amount of 0 or less";
    case EWalletRefusal::PASSES_RANGE: return "passes the counters' range";
    case EWalletRefusal::CANNOT_AFFORD: return "cannot afford";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "unknown refusal";
}

// The balances shown are the player's present ones, not running values. Two spends of 60 and 50
// CASH on 100 read "-60 CASH on a balance of 100, -50 CASH on a balance of 100".
std::string Wallet::Describe(const UserState& user, const WalletChange& change)
{
    std::string text;
    for (const WalletChange::Line& line : change.Lines()) {
        if (!text.empty())
            text += ", ";
        if (line.m_kind == WalletChange::EKind::TOKENS) {
            text += std::to_string(line.m_amount) + " of token " + std::to_string(line.m_tokenId);
            continue;
        }
        const std::int64_t signedAmount = line.m_kind == WalletChange::EKind::SPEND ? -line.m_amount : line.m_amount;
        text += std::to_string(signedAmount) + " " + line.m_currency;
        // An unknown currency is named without a balance, as the player state holds none under
        // that name.
        if (Cap(user, line.m_currency))
            text += " on a balance of " + std::to_string(user.GetStat(line.m_currency));
    }
    return text.empty() ? "an empty change" : text;
}
