#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UserState;

/// Why a change of the player's balances may not go ahead; NONE when it may.
enum class EWalletRefusal
{
    NONE,
    NO_PLAYER_STATE,
    /// A currency name the player state does not hold as a balance.
    UNKNOWN_CURRENCY,
    /// A price or grant of 0 or less: the caller meant something else.
    BAD_AMOUNT,
    /// The amount, or a balance or token tally after it, would pass the counters' 32-bit range.
    PASSES_RANGE,
    CANNOT_AFFORD,
};

/// One change of the player's balances: the currencies "CASH", "PREMIUM_CURRENCY",
/// "FRIENDSHIP_POINTS" and "ENERGY" by name, and draft tokens by id. Lines apply in order; the
/// Wallet checks and applies them as one.
class WalletChange
{
public:
    enum class EKind
    {
        SPEND,
        GRANT,
        TOKENS,
    };
    struct Line
    {
        EKind m_kind = EKind::SPEND;
        std::string m_currency;
        std::int64_t m_tokenId = 0;
        std::int64_t m_amount = 0;
    };

    /// A price: refused unless the balance covers it.
    WalletChange& Spend(std::string_view currency, std::int64_t amount);
    /// Lands clamped to the currency's cap (energy to the maximum energy), as the player state
    /// clamps every balance.
    WalletChange& Grant(std::string_view currency, std::int64_t amount);
    /// A signed change as the stat counters take it: below 0 spends, above 0 grants, 0 adds nothing.
    WalletChange& By(std::string_view currency, std::int64_t delta);
    /// A signed change of held draft tokens as the token counters take it: a take beyond the held
    /// count stops at 0 (and is tallied as spent), an id outside the token arrays changes nothing;
    /// only the counters' range refuses it.
    WalletChange& Tokens(std::int64_t tokenId, std::int64_t delta);

    bool Empty() const { return m_lines.empty(); }
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

/// The one way in for a change of the player's currencies, energy and draft tokens: every line is
/// checked first (known currency, a sane amount, affordable, within the counters' range) against
/// the balances as the earlier lines leave them, then all are applied, or none. The same check
/// answers the screens' "can the player pay this?".
class Wallet
{
public:
    /// Changes nothing and logs nothing.
    static EWalletRefusal Check(const UserState* user, const WalletChange& change);
    /// Whether the live player can pay `amount` of `currency` now. A price of 0 is always payable;
    /// a negative one, an unknown currency or a missing player state never.
    static bool CanAfford(std::string_view currency, std::int64_t amount);
    static bool CanAfford(const UserState* user, std::string_view currency, std::int64_t amount);

    /// Checks, then applies every line. A refusal is logged as a warning "<operation>: <change> is
    /// refused (<why>)" (a missing player state silently) and changes nothing. Does not save: for a
    /// change that is one step of a transaction that saves once at its end.
    static EWalletRefusal Apply(UserState* user, const WalletChange& change, std::string_view operation);
    /// Apply, then, when something was applied, one save of the player's data (inside a save scope,
    /// the scope's one save).
    static EWalletRefusal Commit(UserState* user, const WalletChange& change, std::string_view operation);
    /// Commit on the live player state.
    static EWalletRefusal Commit(const WalletChange& change, std::string_view operation);

    static std::string_view Describe(EWalletRefusal refusal);
    /// The lines as a log text, "-500 CASH, 1 of token 3", with the balances before the change.
    static std::string Describe(const UserState& user, const WalletChange& change);
};
