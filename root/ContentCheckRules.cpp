/*
 * Checks the loaded game content against rules the code relies on and returns each broken one as a
 * line of text. CheckContentRules runs a Checker over the controller's tables, the JSON tables
 * read again as raw data, and the picture, sound and clip files on disk. Its early steps gather
 * string keys, item ids, card levels, token count and draft list names, and later steps test
 * references against those sets, so the order in Run matters. CheckDuplicateTableIds is separate:
 * it needs no controller and scans the XML tables themselves for repeated ids.
 */
#include "root/ContentCheckRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>
#include <string_view>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/cards/CardTemplates.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/content/DWKDataController.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "app/startup/AppManager.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "app/skin/FlexibleUIData.h"
#include "app/ui/ScreenLayout.h"
#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/json/JsonFields.h"
#include "core/util/StringUtils.h"
#include "economy/drafts/CardRevealScene.h"
#include "economy/drafts/DraftScenes.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StorePopup.h"
#include "economy/store/VIPPopup.h"
#include "engine/ImageConversion.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SoundAnalysis.h"
#include "engine/TextAsset.h"
#include "cards/gallery/GalleryScene.h"
#include "cards/tradeup/MergeUIScene.h"
#include "cards/sell/SellMenuScene.h"
#include "engine/content/ContentBundle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardOfTheWeekManager.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckDataSave.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/CardCameraDefaultsDataResource.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/FriendSaleDataResource.h"
#include "gamedata/tables/FriendSaleItemDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "rules/challenges/ChallengeDataResource.h"
#include "rules/challenges/ChallengeManager.h"
#include "match/UIConfirmMatch.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/OpportunityDifficultyDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/StoryDataResource.h"
#include "tutorial/NUFCardScreens.h"
#include "tutorial/NUFMenuStories.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/Strips.h"
#include "menus/achievements/AchievementsScreen.h"
#include "menus/challenges/ChallengePopUp.h"
#include "gamedata/tables/TourDataResource.h"
#include "progression/tours/TourLuaFunctions.h"
#include "menus/inbox/InboxScenes.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "menus/results/UIResultsManager.h"
#include "platform/localisation/StringTableData.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "services/DWKServerManager.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/playerstate/UserStateSave.h"
#include "services/transactions/DraftService.h"
#include "match/ConfirmMatchMenuLayout.h"
#include "match/MatchLayout.h"

namespace {

namespace fs = std::filesystem;
using Tarnby::Localisation::StringTableData;

constexpr int MAX_CARD_ID = 65535;
// Evolution levels run from 0 to 20. The card meta table holds one row per level, so this count
// and CARD_META_ROWS have to change together.
constexpr int EVO_LEVELS = 21;
constexpr int NUM_RARITIES = 6;
constexpr int CARD_META_ROWS = 21;
constexpr int VIP_LEVELS = 12;
// One camera row for each of 6 rarities, 3 positions and 2 card sizes: 6 * 3 * 2 = 36.
constexpr int CARD_CAMERA_ROWS = 36;
// A minimum, unlike the exact counts used for the VIP, inventory and card meta tables: CheckSales
// accepts more flash sale rows than this and checks the extra ones as well.
constexpr int FLASH_SALE_ROWS = 6;
constexpr int INVENTORY_ITEMS = 35;
// With ZONES this fixes the campaign at 4 * 3 = 12 cups. CheckMatches divides a cup id by it to
// find the zone: cups 0 to 3 are zone 0, cups 4 to 7 zone 1, cups 8 to 11 zone 2.
constexpr int CUPS_PER_ZONE = 4;
constexpr int ZONES = 3;
// The draft that match's token gives is told apart as the first-zone reward.
constexpr int FIRST_ZONE_REWARD_MATCH = 43;

// The achievement ids of the progress tree.
constexpr std::string_view ACHIEVEMENT_IDS[] = {
    "beat_higher_ranked_teams", "challenges_completed", "collect_gold_cards", "complete_tours",
    "evolve_player_cards", "finish_in_tier", "gift_energy", "matches_played", "pvp_events_competed_in",
    "reach_fame_level", "use_feeder_cards", "win_daily_cup", "win_rival_clashes_with_skill",
    "win_three_point_power_plays"};

// Every draft list the code names.
// Fame levels are shown from 1; the stored level stops at 149.
constexpr int MAX_SHOWN_FAME_LEVEL = 150;
// CheckDraftLists demands each of these names in draft_lists, in addition to the lists named by
// DWKConstants and DraftService. A name added here must therefore also be added to the table.
constexpr std::string_view FRIEND_DRAFT_LISTS[] = {"friend_draft", "friend_draft_rareEvoDay", "friend_draft_cashCardDay"};

// Setting names the game reads, and whether a float (else an int).
constexpr std::pair<std::string_view, bool> GAME_SETTINGS[] = {
    {"pvp_record_fp_victory", false}, {"pvp_record_fp_defeat", false}, {"friend_draft_cost", false},
    {"friend_draft_five_cost", false}, {"premium_draft_cost", false}, {"super_draft_cost", false},
    {"max_drafted_cards_without_gold", false}, {"free_draft_token_with_ace_pack", false},
    {"fp_for_social_gifting", false}, {"tour_bonus_gold_chance", true},
    {"cash_per_energy_for_win", false}, {"cash_per_energy_for_lose", false},
    {"fp_reward_results_authenticated", false}, {"fp_reward_results_noauth", false}};

// Keys the built code asks the string tables for by name.
constexpr std::string_view CODE_KEYS[] = {
    "LOADING", "VIP_LEVEL_STORE_TAG", "MAX_DECK_SIZE_POPUP", "XP_CARD_TEXT", "EVOLVE_TO_UNLOCK_SKILL", "NO_SKILLS",
    "ELITE_BRONZE_CUP_CLEARED", "ELITE_SILVER_CUP_CLEARED", "ELITE_GOLD_CUP_CLEARED", "BRAND_CAMPAIGN_NAME",
    "DEFAULT_BANNER_BODY", "LEGENDARY_RARE", "VIP_DRAFT_TOKEN_TITLE", "VIP_DRAFT_TOKEN_BODY",
    "FACEBOOK_CLOUD_SAVE_TEXT", "GOOGLE_CLOUD_SAVE_TEXT", "PROFILE_RESTORE_COMPLETE", "PROFILE_RESTORE_FAILED",
    "CONSENT_MESSAGE_DEFAULT", "CONSENT_MESSAGE_INCENTIVISED", "HOW_TO_EARN_FRIEND_POINTS", "USER_BANNED_STRING",
    "ErrorPopup_Title", "ErrorPopup_OfflineTitle", "ErrorPopup_Offline", "ErrorPopup_Retry", "ErrorPopup_Cancel",
    "SUB_POSITION_SHORT_00", "SUB_POSITION_SHORT_01", "SUB_POSITION_SHORT_02", "SUB_POSITION_SHORT_03",
    "SUB_POSITION_SHORT_04", "MATCH_END_TITLE", "MATCH_WON_BODY", "MATCH_LOST_BODY", "FRIEND_DRAFT_TOKE", "PREMIUM_DRAFT_TOKEN", "SUPER_DRAFT_TOKEN", "CHAMPION_DRAFT_TOKEN",
    AppManager::CONTENT_LOAD_ERROR_KEY, AppManager::SAVE_RECOVERED_KEPT_KEY, AppManager::SAVE_RECOVERED_PREVIOUS_KEY,
    AppManager::SAVE_RECOVERED_NEW_PROFILE_KEY, DWKServerManager::ACCOUNT_UNREADABLE_TITLE,
    DWKServerManager::ACCOUNT_UNREADABLE_SOCIAL, DWKServerManager::ACCOUNT_UNREADABLE_GUEST,
    DWKServerManager::ACCOUNT_START_NEW, DWKServerManager::ACCOUNT_SIGN_IN_AGAIN, DWKServerManager::ACCOUNT_LATER,
    ErrorTextSetupManager::PROCESSING_TRANSACTION,
    ErrorTextSetupManager::RESTORE_SUCCESS, DWKConstants::VIP_POINTS_TO_NEXT_LEVEL_TEMPLATE,
    DWKConstants::VIP_POINT_TO_NEXT_LEVEL_TEMPLATE, DWKConstants::VIP_LEVEL_UNLOCKED_TEMPLATE,
    EnergyUpsellPopup::EXTRA_KEY, EnergyUpsellPopup::ENERGY_FULL_KEY, "ENERGY_RESTORED_NOTIFICATION_TITLE",
    "ENERGY_RESTORED_NOTIFICATION_MSG_ANDROID", "TOUR_TITLE", "TOUR_MESSAGE",
    // The results screen and the fame level-up popup.
    UIResultsManager::NEXT_KEY_WON, UIResultsManager::NEXT_KEY_LOST, UIResultsManager::XP_KEY, UIResultsManager::MAX_XP_KEY,
    FameLevelUpPopUpManager::MODE_UNLOCKED_KEY, "MULTIPLAYER", "DAILY_CUP_TITLE", "TOUR_MODE_NAME", "TRADE_UP_MODE_NAME",
    // The play menu.
    PlayMenuLuaFunctions::LOCK_KEY, "DAILY_EVENTS_OFFLINE", "DAILY_EVENTS_COMING_SOON", "DAY_1_EVENT", "DAY_2_EVENT",
    "DAY_3_EVENT", "DAY_4_EVENT", "DAY_5_EVENT", "DAY_6_EVENT", "DAY_7_EVENT", "DAY_8_EVENT", "CONNECTION_LOST",
    "PURCHASE_OFFLINE", "multiplayer_tournament_name", "upsell_bulletpoint_0", "upsell_bulletpoint_1",
    "upsell_bulletpoint_2", "MAIN_MENU_PLAY",
    // The store popup, the VIP popups, the thank-you and restore popups.
    StorePopup::VIP_POINTS_KEY, StorePopup::OFF_KEY, StorePopup::SALE_END_KEY, StorePopup::DISCLAIMER_KEY,
    StorePopup::OFFLINE_KEY, StoreManager::RESTORE_FAIL_KEY, VIPPopup::POINTS_KEY, VIPPopup::ONE_POINT_KEY,
    VIPPopup::UNLOCKED_KEY, "STORE_TITLE", "STORE_TAB_GOLD", "STORE_TAB_OFFERS", "STORE_TAB_VIP", "STORE_FIRST_TIME_OFFER",
    "STORE_SUBSCRIPTION_TITLE", "STORE_WATCH_VIDEO", "STORE_HOT_DEALS", "STORE_TERMS", "STORE_PRIVACY", "MAIN_MENU_STORE",
    "STORE_THANKS_TITLE", "STORE_THANKS_MESSAGE", "STORE_THANKS_SUBSCRIPTION_MESSAGE", "VIP_MAX_LEVEL",
    "VIP_LEVEL_UP_THANKS", "VIP_00_ACHIEVED", "VIP_01_ACHIEVED", "VIP_02_ACHIEVED", "VIP_03_ACHIEVED", "VIP_04_ACHIEVED",
    "VIP_05_ACHIEVED", "VIP_06_ACHIEVED", "VIP_07_ACHIEVED", "VIP_08_ACHIEVED", "VIP_09_ACHIEVED", "VIP_10_ACHIEVED",
    "VIP_11_ACHIEVED",
    // The flash sale's screen and the sale confirmation popup.
    "FLASH_SALE_TITLE", "FLASH_SALE_BUY", "STORE_IAP_DISABLED_ANDROID", "SALES_CONFIRM_MESSAGE", "SALES_CONFIRM_DONT_ASK",
    "SALES_CONFIRM_STAY", "SALES_CONFIRM_LEAVE", "TOUR_SALE_TITLE", "SALE_PRIZE_ACE_PACK", "SALE_PRIZE_VIP_POINTS",
    "SALE_PRIZE_DECK_LIMIT", "SALE_PRIZE_GOLD_CARD", "SALE_PRIZE_GOLD_COINS", "SALE_PRIZE_SILVER_COINS",
    "NEW_USER_SALE_TITLE", "NEW_USER_SALE_BODY",
    // The full-screen card and the large-card renderer.
    "HEIGHT", "EVO_CARD_DESC", "XP_CARD_DESC", "CASH_CARD_DESC", "GALLERY_CARD_WARNING", "SUB_POSITION_LONG_00",
    "SUB_POSITION_LONG_01", "SUB_POSITION_LONG_02", "SUB_POSITION_LONG_03", "SUB_POSITION_LONG_04", "NO_EVOLVE_CARDS",
    // The daily boost popup and the daily cup.
    "DAILY_BOOST_TEMPLATE", "banned_user"};

// Strict parse: the whole text must be one decimal integer. "42" gives 42, while an empty text,
// "42 ", "+42" and "4.2" give nothing, because std::from_chars skips no blanks, takes no plus sign
// and stops at the point.
std::optional<long long> ToInt(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The first test catches a text without leading digits and a value too large for long long.
    // The second catches trailing characters, where from_chars itself reports success.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// A JSON member read as the loaders read it: a number, or a text holding one.
std::optional<double> Number(const JsonValue* value)
{
    // A null pointer stands for an absent member, so callers can pass the result of Find straight
    // in and handle absent and unreadable values in one place.
    if (!value)
        return std::nullopt;
    if (value->IsNumber())
        return value->AsDouble();
    if (!value->IsString())
        return std::nullopt;
    std::istringstream in(value->AsString());
    // The classic locale has to be set before the extraction. Under a global locale with a decimal
    // comma, "0.5" would otherwise stop at the point and be refused.
    in.imbue(std::locale::classic());
    double number = 0;
    // Blanks around the number are accepted, anything else after it is not: " 1.5 " reads as 1.5,
    // "1.5x" as nothing.
    if (!(in >> number) || !(in >> std::ws).eof())
        return std::nullopt;
    return number;
}

// Runs the rules once over one loaded controller. The findings and the lookup sets are members, so
// each step both reports and leaves data behind for the steps after it. Most steps carry on after
// a broken rule, so that one run lists as many problems as it can.
class Checker
{
public:
    Checker(const DWKDataController& controller, fs::path resources)
        : m_controller(controller), m_resources(std::move(resources))
    {
    }

    // The order is part of the logic. ReadKeys comes before any step that looks up a text, and
    // ReadInventory before the cards, which need the evolution item ids. CheckCards fills the card
    // levels that the draft lists, matches, opponents and sales look up. CheckDraftTokens and
    // CheckDraftLists come before CheckMatches, which tests its rewards against the token count
    // and the list names. A step moved ahead of its source would report valid references as
    // broken, since it would search an empty set.
    std::vector<std::string> Run()
    {
        ReadKeys();
        ReadInventory();
        CheckCards();
        CheckCodeCardIds();
        CheckCardMeta();
        CheckInventory();
        CheckDraftTokens();
        CheckDraftLists();
        CheckMatches();
        CheckOpponents();
        CheckColoursAndStrips();
        CheckSales();
        CheckSmallTables();
        CheckAchievements();
        CheckChallenges();
        CheckGameSettings();
        CheckCodeKeys();
        CheckPlayTexts();
        CheckAudio();
        CheckClips();
        CheckCardReveal();
        CheckInboxScreen();
        CheckAchievementsScreen();
        CheckCardScreens();
        CheckTours();
        CheckDraftScreens();
        // This check, like the other CheckContent calls whose results are moved into m_problems,
        // returns finished lines. They are added as they stand, without the "error: table" prefix
        // that Problem and TableProblem put on.
        for (std::string& problem : PartitionDataResource::CheckContent(m_controller.GetPartitionDataResource()))
            m_problems.push_back(std::move(problem));
        CheckConfirmMatchScreen();
        CheckMatchWindows();
        CheckScreenLayouts();
        // Moves the findings out and so leaves the member without its content. A Checker is meant
        // for a single Run; CheckContentRules builds a new one for each call.
        return std::move(m_problems);
    }

private:
    // Builds one line for a row, such as: error: table "card_data" row 3 field "card_id": not a
    // whole number. Rows count from 0 in table order and are positions, not ids. An empty field
    // leaves out the field part, for findings about the row as a whole.
    void Problem(std::string_view table, int row, std::string_view field, const std::string& message)
    {
        const std::string place = field.empty() ? std::string() : " field \"" + std::string(field) + "\"";
        m_problems.push_back("error: table \"" + std::string(table) + "\" row " + std::to_string(row) + place + ": " + message);
    }
    // For findings that belong to no single row, such as a wrong row count, an absent file or an
    // entry that the code names and the table lacks.
    void TableProblem(std::string_view table, const std::string& message)
    {
        m_problems.push_back("error: table \"" + std::string(table) + "\": " + message);
    }

    // Answers from m_cardLevels, which the first pass of CheckCards fills. Before that pass, or
    // when card_data could not be read, no card is known.
    bool HasCard(int id) const { return m_cardLevels.contains(id); }
    // Gives 0 when the meta table or the row is absent, so a team value can still be added up. The
    // absent row is reported by CheckCardMeta and not here.
    int BaseTeamValue(int evoLevel) const
    {
        const CardMetaDataResource* meta = m_controller.GetCardMetaDataResource();
        const auto* row = meta ? meta->GetCardMetaData(evoLevel) : nullptr;
        return row ? row->base_team_value : 0;
    }
    // Item ids are positions, so the valid range is 0 up to the item count less one;
    // CheckInventory enforces that each id equals its position. Without an inventory table the
    // count is 0 and every id fails.
    bool IsItem(int id) const { return id >= 0 && id < static_cast<int>(m_itemCount); }
    bool HasKey(std::string_view key) const { return m_keys.contains(std::string(key)); }

    /// A text a table shows: "[ID_KEY]", "[KEY]" or a bare key; empty texts need none.
    void NeedKey(std::string_view table, int row, std::string_view field, std::string text)
    {
        // "[ID_" must be stripped before "[": the other way round "[ID_HELLO]" would become
        // "ID_HELLO" and be searched under the wrong key. In this order it becomes "HELLO]" and
        // then "HELLO". The inner loop repeats until no copy of the wrapper is left, so several
        // wrapped parts in one text are joined into one key.
        for (const std::string_view wrapper : {"[ID_", "[", "]"})
            for (std::size_t at = text.find(wrapper); at != std::string::npos; at = text.find(wrapper))
                text.erase(at, wrapper.size());
        // A text that is empty after the stripping passes, so optional text fields can be handed
        // in without a test by the caller.
        if (!text.empty() && !HasKey(text))
            Problem(table, row, field, "the string key \"" + text + "\" is not in the English string tables");
    }

    // Collects the union of the English keys from the built-in table and the languages and core
    // data bundles. A key counts as present when at least one of the three tables holds it; which
    // one holds it is not recorded, and the texts themselves are not looked at.
    void ReadKeys()
    {
        std::vector<std::shared_ptr<StringTableData>> tables;
        tables.push_back(engine::Resources::Load<StringTableData>("BaseLocalisation/strings_english"));
        // A bundle that is not open is skipped without a finding here. The keys only it holds then
        // turn up as absent in the steps that need them.
        for (const std::string_view file : {DWKAssetBundleManager::LANGUAGES_FILE, DWKAssetBundleManager::CORE_DATA_FILE})
            if (const auto bundle = DWKAssetBundleManager::GetAssetBundle(file))
                tables.push_back(bundle->LoadAsset<StringTableData>("strings_english"));
        for (const auto& table : tables)
            if (table)
                for (const auto& entry : table->Strings)
                    m_keys.insert(entry.Key);
        // The built-in table is pushed first, even when its load gave null, so front() always
        // refers to it and never to a bundle's table.
        if (tables.front() == nullptr)
            TableProblem("BaseLocalisation/strings_english", "the built-in English string table is missing");
    }

    // Copies out the item count and the ids of the cash, evolution and XP items. Without the table
    // the count stays 0 and the id lists stay empty; CheckInventory is the step that reports its
    // absence.
    void ReadInventory()
    {
        const InventoryItemsDataResource* items = m_controller.GetInventoryItemsDataResource();
        m_itemCount = items ? static_cast<std::size_t>(items->GetNumInventoryItems()) : 0;
        if (!items)
            return;
        m_cashIds = items->GetCashCardIDs();
        m_evoIds = items->GetEvoCardIDs();
        m_xpIds = items->GetXPCardIDs();
    }

    // Reads a table's JSON again in raw form, so that fields can be tested as they were written
    // and not after a loader has converted them. An absent table and a text that does not parse
    // both give nothing; RowsOf then reports either as a table without its list.
    static std::optional<JsonValue> ReadJson(std::string_view table)
    {
        const std::shared_ptr<engine::TextAsset> text = DataTableSource::GetDataTextAsset(table);
        if (!text)
            return std::nullopt;
        try
        {
            return JSON::Deserialise(text->Text());
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
    }

    // The returned pointer points into the caller's root and is valid only while that root lives.
    // Callers therefore hold the result of ReadJson in a local variable for as long as they use
    // the rows.
    static const JsonList* ListOf(const std::optional<JsonValue>& root, std::string_view member)
    {
        if (!root || !root->IsDictionary())
            return nullptr;
        const JsonValue* list = root->AsDictionary().Find(member);
        return list && list->IsList() ? &list->AsList() : nullptr;
    }

    /// The rows of a JSON table; none, reported, when the table lacks its list.
    const JsonList* RowsOf(const std::optional<JsonValue>& root, std::string_view table, std::string_view member)
    {
        const JsonList* rows = ListOf(root, member);
        if (!rows)
            TableProblem(table, "no \"" + std::string(member) + "\" list");
        return rows;
    }

    std::optional<long long> IntField(std::string_view table, int row, const JsonDictionary& record, std::string_view field)
    {
        const std::optional<double> number = Number(record.Find(field));
        // Compares the number with itself after a trip through long long, which drops a fraction:
        // 3, 3.0 and "3" pass, 3.5 becomes 3 and is refused. An absent field fails on the first
        // test and gets the same message.
        if (!number || *number != static_cast<double>(static_cast<long long>(*number)))
        {
            Problem(table, row, field, "not a whole number");
            return std::nullopt;
        }
        return static_cast<long long>(*number);
    }

    // Works in two passes over card_data. The first records each valid card's evolution level, and
    // the second checks the fields that refer to other cards, skills and items. The recorded
    // levels and team values are then used by CheckCodeCardIds, CheckDraftLists, CheckMatches,
    // CheckOpponents and CheckSales.
    void CheckCards()
    {
        constexpr std::string_view table = "card_data";
        const std::optional<JsonValue> root = ReadJson(table);
        const JsonList* cards = RowsOf(root, table, "DWKCardData");
        if (!cards)
            return;
        // Ids first, so that a chain may point forward.
        std::vector<const JsonDictionary*> records;
        for (int row = 0; row < static_cast<int>(cards->size()); ++row)
        {
            const JsonValue& value = (*cards)[static_cast<std::size_t>(row)];
            // A row that is not an object is kept as a null entry, so that an index into records
            // stays the row number shown in the second pass's findings.
            records.push_back(value.IsDictionary() ? &value.AsDictionary() : nullptr);
            if (!records.back())
            {
                Problem(table, row, "", "not an object");
                continue;
            }
            const auto id = IntField(table, row, *records.back(), "card_id");
            const auto start = IntField(table, row, *records.back(), "starting_evo_level");
            const auto evolution = IntField(table, row, *records.back(), "evolution");
            if (!id || !start || !evolution)
                continue;
            // An id is entered only when it is in range and not yet taken, so the first row of a
            // repeated id decides its level. An id out of range is never entered, and anything
            // that refers to it is reported as well. The stored level is the sum of the two
            // fields: a start of 3 with evolution 2 is level 5.
            if (*id < 0 || *id > MAX_CARD_ID)
                Problem(table, row, "card_id", std::to_string(*id) + " is outside 0 to " + std::to_string(MAX_CARD_ID));
            else if (m_cardLevels.contains(static_cast<int>(*id)))
                Problem(table, row, "card_id", "card " + std::to_string(*id) + " is listed twice");
            else
                m_cardLevels[static_cast<int>(*id)] = static_cast<int>(*start + *evolution);
        }
        std::set<int> athletes;
        const SkillsDataResource* skills = m_controller.GetSkillDataResource();
        // Filled from what ReadInventory stored, so the evolution item slots below are tested by
        // set lookup. With no inventory table the set is empty and any slot other than -1 is
        // reported.
        const std::set<int> evoItems(m_evoIds.begin(), m_evoIds.end());
        for (int row = 0; row < static_cast<int>(records.size()); ++row)
        {
            const JsonDictionary* record = records[static_cast<std::size_t>(row)];
            if (!record)
                continue;
            const auto id = IntField(table, row, *record, "card_id");
            const auto start = IntField(table, row, *record, "starting_evo_level");
            const auto evolution = IntField(table, row, *record, "evolution");
            const auto maxEvolution = IntField(table, row, *record, "max_evolution");
            const auto next = IntField(table, row, *record, "next_evo_id");
            if (!id || !start || !evolution || !maxEvolution || !next)
                continue;
            const long long level = *start + *evolution;
            // Tests both this card's level and the last level of its chain against 0 to 20. With a
            // start of 15, evolution 2 and max_evolution 5, the card is level 17 and the chain
            // ends at 20, which passes; a max_evolution of 6 would end at 21 and fail.
            if (*start < 0 || level >= EVO_LEVELS || *start + *maxEvolution >= EVO_LEVELS || *evolution > *maxEvolution)
                Problem(table, row, "evolution", "evolution level " + std::to_string(level) + " (chain to " +
                                                     std::to_string(*start + *maxEvolution) + ") is outside 0 to 20");
            // An athlete's cards share a block of 8 ids, and id - id % 8 is the block's first id:
            // cards 16 to 23 all give 16. Only unevolved cards are counted, and the set keeps one
            // entry per block.
            if (*evolution == 0)
                athletes.insert(static_cast<int>(*id - *id % 8));
            // -1 marks the end of a chain, which is valid only at the last evolution. Any other
            // value must name a listed card in the same block whose level is one higher: card 17
            // at level 4 may lead to card 18 at level 5, but not to card 24, which lies in the
            // next block. HasCard is tested first because at() would throw for an unlisted id.
            if (*next == -1)
            {
                if (*evolution != *maxEvolution)
                    Problem(table, row, "next_evo_id", "the chain ends before its last evolution");
            }
            else if (!HasCard(static_cast<int>(*next)))
                Problem(table, row, "next_evo_id", "card " + std::to_string(*next) + " is not in card_data");
            else if (*next - *next % 8 != *id - *id % 8 || m_cardLevels.at(static_cast<int>(*next)) != level + 1)
                Problem(table, row, "next_evo_id", "card " + std::to_string(*next) +
                                                       " is not the next evolution of this athlete's block of 8");
            for (const std::string_view field : {"position", "sub_position"})
            {
                const JsonValue* text = record->Find(field);
                static const std::set<std::string, std::less<>> known = {"CENTER", "GUARD", "FORWARD", "POINT_GUARD",
                                                                         "SHOOTING_GUARD", "SMALL_FORWARD", "POWER_FORWARD"};
                if (!text || !text->IsString() || !known.contains(text->AsString()))
                    Problem(table, row, field, "not a known position");
            }
            // Starts the card's team value from the base of its evolution level. Each skill that
            // is not "NONE" then adds its rank plus 1, so with a base of 10 and two skills of
            // ranks 0 and 2 the card counts 10 + 1 + 3 = 14.
            int teamValue = BaseTeamValue(static_cast<int>(level));
            for (const std::string_view field : {"skill_00", "skill_01", "captain_skill_00"})
            {
                const JsonValue* skill = record->Find(field);
                // The rank is read only for a real skill, so a card without one needs no valid
                // rank field. An unreadable rank is reported by IntField and counted as 0, which
                // still adds 1.
                if (skill && skill->IsString() && skill->AsString() != "NONE")
                    teamValue += static_cast<int>(IntField(table, row, *record, std::string(field) + "_rank").value_or(0)) + 1;
                // The order of these branches protects the last one: it dereferences the skill's
                // data and is reached only after HasSkill has found the id in the table. Testing
                // the texts first could dereference null for an unknown skill.
                if (!skill || !skill->IsString())
                    Problem(table, row, field, "no skill id");
                else if (skill->AsString() != "NONE" && !HasSkill(skills, skill->AsString()))
                    Problem(table, row, field, "the skill \"" + skill->AsString() + "\" is not in skills_data");
                else if (skill->AsString() != "NONE")
                    NeedSkillTexts(table, row, field, *skills->GetSkillData(skill->AsString()),
                                   IntField(table, row, *record, std::string(field) + "_rank").value_or(0));
            }
            // Only cards that reach this point have a team value. A row dropped for an unreadable
            // number has none, which is why CheckCodeCardIds looks its values up with find and not
            // with at.
            m_cardTeamValues[static_cast<int>(*id)] = teamValue;
            for (int slot = 0; slot < DWKConstants::MAX_EVO_ITEMS_REQUIRED; ++slot)
            {
                const std::string field = "evo_item_0" + std::to_string(slot);
                const auto item = IntField(table, row, *record, field);
                // -1 marks a slot that asks for no item. Any other value must be one of the
                // evolution items, and being some other inventory item is not enough.
                if (item && *item != -1 && !evoItems.contains(static_cast<int>(*item)))
                    Problem(table, row, field, "item " + std::to_string(*item) + " is not an evolution item of inventory_items_data");
            }
        }
        // Counts distinct blocks of 8 that hold an unevolved card, not rows, so longer chains do
        // not raise the number. Both limits, 40 and 60, are allowed.
        if (athletes.size() < 40 || athletes.size() > 60)
            TableProblem(table, std::to_string(athletes.size()) + " athletes, not 40 to 60");
    }

    // Turns the table's three answers, a record, null or an exception, into a plain yes or no.
    // With no skills table the answer is no, so every skill a card names is reported.
    static bool HasSkill(const SkillsDataResource* skills, const std::string& id)
    {
        // The table's lookup treats an unknown id as a missing key.
        try
        {
            return skills && skills->GetSkillData(id) != nullptr;
        }
        catch (...)
        {
            return false;
        }
    }

    /// The card screens show a skill by its index and rank.
    void NeedSkillTexts(std::string_view table, int row, std::string_view field, const SkillData& skill, long long rank)
    {
        // Pads the index for the keys: 7 becomes "007" and 12 becomes "012". With rank 2, skill 7
        // needs the keys "SKILL_TITLE_007" and "SKILL_BODY_007_02".
        const std::string digits = std::to_string(skill.SkillIndex);
        const std::string index = (digits.size() == 1 ? "00" : "0") + digits;
        NeedKey(table, row, field, "SKILL_TITLE_" + index);
        NeedKey(table, row, std::string(field) + "_rank", "SKILL_BODY_" + index + "_0" + std::to_string(rank));
    }

    // For card ids that are written in the code and not in a table. The finding is filed under
    // card_data, with the use of the card in brackets, since no row can be named.
    void NeedCard(std::string_view what, int id)
    {
        if (!HasCard(id))
            TableProblem("card_data", "card " + std::to_string(id) + " (" + std::string(what) + ") is not in the table");
    }

    // Uses the levels and team values that CheckCards stored, so it has to run after it. It covers
    // the starters, the two fallback cards and the fallback public team, none of which another
    // table would bring to light when its card is removed.
    void CheckCodeCardIds()
    {
        for (const int id : {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1, DWKConstants::INITIAL_CARD_2,
                             DWKConstants::INITIAL_CARD_3, DWKConstants::INITIAL_CARD_4})
            NeedCard("a starter of the new team", id);
        // Over the cap, every campaign match of a new player would stop at the salary-cap popup.
        int starterValue = 0;
        // A starter without a stored value adds nothing to the sum. If it is not in card_data at
        // all, the loop above has already reported it.
        for (const int id : {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1, DWKConstants::INITIAL_CARD_2,
                             DWKConstants::INITIAL_CARD_3, DWKConstants::INITIAL_CARD_4})
            if (const auto value = m_cardTeamValues.find(id); value != m_cardTeamValues.end())
                starterValue += value->second;
        // A sum equal to the cap is allowed; only a value above it is reported. The sum follows
        // from the base_team_value rows and from the starters' skills and ranks, so a change to
        // either table can trigger this.
        if (starterValue > UserStateSave::BASE_MAX_TEAM_VALUE)
            TableProblem("card_meta_data", "the new team's value " + std::to_string(starterValue) + " is over a new player's salary cap of " +
                                               std::to_string(UserStateSave::BASE_MAX_TEAM_VALUE));
        NeedCard("the card of an unknown id", DeckData::DEFAULT_CARD_ID);
        NeedCard("the fallback card of the week", CardOfTheWeekManager::FALLBACK_CARD_ID);
        // The fallback team string: version, then five (card id, level) pairs.
        std::vector<int> numbers;
        std::string_view text = DeckData::FALLBACK_PUBLIC_USER_STATE;
        // Splits at commas and stops after 11 numbers: the version and five pairs. At the last
        // field find gives npos, which min turns into the text's length, so start ends up one past
        // it and the loop stops. A field that is not an integer becomes -1, which is no listed
        // card and so is reported when it stands in a card's place.
        for (std::size_t start = 0; start <= text.size() && numbers.size() < 11;)
        {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            numbers.push_back(static_cast<int>(ToInt(text.substr(start, comma - start)).value_or(-1)));
            start = comma + 1;
        }
        // Index 0 is the version, so card ids sit at 1, 3, 5, 7 and 9, each followed by its level.
        // The test on slot + 1 leaves out a card at the end that has no level after it.
        for (std::size_t slot = 1; slot + 1 < numbers.size(); slot += 2)
        {
            NeedCard("a card of the fallback public team", numbers[slot]);
            const CardMetaDataResource* meta = m_controller.GetCardMetaDataResource();
            const auto level = m_cardLevels.find(numbers[slot]);
            const auto* row = meta && level != m_cardLevels.end() ? meta->GetCardMetaData(level->second) : nullptr;
            // The limit comes from the meta row of the card's evolution level, not from the card
            // itself. Without a known card or a meta row there is no limit to compare with, and
            // the level goes untested.
            if (row && numbers[slot + 1] > row->max_level)
                TableProblem("card_data", "card " + std::to_string(numbers[slot]) + " of the fallback public team cannot reach level " +
                                              std::to_string(numbers[slot + 1]));
        }
    }

    // The table is indexed by evolution level, so its row count and order are checked along with
    // the fields that the curves divide by.
    void CheckCardMeta()
    {
        constexpr std::string_view table = "card_meta_data";
        const CardMetaDataResource* meta = m_controller.GetCardMetaDataResource();
        // A wrong count ends the step at once, because the loop below asks for rows 0 to 20
        // whether or not they exist.
        if (!meta || meta->GetNumRows() != CARD_META_ROWS)
        {
            TableProblem(table, std::to_string(meta ? meta->GetNumRows() : 0) + " rows, not " + std::to_string(CARD_META_ROWS));
            return;
        }
        for (int row = 0; row < CARD_META_ROWS; ++row)
        {
            const CardMetaDataResource::CardMetaData* data = meta->GetCardMetaData(row);
            if (!data)
                continue;
            // The rows are fetched by position but meant by level, so the two must agree. A row
            // out of place would give a card the level limit and team value of another level.
            if (data->evo_level != row)
                Problem(table, row, "evo_level", std::to_string(data->evo_level) + " in the row of level " + std::to_string(row));
            // The level curve divides by max_level - 1, the stat curve by these two.
            if (data->max_level < 2)
                Problem(table, row, "max_level", std::to_string(data->max_level) + " is below 2");
            if (data->global_max_evo_level <= 0)
                Problem(table, row, "global_max_evo_level", "must be above 0");
            // Written as a negated comparison so that a NaN is refused too: NaN > 0 is false,
            // while a test for <= 0 would let it through.
            if (!(data->attack_defense_min_divider > 0.0f))
                Problem(table, row, "attack_defense_min_divider", "must be above 0");
            if (data->sell_value < 0)
                Problem(table, row, "sell_value", "is negative");
        }
    }

    // Checks the items themselves and the fixed places that the code expects some of them to have.
    // Item ids are array positions to the rest of the checks, so the table must have the expected
    // length and run in id order.
    void CheckInventory()
    {
        constexpr std::string_view table = "inventory_items_data";
        const InventoryItemsDataResource* items = m_controller.GetInventoryItemsDataResource();
        // A wrong count is reported, but the rows are still checked. Only an absent table ends the
        // step, one test further down.
        if (!items || items->GetNumInventoryItems() != INVENTORY_ITEMS)
            TableProblem(table, std::to_string(m_itemCount) + " rows, not the ids 0 to " + std::to_string(INVENTORY_ITEMS - 1));
        if (!items)
            return;
        std::vector<std::string> looks;
        for (int row = 0; row < items->GetNumInventoryItems(); ++row)
        {
            const InventoryItemsDataResource::InventoryItem* item = items->GetInventoryItemData(row);
            if (!item)
                continue;
            // An item out of place would break the lookups by id: rewards and sales name an item
            // by number, and IsItem tests that number against the count alone.
            if (item->Id != row)
                Problem(table, row, "id", std::to_string(item->Id) + " at position " + std::to_string(row));
            if (item->Rarity < 0 || item->Rarity >= NUM_RARITIES)
                Problem(table, row, "rarity", std::to_string(item->Rarity) + " is outside 0 to 5");
            if (item->SellValue < 0)
                Problem(table, row, "sell_value", "is negative");
            NeedKey(table, row, "name", item->Name);
            looks.push_back(item->AnimName);
        }
        // Every item card shows its item's look: the grids' small and medium ones, the reveal's and
        // the full-screen card's large one.
        for (const std::string& problem : CardTemplates::CheckInventoryLooks(looks))
            TableProblem(table, problem);
        // Searches the list that ReadInventory stored. The bronze XP card's id is a constant in
        // the code, so the table has to keep an XP item at that position.
        const auto isXp = [this](int id) { return std::find(m_xpIds.begin(), m_xpIds.end(), id) != m_xpIds.end(); };
        if (!isXp(DWKConstants::BRZONE_XP_CARD_INV_ID))
            Problem(table, DWKConstants::BRZONE_XP_CARD_INV_ID, "xp_value", "the bronze XP card is not an XP item");
        // The emptiness test comes first, since back() on an empty vector is undefined. The
        // variable-XP card must close the list, so a new XP item has to be placed before it in the
        // table's XP order.
        if (m_xpIds.empty() || m_xpIds.back() != DWKConstants::VARIABLE_XP_CARD_INV_ID)
            Problem(table, DWKConstants::VARIABLE_XP_CARD_INV_ID, "xp_value", "the variable-XP card is not the last XP item");
    }

    bool HasDraftList(std::string_view name) const { return m_draftListNames.contains(std::string(name)); }

    // Checks the tokens whose ids the code fixes, then stores the token count and each token's
    // draft list name. The list names cannot be tested yet, because CheckDraftLists has not read
    // the lists at this point.
    void CheckDraftTokens()
    {
        constexpr std::string_view table = "draft_tokens_data";
        const DraftTokensDataResource* tokens = m_controller.GetDraftTokensDataResource();
        const int count = tokens ? tokens->GetNumDraftTokens() : 0;
        // Also the upper bound for token ids in CheckMatches and CheckSales. With no table it is
        // 0, so each token they name is reported.
        m_tokenCount = count;
        // Gives an empty optional when the table or the token is absent. An empty optional
        // compares unequal to any draft type, so an absent token is reported by the same tests as
        // one of the wrong type.
        const auto typeAt = [&](int id) {
            const auto* token = tokens ? tokens->GetDraftTokenData(id) : nullptr;
            return token ? std::optional<DraftType>(token->DraftType) : std::nullopt;
        };
        if (typeAt(0) != DraftType::DraftTypePremium)
            Problem(table, 0, "draft_type", "token 0 is not the premium token the new-user flow grants");
        if (typeAt(1) != DraftType::DraftTypePremium)
            Problem(table, 1, "draft_type", "token 1 is not the premium token");
        if (typeAt(DWKConstants::CHAMPION_DRAFT_TOKEN_ID) != DraftType::DraftTypeChampion)
            Problem(table, DWKConstants::CHAMPION_DRAFT_TOKEN_ID, "draft_type", "token 9 is not the champion token");
        // The lists are read below; remember the names the tokens use.
        for (int row = 0; row < count; ++row)
            if (const auto* token = tokens->GetDraftTokenData(row))
            {
                if (token->Id != row)
                    Problem(table, row, "id", std::to_string(token->Id) + " at position " + std::to_string(row));
                // Keeps the row beside the name, so that CheckDraftLists can later report the
                // broken name at the token's own row.
                m_tokenLists.emplace_back(row, token->DraftList);
            }
    }

    // Checks each list's weights and card references, tries the game's own loader on it, and
    // collects the names. Only after the loop is the set of names complete enough to test the
    // code's lists and the tokens' lists against it.
    void CheckDraftLists()
    {
        constexpr std::string_view table = "draft_lists";
        const std::optional<JsonValue> root = ReadJson(table);
        const JsonList* lists = RowsOf(root, table, "DWKDraftLists");
        if (!lists)
            return;
        // Counts the distinct cards at each evolution level from what CheckCards stored. A level
        // without cards is created as 0 when the loop below asks for it.
        std::map<int, int> cardsAtLevel;
        for (const auto& [id, level] : m_cardLevels)
            ++cardsAtLevel[level];
        for (int row = 0; row < static_cast<int>(lists->size()); ++row)
        {
            const JsonValue& value = (*lists)[static_cast<std::size_t>(row)];
            if (!value.IsDictionary())
            {
                Problem(table, row, "", "not an object");
                continue;
            }
            const JsonDictionary& list = value.AsDictionary();
            const JsonValue* name = list.Find("name");
            if (!name || !name->IsString())
            {
                Problem(table, row, "name", "no name");
                continue;
            }
            // The name is stored before the rest of the list is checked. A list with a broken
            // weight still counts as present and does not set off further findings in the tokens
            // and matches that use it.
            m_draftListNames.insert(name->AsString());
            CheckWeights(row, list, "type_weights", {"ath", "cash", "evo", "xp"});
            std::vector<std::string> evoNames;
            for (int level = 0; level < EVO_LEVELS; ++level)
                evoNames.push_back(EvoName(level));
            // The result holds one weight per level, in the order of evoNames, or is empty when
            // the object itself is absent. The loop that follows takes its length from it, so it
            // does nothing in the second case.
            const std::vector<double> evo = CheckWeights(row, list, "evo_weights", evoNames);
            for (int level = 0; level < static_cast<int>(evo.size()); ++level)
            {
                // Drafted cards of level 1 and up are held back for a while: a weighted level needs more.
                const int needed = level == 0 ? 1 : DWKServerManager::MIN_HISTORY_SLOTS + 1;
                // A level with weight 0 may have any number of cards, even none. With a weight,
                // level 0 needs one card, and higher levels need one more than the history can
                // hold back, so that at least one card is left to draw.
                if (evo[static_cast<std::size_t>(level)] > 0 && cardsAtLevel[level] < needed)
                    Problem(table, row, "evo_weights." + evoNames[static_cast<std::size_t>(level)],
                            "only " + std::to_string(cardsAtLevel[level]) + " cards of this level, fewer than " +
                                std::to_string(needed));
            }
            CheckItemWeights(row, list, "cash_weights", m_cashIds);
            CheckItemWeights(row, list, "evo_card_weights", m_evoIds);
            std::vector<int> xp = m_xpIds;
            // The variable-XP card is taken out of a local copy, so the lists must not give it a
            // weight: CheckItemWeights reports it as not of this kind. The member list stays
            // whole.
            std::erase(xp, DWKConstants::VARIABLE_XP_CARD_INV_ID);
            CheckItemWeights(row, list, "xp_card_weights", xp);
            // Each of these objects is optional and is skipped when absent. Only the values are
            // tested as card ids; the keys serve to name the place in the finding.
            for (const std::string_view field : {"banned_athlete_cards", "undraftable_athlete_cards", "select_from_athlete_ids"})
                if (const JsonValue* ids = list.Find(field); ids && ids->IsDictionary())
                    for (const auto& [key, id] : ids->AsDictionary())
                        if (const std::optional<double> number = Number(&id); !number || !HasCard(static_cast<int>(*number)))
                            Problem(table, row, std::string(field) + "." + key, "card is not in card_data");
            const std::optional<double> chance = Number(list.Find("select_from_chance"));
            if (!chance || *chance < 0 || *chance > 1)
                Problem(table, row, "select_from_chance", "not a chance from 0 to 1");
            // The field checks above may pass and the loader still refuse the list, so the real
            // loader runs as well. It can answer with false or throw, and both are turned into a
            // finding so that the remaining lists are still checked.
            DraftList loaded;
            try
            {
                if (!loaded.Load(list))
                    Problem(table, row, "", "the draft list does not load");
            }
            catch (const std::exception& error)
            {
                Problem(table, row, "", std::string("the draft list does not load: ") + error.what());
            }
            catch (...)
            {
                Problem(table, row, "", "the draft list does not load");
            }
        }
        // Runs after the loop because a list may stand anywhere in the table. The early return
        // above means that an unreadable table gives one finding instead of one for each name.
        for (const std::string_view name :
             {DWKConstants::PREMIUM_DRAFT_LIST_NAME, DWKConstants::CHAMPION_DRAFT_LIST_NAME, DWKConstants::GOLD_DRAFT_LIST_NAME,
              DWKConstants::AD_CAMPAIGN_DRAFT_LIST_NAME, DWKConstants::NUF_DRAFT_LIST_NAME,
              DWKConstants::MULTIPLAYER_CLUTCH_DRAFT_LIST, DraftService::PREMIUM_DRAFT_B})
            if (!HasDraftList(name))
                TableProblem(table, "the list \"" + std::string(name) + "\" that the code names is missing");
        for (const std::string_view name : FRIEND_DRAFT_LISTS)
            if (!HasDraftList(name))
                TableProblem(table, "the list \"" + std::string(name) + "\" that the code names is missing");
        // Closes what CheckDraftTokens left open, and files the finding under the token's table
        // and row, where the wrong name is written.
        for (const auto& [row, name] : m_tokenLists)
            if (!HasDraftList(name))
                Problem("draft_tokens_data", row, "draft_list", "the draft list \"" + name + "\" is not in draft_lists");
    }

    // Gives the key under which evo_weights holds a level: the rarity name and the step within
    // that rarity, counted from 0. Level 0 is plain "Bronze", level 1 is "Silver_0", level 4 is
    // "Gold_1" and level 20 is "Legend_5".
    static std::string EvoName(int level)
    {
        static const char* names[] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Legend"};
        static const int firsts[] = {0, 1, 3, 6, 10, 15};
        int rarity = 0;
        // Climbs while the level reaches the next rarity's first level. Level 7 passes 1, 3 and 6
        // but not 10, so it stops at Platinum and yields "Platinum_1". The bound on rarity keeps
        // the last step inside the table.
        while (rarity + 1 < NUM_RARITIES && level >= firsts[rarity + 1])
            ++rarity;
        return level == 0 ? "Bronze" : std::string(names[rarity]) + "_" + std::to_string(level - firsts[rarity]);
    }

    // Demands a weight for each name and returns the weights in the same order, with 0 in place of
    // an absent one. It returns an empty vector when the field is not an object. Members beyond
    // the given names are not looked at here; CheckItemWeights does that for the item lists.
    std::vector<double> CheckWeights(int row, const JsonDictionary& list, std::string_view field,
                                     const std::vector<std::string>& names)
    {
        std::vector<double> weights;
        const JsonValue* object = list.Find(field);
        if (!object || !object->IsDictionary())
        {
            Problem("draft_lists", row, field, "not an object of weights");
            return weights;
        }
        double total = 0;
        for (const std::string& name : names)
        {
            const std::optional<double> weight = Number(object->AsDictionary().Find(name));
            // 0 is a valid weight and simply rules the entry out, but leaving the entry out
            // altogether is reported.
            if (!weight || *weight < 0)
                Problem("draft_lists", row, std::string(field) + "." + name, "no weight of 0 or more");
            weights.push_back(weight.value_or(0));
            total += weights.back();
        }
        // A draw needs something to choose from, so at least one weight must be above 0. An empty
        // list of names also ends here, with a total of 0.
        if (total <= 0)
            Problem("draft_lists", row, field, "every weight is 0");
        return weights;
    }

    // The item weight objects use the ids as their keys, so id 12 is looked up as the member "12".
    std::vector<std::string> Names(const std::vector<int>& ids)
    {
        std::vector<std::string> names;
        for (const int id : ids)
            names.push_back(std::to_string(id));
        return names;
    }

    // Checks both directions: each key must be an item id of this kind, and each item of this kind
    // must have a weight. Adding an item to the inventory therefore calls for a weight in each
    // draft list, even if it is 0.
    void CheckItemWeights(int row, const JsonDictionary& list, std::string_view field, const std::vector<int>& ids)
    {
        const JsonValue* object = list.Find(field);
        if (object && object->IsDictionary())
            for (const auto& [key, weight] : object->AsDictionary())
                if (const auto id = ToInt(key); !id || std::find(ids.begin(), ids.end(), *id) == ids.end())
                    Problem("draft_lists", row, std::string(field) + "." + key, "not an item id of this kind");
        CheckWeights(row, list, field, Names(ids));
    }

    // The shared test for a table's reference to an item. With noneAllowed any negative id means
    // that there is no item; without it a negative id is reported like an unknown one.
    void NeedItem(std::string_view table, int row, std::string_view field, int id, bool noneAllowed)
    {
        if (!(noneAllowed && id < 0) && !IsItem(id))
            Problem(table, row, field, "item " + std::to_string(id) + " is not in inventory_items_data");
    }

    // Checks the campaign table's shape, in which cups and zones follow from the row number, and
    // then each match's rewards, opponents and draft lists. It relies on the card, item, token and
    // list data gathered by the earlier steps.
    void CheckMatches()
    {
        constexpr std::string_view table = "single_player_matches_data";
        const SinglePlayerMatchesDataResource* matches = m_controller.GetSinglePlayerMatchesDataResource();
        const int count = matches ? matches->GetNumSinglePlayerMatches() : 0;
        const int cups = CUPS_PER_ZONE * ZONES;
        if (count != cups * DWKConstants::MATCHES_PER_CUP)
            TableProblem(table, std::to_string(count) + " matches, not " + std::to_string(cups) + " cups of " +
                                    std::to_string(DWKConstants::MATCHES_PER_CUP));
        // Also guards the branch after it: an absent table has a count of 0 and ends here, so
        // matches is not dereferenced when it is null.
        if (count <= FIRST_ZONE_REWARD_MATCH)
            TableProblem(table, "match " + std::to_string(FIRST_ZONE_REWARD_MATCH) + " is missing");
        else if (const SinglePlayerMatch* reward = matches->GetSinglePlayerMatchData(FIRST_ZONE_REWARD_MATCH); reward && reward->DraftTokenReward < 0)
            Problem(table, FIRST_ZONE_REWARD_MATCH, "draft_token_reward", "the first-zone reward match gives no draft token");
        const int opponents = OpponentCount();
        for (int row = 0; row < count; ++row)
        {
            const SinglePlayerMatch* match = matches->GetSinglePlayerMatchData(row);
            if (!match)
                continue;
            if (match->CupId != row / DWKConstants::MATCHES_PER_CUP)
                Problem(table, row, "cup_id", std::to_string(match->CupId) + " is not cup " +
                                                  std::to_string(row / DWKConstants::MATCHES_PER_CUP) + " of four matches each");
            // The first row has no match before it and only needs a fame of 0 or more. Later rows
            // may ask for the same fame as the one before, but not for less: 5, 5, 8 passes and 5,
            // 4 does not.
            const SinglePlayerMatch* before = row > 0 ? matches->GetSinglePlayerMatchData(row - 1) : nullptr;
            if (match->FameRequired < 0 || (before && match->FameRequired < before->FameRequired))
                Problem(table, row, "fame_required", "falls below the match before");
            // The zone is the cup id divided by 4 and rounded down, so cup 5 must lie in block 1.
            // The second test refuses a block that agrees with its cup but goes past the last
            // zone, as cup 12 in block 3 would.
            if (match->MapBlock != match->CupId / CUPS_PER_ZONE || match->MapBlock >= ZONES)
                Problem(table, row, "map_block", std::to_string(match->MapBlock) + " is not the zone of cup " +
                                                     std::to_string(match->CupId) + " (three zones of four cups)");
            if (match->CardReward != -1 && !HasCard(match->CardReward))
                Problem(table, row, "card_reward", "card " + std::to_string(match->CardReward) + " is not in card_data");
            NeedItem(table, row, "inventory_reward", match->InventoryReward, true);
            NeedItem(table, row, "elite_bronze_inventory_reward", match->EliteBronzeInventoryReward, true);
            NeedItem(table, row, "elite_silver_inventory_reward", match->EliteSilverInventoryReward, true);
            NeedItem(table, row, "elite_gold_inventory_reward", match->EliteGoldInventoryReward, true);
            // Only the upper bound is tested, since a negative value means that the match gives no
            // token. The first-zone reward match is the exception, and is tested for a token
            // above.
            if (match->DraftTokenReward >= m_tokenCount)
                Problem(table, row, "draft_token_reward", "token " + std::to_string(match->DraftTokenReward) + " is not in draft_tokens_data");
            if (match->OpponentId < 0 || match->OpponentId >= opponents)
                Problem(table, row, "opponent_id", "opponent " + std::to_string(match->OpponentId) + " is not in opponents");
            if (match->EliteOpponentId < 0 || match->EliteOpponentId >= opponents)
                Problem(table, row, "elite_opponent_id", "opponent " + std::to_string(match->EliteOpponentId) + " is not in opponents");
            // An empty name is no way to leave the list out: both draft lists are required of each
            // match and must be in the set that CheckDraftLists collected.
            if (!HasDraftList(match->ClutchRewardsDraftList))
                Problem(table, row, "clutch_rewards_draft_list", "\"" + match->ClutchRewardsDraftList + "\" is not in draft_lists");
            if (!HasDraftList(match->VictoryDraftList))
                Problem(table, row, "victory_draft_list", "\"" + match->VictoryDraftList + "\" is not in draft_lists");
        }
    }

    // Returns 0 without a finding when the table cannot be read. CheckMatches then reports each
    // opponent id, and CheckOpponents reports the table itself.
    static int OpponentCount()
    {
        const std::optional<JsonValue> root = ReadJson("opponents");
        const JsonList* teams = ListOf(root, "DWKOpponents");
        return teams ? static_cast<int>(teams->size()) : 0;
    }

    // Checks the raw JSON of each team: its colour set, its strip and the card and level of each
    // player. Rows that are not objects and lineup slots that are absent are passed over.
    void CheckOpponents()
    {
        constexpr std::string_view table = "opponents";
        const std::optional<JsonValue> root = ReadJson(table);
        const JsonList* teams = ListOf(root, "DWKOpponents");
        if (!teams || teams->empty())
        {
            TableProblem(table, "no teams: index 0 is the default opponent");
            return;
        }
        const auto& colours = m_controller.GetStripColors()->m_stripColors;
        const CardMetaDataResource* meta = m_controller.GetCardMetaDataResource();
        for (int row = 0; row < static_cast<int>(teams->size()); ++row)
        {
            const JsonValue& value = (*teams)[static_cast<std::size_t>(row)];
            if (!value.IsDictionary())
                continue;
            const JsonDictionary& team = value.AsDictionary();
            if (const auto colour = IntField(table, row, team, "team_colours_id");
                colour && (*colour < 0 || *colour >= static_cast<long long>(colours.size())))
                Problem(table, row, "team_colours_id", "colour set " + std::to_string(*colour) + " is not in strip_colours_data");
            const JsonValue* strip = team.Find("team_strip");
            constexpr std::string_view prefix = "player_strip_";
            const std::string stripName = strip && strip->IsString() ? strip->AsString() : std::string();
            // The strip is named by its number, so "player_strip_07" reads as 7. A text without
            // the prefix, or with anything but digits after it, gives nothing and is reported
            // along with numbers out of range.
            const auto number = stripName.starts_with(prefix) ? ToInt(std::string_view(stripName).substr(prefix.size())) : std::nullopt;
            if (!number || *number < 0 || *number >= DWKDataController::PREPARED_STRIP_COUNT)
                Problem(table, row, "team_strip", "\"" + stripName + "\" is not a strip of strips_data");
            for (int slot = 0; slot < DWKConstants::NUM_ATHLETES_IN_TEAM_LINEUP; ++slot)
            {
                const std::string member = std::to_string(slot);
                const JsonValue* player = team.Find(member);
                if (!player || !player->IsDictionary())
                    continue;
                const auto id = IntField(table, row, player->AsDictionary(), "id");
                const auto level = IntField(table, row, player->AsDictionary(), "lvl");
                // An unknown card is reported here and its level is left alone. The next branch
                // calls at() on the card levels, which would throw for such an id.
                if (id && !HasCard(static_cast<int>(*id)))
                    Problem(table, row, member + ".id", "card " + std::to_string(*id) + " is not in card_data");
                else if (id && level)
                {
                    // The highest allowed level is max_level of the card's evolution level.
                    // Without a meta row only the lower bound of 1 is tested.
                    const auto* data = meta ? meta->GetCardMetaData(m_cardLevels.at(static_cast<int>(*id))) : nullptr;
                    if (*level < 1 || (data && *level > data->max_level))
                        Problem(table, row, member + ".lvl", "level " + std::to_string(*level) + " is outside 1 to the card's maximum");
                }
            }
        }
    }

    // Colour sets are found by position, so each id must equal its row. The strips are checked
    // together with the files drawn for them: a strip row without its index texture or its button
    // picture is reported.
    void CheckColoursAndStrips()
    {
        const auto& colours = m_controller.GetStripColors()->m_stripColors;
        for (int row = 0; row < static_cast<int>(colours.size()); ++row)
            if (colours[static_cast<std::size_t>(row)].id != row)
                Problem("strip_colours_data", row, "id", std::to_string(colours[static_cast<std::size_t>(row)].id) +
                                                             " at position " + std::to_string(row));
        // Takes the default from a freshly made save, so the check follows the save's own default
        // value and needs no second constant that could drift from it.
        const int defaultSet = DeckDataSave{}.TeamColoursId;
        if (static_cast<int>(colours.size()) <= defaultSet)
            TableProblem("strip_colours_data", "the default colour set " + std::to_string(defaultSet) + " is missing");
        for (const int id : DeckManagerSave::STARTER_COLOURS_IDS)
            if (id >= static_cast<int>(colours.size()))
                TableProblem("strip_colours_data", "the starter colour set " + std::to_string(id) + " is missing");
        const auto& strips = m_controller.GetStrips()->m_strips;
        for (int row = 0; row < static_cast<int>(strips.size()); ++row)
        {
            if (strips[static_cast<std::size_t>(row)].m_cost < 0)
                Problem("strips_data", row, "cost", "is negative");
            // The kit of each strip is recoloured from its index texture.
            const std::string texture = "IndexTextures/strip_" + std::string(row < 10 ? "0" : "") + std::to_string(row) + ".png";
            // The number is padded to two digits, so row 3 needs "IndexTextures/strip_03.png" and
            // row 12 "IndexTextures/strip_12.png". The size is tested only for a file that exists,
            // which keeps it to one finding for each texture.
            if (!fs::is_regular_file(m_resources / texture))
                Problem("strips_data", row, "id", "no index texture \"" + texture + "\"");
            else
                CheckUniformIndexTexture(row, texture);
            const std::string button = DWKDataController::StripButtonPicture(row) + ".png";
            if (!fs::is_regular_file(m_resources / button))
                Problem("strips_data", row, "id", "no button picture \"" + button + "\"");
        }
        // The arena pieces and the court floors are recoloured or drawn from these files.
        std::vector<std::string> arena = FlexibleUIData::BannerTextureNames();
        for (const std::string& floor : FlexibleUIData::CourtFloorTextureNames())
            arena.push_back(floor);
        for (const std::string& name : arena)
            if (!fs::is_regular_file(m_resources / (FlexibleUIData::INDEX_TEXTURE_FOLDER + name + ".png")))
                TableProblem("IndexTextures", "no texture \"" + name + ".png\"");
    }

    // A uniform is recoloured pixel for pixel over its full size, so its index texture is that square.
    void CheckUniformIndexTexture(int row, const std::string& texture)
    {
        // Opened in binary mode because text mode on Windows changes line ends and can stop early,
        // which would damage the image data.
        std::ifstream in(m_resources / texture, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::shared_ptr<engine::Texture2D> image = engine::ImageConversion::Decode(bytes, texture);
        // The expected side comes from the default skin data, so changing the uniform size there
        // also changes what this check accepts.
        const int size = FlexibleUIData{}.UniformTextureSize;
        if (!image)
            Problem("strips_data", row, "id", "the index texture \"" + texture + "\" is not an image");
        else if (image->Width() != size || image->Height() != size)
            Problem("strips_data", row, "id", "the index texture \"" + texture + "\" is not " + std::to_string(size) + " square");
    }

    // Checks that each thing a sale offers exists: items, cards and tokens for the flash sales,
    // items or cards for the friend sales, and the sale items that each friend sale lists.
    void CheckSales()
    {
        const FlashSaleDataResource* flash = m_controller.GetFlashSaleDataResource();
        const int flashCount = flash ? flash->GetNumFlashSales() : 0;
        if (flashCount < FLASH_SALE_ROWS)
            TableProblem("flash_sale_items_data", std::to_string(flashCount) + " rows, not the rows 0 to 5");
        for (int row = 0; row < flashCount; ++row)
            if (const auto* sale = flash->GetFlashSaleData(row))
            {
                for (const int item : sale->inventory_ids)
                    NeedItem("flash_sale_items_data", row, "inventory", item, false);
                // A negative card id is skipped as no card, while the item and token loops around
                // this one refuse negative ids.
                for (const int card : sale->card_data_ids)
                    if (card >= 0 && !HasCard(card))
                        Problem("flash_sale_items_data", row, "athlete", "card " + std::to_string(card) + " is not in card_data");
                for (const int token : sale->draft_tokens)
                    if (token < 0 || token >= m_tokenCount)
                        Problem("flash_sale_items_data", row, "draft_tokens", "token " + std::to_string(token) + " is not in draft_tokens_data");
            }
        const FriendSaleItemDataResource* items = m_controller.GetFriendSaleItemDataResource();
        // Walks the rows until the lookup gives null, which marks the end of the table. The test
        // on items also skips the whole loop when there is no table.
        for (int row = 0; items && items->GetFriendSaleItemData(row); ++row)
        {
            const auto* item = items->GetFriendSaleItemData(row);
            NeedItem("friend_sale_items_data", row, "inventory", item->inventoryId, true);
            if (item->card_dataId >= 0 && !HasCard(item->card_dataId))
                Problem("friend_sale_items_data", row, "athlete", "card " + std::to_string(item->card_dataId) + " is not in card_data");
            // Either id may be negative, but not both, or the buyer would receive nothing. Both
            // may be set together.
            if (item->inventoryId < 0 && item->card_dataId < 0)
                Problem("friend_sale_items_data", row, "inventory", "the item sells neither an item nor a card");
            if (item->price < 0)
                Problem("friend_sale_items_data", row, "price", "is negative");
        }
        const FriendSaleDataResource* sales = m_controller.GetFriendSaleDataResource();
        // Sale items are looked up by their id here, not by row. Without a sale item table each
        // listed id is reported.
        for (int row = 0; sales && row < sales->GetNumFriendSales(); ++row)
            if (const auto* sale = sales->GetFriendSaleData(row))
                for (const int id : sale->sale_item_ids)
                    if (!items || !items->GetFriendSaleItemDataById(id))
                        Problem("friend_sales_data", row, "items", "sale item " + std::to_string(id) + " is not in friend_sale_items_data");
    }

    // Groups the tables that need only a few rules each. Most of these rules are about order: VIP
    // points, gallery counts, power differences and difficulty stats must rise from row to row.
    void CheckSmallTables()
    {
        const VIPPerksDataResource* vip = m_controller.GetVipPerksDataResource();
        if (!vip || vip->GetNumVIPLevels() != VIP_LEVELS)
            TableProblem("vip_perks_data", std::to_string(vip ? vip->GetNumVIPLevels() : 0) + " levels, not " + std::to_string(VIP_LEVELS));
        for (int row = 0; vip && row < vip->GetNumVIPLevels(); ++row)
            if (const VIPPerksData* level = vip->GetVIPPerksData(row))
            {
                if (level->Level != row)
                    Problem("vip_perks_data", row, "level", std::to_string(level->Level) + " at position " + std::to_string(row));
                const VIPPerksData* before = row > 0 ? vip->GetVIPPerksData(row - 1) : nullptr;
                // The points must rise strictly. With 0, 10, 10 the third level fails, since the
                // same points would reach two levels at once.
                if (before && level->RequiredPoints <= before->RequiredPoints)
                    Problem("vip_perks_data", row, "required", "does not rise above the level before");
            }

        const CardCameraDefaultsDataResource* camera = m_controller.GetCardCameraDefaultsDataResource();
        const std::shared_ptr<AnimationInfo> athleteLengths = AthleteTemplates::LoadLengths();
        int cameraRows = 0;
        // The camera lookup takes an evolution level, not a rarity, so each rarity is asked for
        // through its first level. These are the same first levels that EvoName uses, and the two
        // tables must be changed together.
        static const int firstLevelOfRarity[] = {0, 1, 3, 6, 10, 15};
        for (int rarity = 0; rarity < NUM_RARITIES; ++rarity)
            for (int position = 0; position < 3; ++position)
                for (const std::string_view size : {DWKConstants::CARD_SIZE_STRING_MEDIUM, DWKConstants::CARD_SIZE_STRING_LARGE})
                {
                    if (const CardCameraDefaults* row =
                            camera ? camera->GetCardCameraDefaultsData(firstLevelOfRarity[rarity], position, size) : nullptr)
                    {
                        ++cameraRows;
                        // The portrait holds the athlete at this clip's state.
                        float length = 0.0f;
                        // The clip's name is looked up with "Source" added, so a clip "Idle" must
                        // be listed as "IdleSource". If the lengths could not be loaded, the names
                        // are not tested.
                        if (athleteLengths && !athleteLengths->m_animationInfo.TryGetValue(row->AnimClip + "Source", length))
                            TableProblem("card_camera_defaults_data", "the clip \"" + row->AnimClip + "\" of rarity " +
                                                                          std::to_string(rarity) + ", position " + std::to_string(position) +
                                                                          ", size " + std::string(size) + " is no athlete state");
                    }
                    else
                        TableProblem("card_camera_defaults_data", "no row for rarity " + std::to_string(rarity) + ", position " +
                                                                      std::to_string(position) + ", size " + std::string(size));
                }
        // Counts the rows found through the combinations above, not the rows in the table. Extra
        // rows that no combination asks for are not noticed.
        if (cameraRows != CARD_CAMERA_ROWS)
            TableProblem("card_camera_defaults_data", std::to_string(cameraRows) + " rows the renderers use, not " + std::to_string(CARD_CAMERA_ROWS));

        const GalleryAchievementsDataResource* gallery = m_controller.GetGalleryAchievementsDataResource();
        for (int row = 0; gallery && row < gallery->GetNumGalleryAchievements(); ++row)
            if (const auto* tier = gallery->GetAchievementData(row))
            {
                NeedItem("gallery_achievements_data", row, "inventory_id", tier->InventoryCard(), false);
                const auto* before = row > 0 ? gallery->GetAchievementData(row - 1) : nullptr;
                if (tier->CardCount() <= 0 || (before && tier->CardCount() <= before->CardCount()))
                    Problem("gallery_achievements_data", row, "card_count", "does not rise above the tier before");
            }

        const TeamOddsDataResource* odds = m_controller.GetTeamOddsDataResource();
        const TeamOddsData* previous = nullptr;
        for (int row = 0; odds && row < odds->GetNumTeamOdds(); ++row) {
            const auto* entry = odds->GetTeamOddsData(row);
            if (!entry)
                continue;
            if (entry->SimulationOdds < 0 || entry->SimulationOdds > 100)
                Problem("team_odds_data", row, "simulation_odds", std::to_string(entry->SimulationOdds) + " is outside 0 to 100");
            // The match looks the odds up between neighbouring rows, so they must rise in power difference.
            if (previous && entry->PowerDifference <= previous->PowerDifference)
                Problem("team_odds_data", row, "power_difference", "the power differences must rise from row to row");
            // Moves on only past rows that exist, so a null row does not break the comparison: the
            // next row is still measured against the last real one.
            previous = entry;
        }

        const OpportunityDifficultyDataResource* tiers = m_controller.GetOpportunityDifficultyDataResource();
        for (int row = 0; tiers && row < static_cast<int>(tiers->Tiers().size()); ++row)
        {
            const OpportunityDifficultyTier& tier = tiers->Tiers()[static_cast<std::size_t>(row)];
            if (row > 0 && tier.StatValue <= tiers->Tiers()[static_cast<std::size_t>(row - 1)].StatValue)
                Problem("opp_difficulty_tiers_data", row, "stat_value", "does not rise above the tier before");
            float total = 0.0f;
            for (std::size_t i = 0; i < tier.DifficultyWeights.size(); ++i)
            {
                // The negated comparison also refuses NaN, which a test for < 0 would let through.
                // The field names count from 1, so index 0 is reported as "diff_1".
                if (!(tier.DifficultyWeights[i] >= 0.0f))
                    Problem("opp_difficulty_tiers_data", row, "diff_" + std::to_string(i + 1), "is negative");
                total += tier.DifficultyWeights[i];
            }
            // A tier needs at least one weight above 0 to choose a difficulty. The finding names
            // "diff_1" for the tier as a whole.
            if (!(total > 0.0f))
                Problem("opp_difficulty_tiers_data", row, "diff_1", "every difficulty weight is 0");
        }

        CheckStories();
    }

    /// Every story's texts, and a speaker wherever a panel speaks: the bubble hangs on the
    /// speaker's position, which stays hidden without one.
    void CheckStories()
    {
        for (const std::string_view name : StoryManager::CHARACTER_NAMES)
            NeedKey("story_data", 0, "", std::string(name));
        NeedKey("story_data", 0, "", "TAP_TO_CONTINUE");
        const StoryDataResource* stories = m_controller.GetStoryDataResource();
        if (!stories)
            return;
        // Only the fixed tutorial stories must exist. The loop further down checks whatever
        // stories the table holds, so it would not notice one of these being left out.
        for (const int id : NUFMenuStories::IDS)
            if (!stories->GetStoryData(id))
                TableProblem("story_data", "the tutorial story " + std::to_string(id) + " is missing");
        // Counts panels across all the stories, so the row in a finding is the panel's place in
        // the walk and not a story id. With two stories of three panels each, the second story's
        // first panel is row 3.
        int storyRow = 0;
        for (const auto& [id, story] : stories->Stories())
            for (const StoryPanel& panel : story.Panels)
            {
                // The speakers and speeches are parallel arrays in the order left, center, right.
                // The index side ties them together, so both must keep the same order.
                const std::pair<const char*, const StoryManager::Character> speakers[] = {
                    {"left", panel.LeftCharacter}, {"center", panel.CenterCharacter}, {"right", panel.RightCharacter}};
                const std::string* speeches[] = {&panel.LeftSpeech, &panel.CenterSpeech, &panel.RightSpeech};
                for (std::size_t side = 0; side < 3; ++side)
                {
                    const std::string field = std::string(speakers[side].first) + "_speech";
                    NeedKey("story_data", storyRow, field, *speeches[side]);
                    // Only a panel with a speech needs a character on that side. A character who
                    // says nothing is allowed.
                    if (!speeches[side]->empty() && speakers[side].second == StoryManager::Character::CharacterNone)
                        Problem("story_data", storyRow, field,
                                "story " + std::to_string(id) + " panel " + std::to_string(panel.PanelId) + " speaks with no character there");
                }
                ++storyRow;
            }
    }

    // Compares the table with the fixed list of achievement ids in both directions, and checks the
    // texts and the targets of the tiers.
    void CheckAchievements()
    {
        constexpr std::string_view table = "PayloadData/achievements_data";
        const AchievementsDataResource* achievements = m_controller.GetAchievementsDataResource();
        const int count = achievements ? achievements->GetNumAchievements() : 0;
        std::set<std::string, std::less<>> ids;
        for (int row = 0; row < count; ++row)
        {
            // A row without an id is carried on as an empty text. That text is not in the list, so
            // the row is reported below instead of being passed over.
            const std::string id = achievements->GetAchievementIdByIndex(row).value_or("");
            ids.insert(id);
            if (std::find(std::begin(ACHIEVEMENT_IDS), std::end(ACHIEVEMENT_IDS), id) == std::end(ACHIEVEMENT_IDS))
                Problem(table, row, "id", "\"" + id + "\" is not an achievement of the game");
            const auto* data = achievements->GetAchievementData(id);
            if (!data)
                continue;
            NeedKey(table, row, "name_string_id", data->NameStringId);
            NeedKey(table, row, "description_string_id", data->DescriptionStringId);
            NeedKey(table, row, "description_string_id_singular", data->DescriptionStringIdSingular);
            // Starts at the second tier, since each target is compared with the one before it. The
            // field number is the tier's index: targets 10, 20, 20 are reported at "t2_target".
            for (std::size_t tier = 1; tier < data->tiers.size(); ++tier)
                if (data->tiers[tier].TargetValue <= data->tiers[tier - 1].TargetValue)
                    Problem(table, row, "t" + std::to_string(tier) + "_target", "does not rise above the tier before");
        }
        // Only the built-in table is read; a copy in the bundle would never be.
        if (DataTableSource::GetDataTextAsset("achievements_data"))
            TableProblem(table, "the core data bundle carries a copy that is never read");
        // The other direction of the comparison: the row loop finds ids that the game does not
        // know, and this one finds known ids that no row had.
        for (const std::string_view id : ACHIEVEMENT_IDS)
            if (!ids.contains(id))
                TableProblem(table, "the achievement \"" + std::string(id) + "\" is missing");
    }

    // Every section offers a challenge at every shown fame level, with known types, a real X
    // range and rewards the player can receive.
    void CheckChallenges()
    {
        constexpr std::string_view table = "challenges_data";
        const std::shared_ptr<ChallengeDataResource>& challenges = m_controller.GetChallengeDataResource();
        const DraftTokensDataResource* tokens = m_controller.GetDraftTokensDataResource();
        for (int slot = 0; slot < NUM_CHALLENGE_SLOTS; ++slot)
        {
            const std::string section(ChallengeDataResource::SECTIONS[slot]);
            // Stands in for an absent table. Each section then has no rows, covers no fame level
            // and is reported once, for level 1. It is static so that the reference bound to it
            // can outlive the expression.
            static const std::vector<ChallengeData> s_none;
            const auto& rows = challenges ? challenges->GetChallengesDataForSlot(static_cast<ChallengeSlot>(slot)) : s_none;
            // Indexed directly by fame level, hence one entry more than the highest shown level;
            // entry 0 is never used.
            std::vector<bool> covered(static_cast<std::size_t>(MAX_SHOWN_FAME_LEVEL + 1), false);
            for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            {
                const ChallengeData& challenge = rows[static_cast<std::size_t>(row)];
                const int type = static_cast<int>(challenge.Type);
                if (type < 0 || type >= static_cast<int>(ChallengeType::noChallenge))
                    Problem(table, row, section + ".type", std::to_string(type) + " is not a challenge type");
                // The step is tested first, so that the scaling is not called with a step of 0 or
                // less or with a reversed range. The target is then worked out at the challenge's
                // lowest fame level and must come out above 0.
                if (challenge.XStep <= 0 || challenge.XMin > challenge.XMax ||
                    ChallengeManager::ScaleChallengeToFame(challenge.XMin, challenge.XMax, challenge.XStep, challenge.MinFame,
                                                           challenge.MinFame, challenge.MaxFame) <= 0)
                    Problem(table, row, section + ".x_min", "the X range gives no target above 0");
                // A step of 0 means that the Y range is not used, so its limits are compared only
                // when the step is above 0.
                if (challenge.YStep < 0 || (challenge.YStep > 0 && challenge.YMin > challenge.YMax))
                    Problem(table, row, section + ".y_min", "the Y range is empty");
                for (const int item : challenge.Reward.InvItemsReward)
                    NeedItem(table, row, section + ".inv_items", item, false);
                for (const int token : challenge.Reward.DraftTokensReward)
                    if (!tokens || !tokens->GetDraftTokenData(token))
                        Problem(table, row, section + ".tokens", "token " + std::to_string(token) + " is not in draft_tokens_data");
                // A challenge of this type is checked like the others but does not count as cover.
                // A fame level that has nothing else to offer is still reported as a gap.
                if (challenge.Type == ChallengeType::finishInTournamentTierYOrAboveXTimes)
                    continue;
                // Both ends are cut to the shown levels, which also keeps the index inside
                // covered. A range of 0 to 200 marks 1 to 150, and a range whose minimum is above
                // its maximum marks nothing.
                for (int fame = std::max(1, challenge.MinFame); fame <= std::min(MAX_SHOWN_FAME_LEVEL, challenge.MaxFame); ++fame)
                    covered[static_cast<std::size_t>(fame)] = true;
            }
            // Reports only the first uncovered level of a section and stops, so a section without
            // usable challenges gives one finding and not 150.
            for (int fame = 1; fame <= MAX_SHOWN_FAME_LEVEL; ++fame)
                if (!covered[static_cast<std::size_t>(fame)])
                {
                    TableProblem(table, "the section \"" + section + "\" has no challenge for fame level " + std::to_string(fame));
                    break;
                }
        }
    }

    // Checks that each setting the game reads is there and can be read as its type. Settings in
    // the table that the list does not name are not looked at.
    void CheckGameSettings()
    {
        constexpr std::string_view table = "zun_game_settings";
        const GameSettingsData* settings = m_controller.GetGameSettingsData();
        for (const auto& [name, isFloat] : GAME_SETTINGS)
        {
            const std::optional<std::string> value = settings ? settings->GetGameSettingsEventValue(name) : std::nullopt;
            // A float setting goes through Number, so "0.25" and "1" both pass. An int setting
            // goes through the strict ToInt, which refuses "5.0". The JsonValue made for Number
            // lives until the end of the condition, long enough for the call.
            if (!value)
                TableProblem(table, "the setting \"" + std::string(name) + "\" is missing");
            else if (isFloat ? !Number(std::make_unique<JsonValue>(*value).get()).has_value() : !ToInt(*value))
                TableProblem(table, "the setting \"" + std::string(name) + "\" is not " + (isFloat ? "a number" : "a whole number"));
        }
    }

    void CheckCodeKeys()
    {
        for (const std::string_view key : CODE_KEYS)
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + std::string(key) + "\" that the code uses is missing");
    }

    /// Every title, instruction and feedback variant a play can show.
    void CheckPlayTexts()
    {
        const auto plays = m_controller.GetOpportunitiesDataResource();
        if (!plays)
            return;
        constexpr std::string_view TABLE = OpportunitiesDataResource::TABLE_NAME;
        // Needs one key for each variant, numbered from 00 with two digits: the stem
        // "DUNK_SUCCESS_OK" with a count of 3 needs "DUNK_SUCCESS_OK_00", "_01" and "_02". A count
        // of 0 still needs variant 00.
        auto needVariants = [&](int row, std::string_view field, const std::string& stem, int count) {
            for (int variant = 0; variant < std::max(count, 1); ++variant)
                NeedKey(TABLE, row, field, StringUtils::Format("{0}_{1:D2}", stem, variant));
        };
        NeedKey(TABLE, 0, "", "HUD_OPPORTUNITY_FAILURE_TOO_LATE_00");
        for (int row = 0; row < plays->GetOpportunityCount(); ++row) {
            const OpportunityData& play = plays->GetOpportunityData(row);
            NeedKey(TABLE, row, "name_string", play.NameString);
            NeedKey(TABLE, row, "instruction_popup_text", play.InstructionPopupText);
            // With generic success texts the stem is shared and each grade needs only its variant
            // 00. Otherwise the stem is the play's own prefix and the play's counts decide how
            // many variants are needed.
            const std::string successStem(play.UseGenericSuccessPopups ? OpportunitiesDataResource::GENERIC_POPUP_STEM
                                                                       : std::string_view(play.PopupPrefix));
            const bool generic = play.UseGenericSuccessPopups;
            needVariants(row, "success_great_popups", successStem + "_SUCCESS_GREAT", generic ? 1 : play.SuccessGreatPopups);
            needVariants(row, "success_ok_popups", successStem + "_SUCCESS_OK", generic ? 1 : play.SuccessOkPopups);
            needVariants(row, "success_poor_popups", successStem + "_SUCCESS_POOR", generic ? 1 : play.SuccessPoorPopups);
            // Failure texts have their own switch, so a play can mix generic success texts with
            // its own failure texts, or the reverse.
            if (play.UseGenericFailurePopups)
                NeedKey(TABLE, row, "failure_popups", "HUD_POPUP_GENERIC_FAILURE_00");
            else
                needVariants(row, "failure_popups", play.PopupPrefix + "_FAILURE", play.FailurePopups);
        }
    }

    // Follows each sound event from its constant to the map entry, then to the file, and finally
    // to the decoded sound, which is measured. Each stage reports and moves on to the next event,
    // so one absent file does not hide the others.
    void CheckAudio()
    {
        constexpr std::string_view table = "Audio/event_map";
        const fs::path mapPath = m_resources / "Audio" / "event_map.json";
        std::ifstream in(mapPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        JsonValue root;
        try
        {
            // An unreadable or empty file leaves root as it was made. It then has no "events"
            // dictionary, so a parse error is reported by the same test as an absent map.
            root = JSON::Deserialise(text.str());
        }
        catch (const std::exception&)
        {
        }
        const JsonValue* events = root.IsDictionary() ? root.AsDictionary().Find("events") : nullptr;
        if (!events || !events->IsDictionary())
        {
            TableProblem(table, "no \"events\" map in \"" + mapPath.string() + "\"");
            return;
        }
        std::set<std::string> measured;
        for (const AudioConstants::Entry& entry : AudioConstants::ALL)
        {
            if (!entry.m_path.starts_with("event:/"))
                continue;
            const JsonValue* value = events->AsDictionary().Find(entry.m_path);
            // An entry has one of two forms: the file name itself as a text, or an object with a
            // "file" and an optional "loop". The plain text form therefore counts as not looped.
            const JsonValue* file = value && value->IsDictionary() ? value->AsDictionary().Find("file") : value;
            const JsonValue* loop = value && value->IsDictionary() ? value->AsDictionary().Find("loop") : nullptr;
            if (!file || !file->IsString())
            {
                TableProblem(table, "no sound for " + std::string(entry.m_name) + " (\"" + std::string(entry.m_path) + "\")");
                continue;
            }
            if (!fs::is_regular_file(m_resources / file->AsString()))
            {
                TableProblem(table, "the sound file \"" + file->AsString() + "\" of \"" + std::string(entry.m_path) + "\" is missing");
                continue;
            }
            // Several events share a file; one finding each is enough.
            if (!measured.insert(file->AsString()).second)
                continue;
            // The needs come from the event that reaches a file first, in the order of
            // AudioConstants::ALL, because later events sharing the file are skipped above. That
            // order decides which length a shared file is held to.
            const engine::SoundNeeds needs = SoundNeedsOf(entry.m_path, loop && loop->IsBool() && loop->AsBool());
            std::string error;
            const std::optional<engine::DecodedSound> sound = engine::DecodeSound(m_resources / file->AsString(), &error);
            // A sound that cannot be decoded has nothing to measure, so the decoder's message
            // becomes its only finding. Both cases then go through the same loop, which puts the
            // file and event in front.
            std::vector<std::string> problems =
                sound ? engine::SoundProblems(engine::MeasureSound(*sound), needs) : std::vector<std::string>{error};
            for (const std::string& problem : problems)
                TableProblem(table, "the sound file \"" + file->AsString() + "\" of \"" + std::string(entry.m_path) + "\" " + problem);
        }
    }

    // How long an event's sound must be: the music carries a menu for a minute or more, a held loop
    // must not stutter, a crowd reaction or a fanfare is heard as one only over most of a second.
    static engine::SoundNeeds SoundNeedsOf(std::string_view path, bool loop)
    {
        engine::SoundNeeds needs;
        needs.m_loop = loop;
        const auto has = [&](std::string_view word) { return path.find(word) != std::string_view::npos; };
        // The order of the tests matters, because a path can match more than one. Looped music
        // needs 60 seconds and not the 0.5 of other loops, and a looped crowd sound needs 0.5 and
        // not 0.8. A sound that matches none keeps the default minimum of SoundNeeds.
        if (has("/music/"))
            needs.m_minSeconds = 60.0;
        else if (loop)
            needs.m_minSeconds = 0.5;
        else if (has("/crowd/") || has("cheer") || has("fan_fa") || has("fanfair") || has("buzzer"))
            needs.m_minSeconds = 0.8;
        return needs;
    }

    // A clip may pose parts of its node: the node the file is read onto gets each part a target names.
    static void AddTargetParts(engine::SceneObject& node, std::string_view text)
    {
        // A text that does not parse, or has no clip list, adds no parts and gives no finding
        // here. CheckClips reports such a file through the counts that the clip loader returns.
        JsonValue root;
        try {
            root = JSON::Deserialise(text);
        } catch (const std::exception&) {
            return;
        }
        const JsonValue* clips = JsonFields::Field(root, "clips");
        if (!clips || !clips->IsList())
            return;
        for (const JsonValue& clip : clips->AsList()) {
            const JsonValue* targets = JsonFields::Field(clip, "targets");
            if (!targets || !targets->IsList())
                continue;
            for (const JsonValue& target : targets->AsList()) {
                const JsonValue* path = JsonFields::Field(target, "path");
                // An empty path names no part to create, and a path that already leads to a part
                // needs none. The second case is common, since several clips in a file can move
                // the same part.
                if (!path || !path->IsString() || path->AsString().empty() || node.GetTransform()->Find(path->AsString()))
                    continue;
                // Walks the path one name at a time from the node and creates only the links that
                // are not there. For "Panel/Icon" it finds or makes "Panel", then "Icon" below it;
                // a later "Panel/Label" reuses the same "Panel".
                engine::Transform* parent = node.GetTransform();
                std::string_view rest = path->AsString();
                while (!rest.empty()) {
                    const std::size_t slash = rest.find('/');
                    const std::string name(rest.substr(0, slash));
                    engine::Transform* child = parent->Find(name);
                    parent = child ? child : engine::ui::CreateUIObject(name, parent)->GetTransform();
                    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
                }
            }
        }
    }

    // Loads each clip file below UIAnim through the game's clip loader, onto a temporary node that
    // carries the parts the file's targets name. A file passes when at least one clip loaded and
    // none was refused.
    void CheckClips()
    {
        const fs::path folder = m_resources / "UIAnim";
        if (!fs::is_directory(folder))
        {
            TableProblem("UIAnim", "no UI clips in \"" + folder.string() + "\"");
            return;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        // Directory iteration has no fixed order. Sorting gives the findings the same order on
        // each run and each machine, so two runs can be compared.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
        {
            // A screen reads its clips as the built-in text assets named by their paths.
            const std::string name = fs::relative(file, m_resources).replace_extension().generic_string();
            // The file "UIAnim/Store/Open.json" is asked for as "UIAnim/Store/Open", with forward
            // slashes on every platform. Loading it by name, and not from the path just found,
            // also shows whether the game itself can reach it.
            const auto text = engine::Resources::Load<engine::TextAsset>(name);
            if (!text)
            {
                TableProblem(name, "the clip file is not a built-in resource");
                continue;
            }
            engine::SceneObject* node = engine::ui::CreateUIObject("ContentCheckClip");
            node->AddComponent<engine::ui::CanvasGroup>();
            // Has to come before the clips are loaded, so that the parts already exist when the
            // loader reads targets that point at them.
            AddTargetParts(*node, text->Text());
            auto* component = node->AddComponent<UIAnimationComp>();
            const UIAnimClipLoader::Result result = UIAnimClipLoader::LoadInto(*component, text->Text(), name);
            if (result.m_loaded == 0 || result.m_refused > 0)
                TableProblem(name, std::to_string(result.m_loaded) + " clips loaded, " + std::to_string(result.m_refused) + " refused");
            // Destroys the node at once, so the test nodes do not pile up in the scene and each
            // file starts from a node of its own.
            engine::Object::DestroyImmediate(node);
        }
    }

    // The reveal screen's pack model, its animators' parameters and clip events, and its materials.
    void CheckCardReveal()
    {
        for (std::string& problem : CardRevealScene::CheckContent())
            m_problems.push_back(std::move(problem));
    }

    // The inbox screen's fixed texts and the clips it plays.
    void CheckInboxScreen()
    {
        // Keys returns the texts that the screen itself sets. They are written in code and not in
        // a table, so no table check would notice one that is absent.
        for (const std::string& key : InboxScenes::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the inbox screen uses is missing");
        for (std::string& problem : InboxScenes::CheckContent())
            m_problems.push_back(std::move(problem));
    }

    // The achievements list's and the challenges popup's fixed texts and clips, and each achievement's
    // completed descriptions.
    void CheckAchievementsScreen()
    {
        for (const std::string& key : AchievementsPopulator::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the achievements list uses is missing");
        // A completed achievement has its own description under the same key with "_DONE" added.
        // The suffix goes on before NeedKey strips the wrapper: "[ID_WIN]" becomes "[ID_WIN]_DONE"
        // and is looked up as "WIN_DONE". An empty description needs no completed one.
        if (const AchievementsDataResource* table = m_controller.GetAchievementsDataResource())
            for (int row = 0; row < table->GetNumAchievements(); ++row)
                if (const std::optional<std::string> id = table->GetAchievementIdByIndex(row))
                    if (const auto* data = table->GetAchievementData(*id))
                        for (const std::string* key : {&data->DescriptionStringId, &data->DescriptionStringIdSingular})
                            if (!key->empty())
                                NeedKey("PayloadData/achievements_data", row, "description_string_id", *key + "_DONE");
        for (std::string& problem : AchievementsPopulator::CheckContent())
            m_problems.push_back(std::move(problem));
        // The challenges popup: a description per challenge type, its buttons and its clip.
        for (int type = 0; type < static_cast<int>(ChallengeType::noChallenge); ++type)
            NeedKey("strings_english", 0, "", "CHALLENGE_" + std::to_string(type) + "_DESC");
        for (const char* key : {"CHALLENGE_SEND_TO_INBOX", "CHALLENGE_DAILY_COMPLETED"})
            NeedKey("strings_english", 0, "", key);
        for (std::string& problem : ChallengePopUp::CheckContent())
            m_problems.push_back(std::move(problem));
    }

    // The gallery's, trade-up's and sell screen's clips.
    void CheckCardScreens()
    {
        for (std::string& problem : GalleryScene::CheckContent())
            m_problems.push_back(std::move(problem));
        for (std::string& problem : MergeUIScene::CheckContent())
            m_problems.push_back(std::move(problem));
        for (const std::string& key : MergeUIScene::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the trade-up screen sets is missing");
        // The new-user flow's scripts of the card screens open these stories and give these texts.
        const StoryDataResource* stories = m_controller.GetStoryDataResource();
        // Without a story table this loop reports nothing, as the absence of the table is not a
        // fault of one story.
        for (const int id : NUFCardScreens::StoryIds())
            if (stories && !stories->GetStoryData(id))
                TableProblem("story_data", "the story " + std::to_string(id) + " that a card screen's tutorial opens is missing");
        for (const std::string& key : NUFCardScreens::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" of the feed tutorial's gift is missing");
        for (std::string& problem : SellMenuScene::CheckContent())
            m_problems.push_back(std::move(problem));
        for (const std::string& key : SellMenuScene::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the sell screen sets is missing");
        // A lost match's results show the coach's tips from the first on.
        if (!HasKey(UIResultsManager::LostTipKey(0)))
            TableProblem("strings_english", "the key \"" + UIResultsManager::LostTipKey(0) + "\" of the first tip after a lost match is missing");
    }

    // The tours table: rows for each slot's length with sound bands, and the tour screens' texts and clips.
    void CheckTours()
    {
        // Looks at the table from two sides: each tour length that the code offers must have rows,
        // and each row must hold usable values. An empty table gives one finding, while the
        // screens' texts and clips are checked in either case.
        const TourDataResource* tours = m_controller.GetTourDataResource();
        if (!tours || tours->GetNumTourData() == 0) {
            TableProblem("tours_data", "no rows");
        } else {
            for (const int hours : DWKConstants::TOUR_LENGTHS) {
                std::vector<TourData> rows;
                if (!tours->GetTourDataForTourLength(hours, rows))
                    TableProblem("tours_data", "no row of tour_length " + std::to_string(hours));
            }
            for (int row = 0; row < tours->GetNumTourData(); ++row) {
                const TourData data = tours->GetTourData(row);
                // The lookup by team power uses an id of 0 to say that no row was found, so a real
                // row with that id could not be told from a failed search.
                if (data.m_id == 0)
                    Problem("tours_data", row, "id", "is 0, which the band lookup treats as no row");
                // Equal limits are allowed and describe a band of a single power value. Only a
                // reversed band, which no team could fall into, is reported.
                if (data.m_teamPowerMin > data.m_teamPowerMax)
                    Problem("tours_data", row, "team_power_min", "is above team_power_max");
                if (data.m_rewardXp.empty())
                    Problem("tours_data", row, "reward_xp", "is empty, so an XP tour pays nothing");
                for (const int xp : data.m_rewardXp)
                    if (xp <= 0)
                        Problem("tours_data", row, "reward_xp", "holds " + std::to_string(xp));
                if (data.m_silverRewardAmount < 0 || data.m_bonusGoldRewardAmount < 0)
                    Problem("tours_data", row, "silver_reward_amount", "a reward is negative");
            }
        }
        for (const std::string& key : TourLuaFunctions::Keys())
            NeedKey("strings_english", 0, "", key);
        for (std::string& problem : TourLuaFunctions::CheckContent())
            m_problems.push_back(std::move(problem));
    }

    // The draft menu's, the odds popups', the friend store's and the simple reveal's texts and clips.
    void CheckDraftScreens()
    {
        for (const std::string& key : DraftScenes::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the draft screens use is missing");
        for (std::string& problem : DraftScenes::CheckContent())
            m_problems.push_back(std::move(problem));
    }

    // The confirm-match screen's layout, clips and texts.
    void CheckConfirmMatchScreen()
    {
        for (std::string& problem : ConfirmMatchMenuLayout::CheckContent())
            m_problems.push_back(std::move(problem));
        // This key is a constant of UIConfirmMatch and is tested on its own, apart from the keys
        // that the layout lists for itself below.
        if (!HasKey(UIConfirmMatch::OPPONENT_INCOMPLETE_KEY))
            TableProblem("strings_english", std::string("the key \"") + UIConfirmMatch::OPPONENT_INCOMPLETE_KEY +
                                                "\" that the confirm-match screen shows is missing");
        for (const std::string& key : ConfirmMatchMenuLayout::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the confirm-match screen shows is missing");
    }

    // The match windows' layout and the texts its labels show.
    void CheckMatchWindows()
    {
        for (std::string& problem : MatchLayout::CheckContent())
            m_problems.push_back(std::move(problem));
        for (const std::string& key : MatchLayout::Keys())
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that the match windows show is missing");
    }

    // Every screen's layout reads, its pictures are there and its labels' keys are in the tables.
    void CheckScreenLayouts()
    {
        // Takes the resource folder because the layouts are read from it, and the call for the
        // keys below reads from the same folder, so both describe the same files.
        for (std::string& problem : ScreenLayout::CheckContent(m_resources))
            m_problems.push_back(std::move(problem));
        for (const std::string& key : ScreenLayout::Keys(m_resources))
            if (!HasKey(key))
                TableProblem("strings_english", "the key \"" + key + "\" that a screen layout shows is missing");
    }

    // Held by reference and not owned: the controller must outlive the Checker. The table pointers
    // taken from it are used only within the step that fetched them.
    const DWKDataController& m_controller;
    fs::path m_resources;
    // Findings in the order in which the steps made them; Run moves them out at the end.
    std::vector<std::string> m_problems;
    // The keys of the English string tables, without their texts. Filled by ReadKeys and not
    // changed afterwards.
    std::set<std::string, std::less<>> m_keys;
    // Card id to evolution level, the sum of starting_evo_level and evolution. It also serves as
    // the set of known cards.
    std::map<int, int> m_cardLevels;
    // Card id to team value: the base of its level plus rank + 1 for each skill. It can hold fewer
    // cards than m_cardLevels, as rows with an unreadable field get no value.
    std::map<int, int> m_cardTeamValues;
    std::size_t m_itemCount = 0;
    std::vector<int> m_cashIds, m_evoIds, m_xpIds;
    int m_tokenCount = 0;
    // Token row and draft list name, kept from CheckDraftTokens until CheckDraftLists knows which
    // lists exist.
    std::vector<std::pair<int, std::string>> m_tokenLists;
    // Names of the lists in draft_lists, including those with other problems. Empty until
    // CheckDraftLists has run.
    std::set<std::string, std::less<>> m_draftListNames;
};

}  // namespace

// Expects a controller whose load order has finished: the strip and colour tables are used without
// a null test, and RunContentCheck calls this only when Initialized() holds. The resources path is
// the built-in content folder, from which pictures, sounds and clips are looked up. An empty
// result means that no rule was broken.
std::vector<std::string> CheckContentRules(const DWKDataController& controller, const std::filesystem::path& resources)
{
    return Checker(controller, resources).Run();
}

namespace {

/// Rows are found by their "id": a second row of the same id would hide the first, or replace it.
void CheckDuplicateIds(std::string_view table, std::string_view text, std::vector<std::string>& problems)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return;   // its loader reports it
    // A std::function, because the lambda calls itself for the level below and a lambda held in
    // auto has no name for itself inside its own body. It captures itself by reference and is used
    // only while this function runs.
    const std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& parent) {
        // Made anew for each parent and kept apart by element name. The same id may therefore
        // appear under two parents, or in a "tier" and an "item" side by side; only siblings of
        // the same name clash.
        std::map<std::string, std::map<std::string, int>> seen;   // row element → id → row
        std::map<std::string, int> rows;
        for (const pugi::xml_node& row : parent.children())
        {
            if (row.type() != pugi::node_element)
                continue;
            // Each element is counted, with or without an id, so the number is its place among
            // siblings of its name. In a list of item, note, item the second item is row 1.
            const int index = rows[row.name()]++;
            if (const pugi::xml_attribute id = row.attribute("id"))
            {
                // emplace leaves an existing entry alone, so the first row stays on record. If
                // rows 2, 5 and 9 share an id, rows 5 and 9 are both reported as repeats of row 2.
                const auto [first, added] = seen[row.name()].emplace(id.value(), index);
                if (!added)
                    problems.push_back("error: table \"" + std::string(table) + "\" row " + std::to_string(index) +
                                       " field \"id\": \"" + id.value() + "\" is listed twice (first in row " +
                                       std::to_string(first->second) + ")");
            }
            // Goes down into each element whether or not it has an id, so nested lists are checked
            // at any depth, each against its own siblings.
            walk(row);
        }
    };
    walk(document);
}

}  // namespace

// Scans the XML tables of the core data bundle and then those in the PayloadData folder, by their
// text alone. It needs no controller, so it can run even when the load did not finish, which is
// how RunContentCheck uses it.
std::vector<std::string> CheckDuplicateTableIds(const fs::path& resources)
{
    std::vector<std::string> problems;
    if (const auto bundle = DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE))
        for (const engine::content::BundleAssetInfo& asset : bundle->Assets())
            if (asset.m_file.ends_with(".xml"))
                if (const std::optional<std::string> text = bundle->LoadText(asset.m_name))
                    CheckDuplicateIds(asset.m_name, *text, problems);
    // With the error code the iterator does not throw when the folder cannot be opened: it starts
    // at its end and the loop does nothing.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(resources / "PayloadData", error))
    {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The folder is put in front of the name, so a table here can be told from one of the same
        // name in the bundle, which is reported by its asset name alone.
        CheckDuplicateIds("PayloadData/" + entry.path().stem().string(), text, problems);
    }
    return problems;
}
