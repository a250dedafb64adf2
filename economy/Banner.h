#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CardInstance;

/// Where the card a banner shows comes from. A message may also give 3, which behaves like
/// BANNER_CARD_ID.
enum class BANNER_CARD_SOURCE : std::int32_t
{
    BANNER_CARD_ID = 0,
    BANNER_CARD_COTW = 1,
    BANNER_CARD_TOURNAMENT = 2,
};

/// One inbox banner: title and body text keys with their placeholder values, the in-game link it
/// opens, its picture, end time and card. Plain data, held by value by the banner record.
class Banner
{
public:
    static constexpr std::int32_t MAX_BANNER_TOKENS = 5;
    static constexpr std::int32_t FALLBACK_CARD_ID = 30;

    /// Placeholder name -> value, in insertion order.
    using TokenMap = std::vector<std::pair<std::string, std::string>>;

    Banner() = default;
    Banner(std::string title, std::string body, std::optional<TokenMap> tokens, std::string deepLink,
           std::string backgroundImage, std::int64_t endTime, std::int32_t cardId, bool showTimer,
           BANNER_CARD_SOURCE cardSource);

    /// "title", "body", "link", "background", "end", "card", "card_source", then, when the banner
    /// has a token map, "token_<n>" and "token_value_<n>" for each token, padded with empty texts
    /// to MAX_BANNER_TOKENS pairs.
    std::string Save() const;
    /// Reads what Save writes into a new token map, keeping the pairs whose name is not empty;
    /// the countdown flag becomes false. Each fixed member is read on its own: one that is missing
    /// or unreadable keeps its value and is logged. Throws SaveRecordValueError when the text is
    /// no JSON object, before anything changes.
    void Load(std::string_view text);

    /// The title key without its "[ID_" and "]", ready for translation.
    std::string GetTitle() const;
    std::string GetBody() const;
    /// The banner links to the multiplayer screen.
    bool IsATournamentBanner() const;

    /// A new card at its maximum level, instance id -1, of the final evolution of the card the
    /// source names: the best card of the player's partition's first prize tier, the premium
    /// draft list's first selectable athlete, or m_cardId; card FALLBACK_CARD_ID when that has
    /// no definition. None without a card database or either definition.
    std::shared_ptr<CardInstance> PopulateCard() const;

    /// Sets `name` to `value`, in place when the map already holds the name.
    static void SetToken(TokenMap& tokens, std::string name, std::string value);

    /// Text keys in square brackets, such as "[ID_LEGENDARY_RARE]".
    std::string m_title;
    std::string m_body;
    /// None for a banner made without replacements.
    std::optional<TokenMap> Tokens;
    /// "com.tarnby.dwk/" followed by a target.
    std::string m_deepLink;
    /// Server time in seconds.
    std::int64_t m_endTime = 0;
    /// -1 or less for none.
    std::int32_t m_cardId = -1;
    std::string m_backgroundImage;
    /// Not saved.
    bool m_showTimer = false;
    BANNER_CARD_SOURCE m_cardSource = BANNER_CARD_SOURCE::BANNER_CARD_ID;
};
