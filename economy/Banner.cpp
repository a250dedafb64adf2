/*
 * Turns one inbox banner into JSON text and back, and works out the texts and the card it shows.
 * Save and Load share one set of member names, so a name changed in one must change in the other
 * or its value is not restored. Title and body are kept as bracketed keys and stripped only when
 * read, so the saved text holds the raw keys. PopulateCard looks its card up anew at each call,
 * through the card database and, by card source, the event rewards or the banner manager, so its
 * result can change while the banner does not.
 */
#include "economy/Banner.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/BannerLinks.h"
#include "economy/BannerManager.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/EventRewardTier.h"
#include "store/SaveRecord.h"

namespace {

constexpr std::string_view TOURNAMENT_BANNER_LINK = "com.tarnby.dwk/multiplayer";

// "[ID_LEGENDARY_RARE]" becomes "LEGENDARY_RARE". The parts are removed wherever they stand, not
// just at the ends, and a text without them comes back unchanged.
std::string WithoutIdBrackets(std::string text)
{
    for (const std::string_view part : {std::string_view("[ID_"), std::string_view("]")})
    {
        // After an erase, `at` already points at the text that followed the removed part, so the
        // search goes on from there without a step forward.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
            text.erase(at, part.size());
    }
    return text;
}

}  // namespace

Banner::Banner(std::string title, std::string body, std::optional<TokenMap> tokens, std::string deepLink,
               std::string backgroundImage, std::int64_t endTime, std::int32_t cardId, bool showTimer,
               BANNER_CARD_SOURCE cardSource)
    : m_title(std::move(title))
    , m_body(std::move(body))
    , Tokens(std::move(tokens))
    , m_deepLink(std::move(deepLink))
    , m_endTime(endTime)
    , m_cardId(cardId)
    , m_backgroundImage(std::move(backgroundImage))
    , m_showTimer(showTimer)
    , m_cardSource(cardSource)
{
}

std::string Banner::Save() const
{
    JsonDictionary members;
    members.Set("title", m_title);
    members.Set("body", m_body);
    members.Set("link", m_deepLink);
    members.Set("background", m_backgroundImage);
    members.Set("end", m_endTime);
    members.Set("card", m_cardId);
    members.Set("card_source", static_cast<std::int32_t>(m_cardSource));
    if (Tokens)
    {
        // Two tokens give token_0 to token_4 with the last three pairs empty; seven tokens give
        // all seven. A banner without a map writes no pairs, and Load turns that into an empty
        // map.
        const std::size_t pairs = std::max(Tokens->size(), static_cast<std::size_t>(MAX_BANNER_TOKENS));
        for (std::size_t n = 0; n < pairs; ++n)
        {
            const bool real = n < Tokens->size();
            members.Set("token_" + std::to_string(n), real ? (*Tokens)[n].first : std::string());
            members.Set("token_value_" + std::to_string(n), real ? (*Tokens)[n].second : std::string());
        }
    }
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

void Banner::Load(std::string_view text)
{
    const JsonValue root = JSON::Deserialise(text);
    // Checked before the first member is read, so a failed load leaves the banner as it was.
    if (!root.IsDictionary())
        throw SaveRecordValueError("The banner text is not a JSON object.");
    const JsonDictionary& members = root.AsDictionary();
    SaveRecord::MemberReader reader(members, "Banner");
    reader.Read("title", m_title);
    reader.Read("body", m_body);
    reader.Read("link", m_deepLink);
    reader.Read("background", m_backgroundImage);
    // Read back at the width it is written with, so end times past 2038 survive.
    reader.Read("end", m_endTime);
    reader.Read("card", m_cardId);
    reader.Read("card_source", m_cardSource);

    // Pairs past the padded five are read too, so a banner with more tokens keeps them all.
    TokenMap tokens;
    // The loop ends at the first incomplete pair from index 5 on; a gap below that is only
    // skipped. Without token_1, token_2 is still read, but without token_5, token_6 is not.
    for (std::size_t n = 0;; ++n)
    {
        const JsonValue* name = members.Find("token_" + std::to_string(n));
        const JsonValue* value = members.Find("token_value_" + std::to_string(n));
        const bool present = name != nullptr && value != nullptr;
        if (!present && n >= static_cast<std::size_t>(MAX_BANNER_TOKENS))
            break;
        if (!present || name->IsNull() || value->IsNull())
            continue;
        std::string tokenName = SaveRecord::ValueText(*name);
        // An empty name is the padding from Save. A name that occurs twice keeps its first
        // position and takes the last value.
        if (!tokenName.empty())
            SetToken(tokens, std::move(tokenName), SaveRecord::ValueText(*value));
    }
    Tokens = std::move(tokens);
    m_showTimer = false;
}

std::string Banner::GetTitle() const { return WithoutIdBrackets(m_title); }

std::string Banner::GetBody() const { return WithoutIdBrackets(m_body); }

bool Banner::IsATournamentBanner() const { return m_deepLink == TOURNAMENT_BANNER_LINK; }

// Replacing in place keeps the insertion order, which decides the index each token is saved under.
void Banner::SetToken(TokenMap& tokens, std::string name, std::string value)
{
    for (auto& [existing, existingValue] : tokens)
    {
        if (existing == name)
        {
            existingValue = std::move(value);
            return;
        }
    }
    tokens.emplace_back(std::move(name), std::move(value));
}

// A source that yields nothing just leaves `definition` empty, so one fallback after the branches
// covers them all.
std::shared_ptr<CardInstance> Banner::PopulateCard() const
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    if (database == nullptr)
        return nullptr;
    CardDatabase::CardDataPtr definition;
    if (m_cardSource == BANNER_CARD_SOURCE::BANNER_CARD_TOURNAMENT)
    {
        const auto* rewards = FindSingleton<IBannerEventRewards>();
        const std::vector<EventRewardTier>* tiers = rewards ? rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition()) : nullptr;
        if (tiers != nullptr && !tiers->empty())
            definition = database->GetCardDataByCardID(tiers->front().GetBestCardId());
    }
    else if (m_cardSource == BANNER_CARD_SOURCE::BANNER_CARD_COTW)
    {
        const auto* manager = FindSingleton<BannerManager>();
        const DraftList* list = manager ? manager->GetPremiumDraftList().get() : nullptr;
        if (list != nullptr && !list->GetSelectFromAthleteIDs().empty())
            definition = database->GetCardDataByCardID(list->GetSelectFromAthleteIDs().front());
    }
    else
    {
        definition = database->GetCardDataByCardID(m_cardId);
    }
    if (!definition)
        definition = database->GetCardDataByCardID(FALLBACK_CARD_ID);
    if (!definition)
        return nullptr;
    // The lookup by id is needed because the evolution comes as a plain pointer and the instance
    // is built from a CardDataPtr. If it finds nothing, the earlier definition stays. The fallback
    // card passes through this step too.
    if (const CardData* last = GameDataUtils::GetAthleteMaxEvoData(*definition); last != nullptr && last != definition.get())
        if (CardDatabase::CardDataPtr found = database->GetCardDataByCardID(last->GetID()))
            definition = std::move(found);
    // The level must be taken after the evolution step, since it belongs to the definition finally
    // chosen.
    return std::make_shared<CardInstance>(-1, definition, definition->GetMaxLevel());
}
