/*
 * Turns the record's banners into JSON text and back, puts the first-purchase offer on show, and
 * prints the state for debugging. Save nests each banner as the text of its own Save, and Read
 * hands that text to the Load of the matching banner. The two optional banners are written when
 * present, and Read takes an absent one as no change. Reading the text of a record without a
 * current banner therefore does not clear one that the reading record already holds.
 */
#include "economy/BannerManagerData.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "BannerManagerData";

// Gives null for a value outside the three names, since a loaded card source can be another
// number, such as 3. PrintState then prints the number instead.
const char* CardSourceName(BANNER_CARD_SOURCE source)
{
    switch (source)
    {
    case BANNER_CARD_SOURCE::BANNER_CARD_ID: return "BANNER_CARD_ID";
    case BANNER_CARD_SOURCE::BANNER_CARD_COTW: return "BANNER_CARD_COTW";
    case BANNER_CARD_SOURCE::BANNER_CARD_TOURNAMENT: return "BANNER_CARD_TOURNAMENT";
    }
    return nullptr;
}

// Each banner loads into a copy, so a text that is no object leaves the banner untouched.
template <class BannerType>
BannerType Loaded(const BannerType& banner, const JsonValue& value)
{
    // Starting from the present banner rather than a blank one also lets a member that the text
    // lacks keep its value.
    BannerType copy = banner;
    copy.Load(SaveRecord::ValueText(value));
    return copy;
}

}  // namespace

std::string BannerManagerData::Save()
{
    JsonObjectWriter members;
    members.Member(SALE_BANNER_KEY, SaleBanner.Save());
    members.Member(AD_CAMPAIGN_BANNER_KEY, AdCampaignBanner.Save());
    if (CurrentBanner)
        members.Member(CURRENT_BANNER_KEY, CurrentBanner->Save());
    if (SavedBanner)
        members.Member(SAVED_BANNER_KEY, SavedBanner->Save());
    return members.Text();
}

void BannerManagerData::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(SALE_BANNER_KEY, SaleBanner, [this](const JsonValue& v) { return Loaded(SaleBanner, v); });
    reader.Read(AD_CAMPAIGN_BANNER_KEY, AdCampaignBanner, [this](const JsonValue& v) { return Loaded(AdCampaignBanner, v); });
    const JsonValue* current = members.Find(CURRENT_BANNER_KEY);
    // Tested before the reader is asked, because the reader logs a missing key, and having no
    // current banner is a normal state that must not cause a warning.
    if (current != nullptr && !current->IsNull())
    {
        reader.Read(CURRENT_BANNER_KEY, CurrentBanner, [this](const JsonValue& v) {
            // A record without a current banner loads into a blank one. Otherwise the one on show
            // is the base, so a text without "background" keeps the present picture.
            return std::optional<Banner>(Loaded(CurrentBanner.value_or(Banner()), v));
        });
    }
    const JsonValue* saved = members.Find(SAVED_BANNER_KEY);
    // Starts from a blank banner, unlike the current one, so nothing of an earlier held-back
    // banner mixes into the one read.
    if (saved != nullptr && !saved->IsNull())
        reader.Read(SAVED_BANNER_KEY, SavedBanner, [](const JsonValue& v) { return std::optional<Banner>(Loaded(Banner(), v)); });
}

void BannerManagerData::Reset()
{
    SaleBanner.Expiry_time = 0;
    AdCampaignBanner.Expiry_time = 0;
    AdCampaignBanner.Deeplink.clear();
    // An existing banner is overwritten field by field. Calling emplace on it would build a new
    // one and lose the tokens and countdown flag that must stay.
    if (!CurrentBanner)
        CurrentBanner.emplace();
    CurrentBanner->m_title = FIRST_OFFER_TITLE;
    CurrentBanner->m_body = FIRST_OFFER_BODY;
    CurrentBanner->m_deepLink = FIRST_OFFER_LINK;
    CurrentBanner->m_backgroundImage = FIRST_OFFER_BACKGROUND;
    CurrentBanner->m_endTime = 0;
    CurrentBanner->m_cardId = -1;
    CurrentBanner->m_cardSource = BANNER_CARD_SOURCE::BANNER_CARD_ID;
}

std::string BannerManagerData::PrintTokens() const
{
    std::string out;
    if (!CurrentBanner || !CurrentBanner->Tokens)
        return out;
    for (const auto& [name, value] : *CurrentBanner->Tokens)
    {
        out += name;
        out += '=';
        out += value;
        out += ',';
    }
    return out;
}

std::string BannerManagerData::PrintState()
{
    std::string out = RecordText::DebugBanner("Banner Manager");
    // Line puts its line break in front of the text, so this first heading is appended directly
    // and the last break is added by hand at the end.
    out += "SaleBanner,--------------";
    RecordText::Line(out, "Expiry_time", ElementText(SaleBanner.Expiry_time));
    RecordText::Line(out, "Enabled", ElementText(SaleBanner.Enabled));
    RecordText::Line(out, "AdCampaignBanner", "--------------");
    RecordText::Line(out, "Expiry_time", ElementText(AdCampaignBanner.Expiry_time));
    RecordText::Line(out, "Deeplink", AdCampaignBanner.Deeplink);
    RecordText::Line(out, "CurrentBanner", "--------------");
    const Banner none;
    const Banner& banner = CurrentBanner ? *CurrentBanner : none;
    const bool present = CurrentBanner.has_value();
    RecordText::Line(out, "m_title", banner.m_title);
    RecordText::Line(out, "m_body", banner.m_body);
    RecordText::Line(out, "Tokens", PrintTokens());
    RecordText::Line(out, "m_deepLink", banner.m_deepLink);
    RecordText::Line(out, "m_endTime", present ? ElementText(banner.m_endTime) : std::string());
    RecordText::Line(out, "m_cardId", present ? ElementText(banner.m_cardId) : std::string());
    RecordText::Line(out, "m_backgroundImage", banner.m_backgroundImage);
    RecordText::Line(out, "m_showTimer", present ? ElementText(banner.m_showTimer) : std::string());
    const char* sourceName = CardSourceName(banner.m_cardSource);
    RecordText::Line(out, "m_cardSource",
                     !present ? std::string() : sourceName != nullptr ? std::string(sourceName) : ElementText(banner.m_cardSource));
    out += '\n';
    return out;
}
