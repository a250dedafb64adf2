/*
 * Breaks a copy of the content folder in one known way at a time and requires RunContentCheck to
 * report that break. A case is plain data: a label, a function that edits the copy, and text that
 * at least one reported problem must contain. Every check goes through CheckFolder, which points
 * process-wide state (content path, asset bundles, core data bundle) at the copy and clears it
 * afterwards, so the checks have to run one after another. The source content folder is only read;
 * edits land in a temporary folder.
 */
#include "root/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/content/DWKAssetBundleManager.h"
#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TempPersistentData.h"
#include "gamedata/tables/DataTableSource.h"

namespace {

namespace fs = std::filesystem;

// The unbroken content is checked by BuiltInResourcesTest and by CTest's run of dwk --check-content.
const fs::path CONTENT = fs::path(DWK_SOURCE_DIR) / "content";
// The bundle is a plain folder here, which is why a test can edit its tables as files. Replace
// joins file names onto this path, so "../strings/english.json" reaches the string tables beside
// "tables".
const fs::path TABLES = fs::path("DWK") / "Android" / "coredata_android.bundle" / "tables";

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps line endings as they are, so searching and rewriting see the same bytes on
    // every platform. A file that cannot be opened reads as "", and the searches below then fail
    // on npos.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // checker opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// Replaces the first `from` of a table file of a content copy.
std::function<void(const fs::path&)> Replace(std::string file, std::string from, std::string to)
{
    // Captures by copy, because the function runs long after Replace's parameters are gone.
    return [=](const fs::path& content) {
        const fs::path path = content / TABLES / file;
        std::string text = ReadFile(path);
        const std::size_t at = text.find(from);
        // A table whose text has moved on fails here with the text and file named, not later as a
        // missing finding. The assertion leaves only this function, so the case still goes on to
        // check the unedited copy.
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        // Only the first hit changes, and the row number in the expected line depends on that: the
        // first opponent_id="0" sits in row 0, so the finding must say row 0.
        WriteFile(path, text.replace(at, from.size(), to));
    };
}

// Runs one check as if in a new process. The bundles are reset before it, so that none from an
// earlier case is used again, and after it, so that nothing of this copy stays behind for the next
// test.
ContentCheckResult CheckFolder(const fs::path& content)
{
    // Declared before the engine, so it is destroyed after it and the temporary data outlives
    // whatever the engine still holds.
    engine::testing::TempPersistentData data;
    engine::Engine engine;
    engine::App::SetContentPath(content);
    DWKAssetBundleManager::ResetForNewRun();
    ContentCheckResult result = RunContentCheck(engine);
    DWKAssetBundleManager::ResetForNewRun();
    DataTableSource::SetCoreDataBundle(nullptr);
    engine::App::SetContentPath({});
    engine.Shutdown();
    return result;
}

TEST(ContentCheckTest, ABrokenTableIsNamedWithItsRowAndField)
{
    struct Case
    {
        const char* m_what;
        std::function<void(const fs::path&)> m_break;
        // Searched for inside each problem line, so a case may give just the telling part, as
        // "simulation_odds" does where the wording is the loader's own.
        const char* m_expected;
    };
    const Case cases[] = {
        {"an opponent's card that no table has",
         [](const fs::path& content) {
             const fs::path path = content / TABLES / "opponents.json";
             JsonValue root = JSON::Deserialise(ReadFile(path));
             // The list index is the row in the finding and the nested keys become its field:
             // index 3, then "2", then "id" is reported as row 3 field "2.id".
             root.AsDictionary()["DWKOpponents"].AsList()[3].AsDictionary()["2"].AsDictionary()["id"] = JsonValue("9999");
             WriteFile(path, JSON::Serialise(root, true, false));
         },
         "error: table \"opponents\" row 3 field \"2.id\": card 9999 is not in card_data"},
        {"a rarity out of range", Replace("inventory_items_data.xml", R"(rarity="1" anim_name="xpcard_%s_silver")",
                                          R"(rarity="9" anim_name="xpcard_%s_silver")"),
         "error: table \"inventory_items_data\" row 27 field \"rarity\": 9 is outside 0 to 5"},
        {"a speech key without an English text", Replace("story_data.xml", "STORY_RIVAL_0", "STORY_NOBODY_WROTE"),
         "error: table \"story_data\" row 4 field \"left_speech\": the string key \"STORY_NOBODY_WROTE\" is not in the "
         "English string tables"},
        {"a card screen tutorial's story missing", Replace("story_data.xml", R"(story_id="1005004")", R"(story_id="1005009")"),
         "error: table \"story_data\": the story 1005004 that a card screen's tutorial opens is missing"},
        {"a draft token whose list does not exist", Replace("draft_tokens_data.xml", R"(draft_list="all_gold")", R"(draft_list="no_gold")"),
         "error: table \"draft_tokens_data\" row 4 field \"draft_list\": the draft list \"no_gold\" is not in draft_lists"},
        {"the tutorial's draft token not premium", Replace("draft_tokens_data.xml", R"(id="0" draft_type="PREMIUM")", R"(id="0" draft_type="FRIEND")"),
         "error: table \"draft_tokens_data\" row 0 field \"draft_type\": token 0 is not the premium token the new-user flow grants"},
        {"a campaign opponent past the list", Replace("single_player_matches_data.xml", R"(opponent_id="0")", R"(opponent_id="36")"),
         "error: table \"single_player_matches_data\" row 0 field \"opponent_id\": opponent 36 is not in opponents"},
        {"a number the loader cannot read", Replace("team_odds_data.xml", R"(simulation_odds="88")", R"(simulation_odds="many")"),
         "simulation_odds"},
        {"team odds out of order", Replace("team_odds_data.xml", R"(power_difference="-8000")", R"(power_difference="-12000")"),
         "error: table \"team_odds_data\" row 1 field \"power_difference\": the power differences must rise from row to row"},
        {"leagues numbered out of their order", Replace("partitions_data.xml", R"(id="3" min="25")", R"(id="4" min="25")"),
         "error: table \"partitions_data\" row 2 field \"id\": 4 is not the row's league number 3"},
        {"a league range with a gap before it", Replace("partitions_data.xml", R"(min="45" max="70")", R"(min="50" max="70")"),
         "error: table \"partitions_data\" row 3 field \"min\": does not start where the league before ends"},
        {"an athlete's hair that no model has", Replace("card_data.json", R"("hair": "1")", R"("hair": "9")"),
         "no model \"Athletes/guard/Hair/01/player_guard_01_head_01_hair_09\""},
        {"a card reveal whose intro never lets the swipe in",
         [](const fs::path& content) {
             const fs::path path = content / "Resources" / "CardReveal" / "draft_controller.json";
             std::string text = ReadFile(path);
             const std::size_t at = text.find("IntroAnimationEnded");
             ASSERT_NE(at, std::string::npos);
             WriteFile(path, text.replace(at, std::string("IntroAnimationEnded").size(), "IntroOver"));
         },
         "error: table \"CardReveal/card_reveal\": the draft animator's clips never call \"IntroAnimationEnded\""},
        {"a skill row given twice",
         [](const fs::path& content) {
             const fs::path path = content / TABLES / "skills_data.xml";
             std::string text = ReadFile(path);
             const std::size_t start = text.find("<skill id=\"SKILL_SILVER\"");
             ASSERT_NE(start, std::string::npos);
             // find gives the index of the slash, so adding 2 puts `end` just past the closing
             // bracket and the slice from `start` is the whole element.
             const std::size_t end = text.find("/>", start) + 2;
             // The copy goes in directly behind its original. That is why the original is row 7,
             // the repeat is row 8, and the finding blames the later one.
             WriteFile(path, text.insert(end, "\n  " + text.substr(start, end - start)));
         },
         "error: table \"skills_data\" row 8 field \"id\": \"SKILL_SILVER\" is listed twice (first in row 7)"},
        {"a daily-boost table that is no JSON",
         [](const fs::path& content) { WriteFile(content / "Resources" / "PayloadData" / "daily_boosts.json", "{\"active_boosts\": "); },
         "error: DailyBoostManager: \"PayloadData/daily_boosts\" is no JSON object; every boost is 0"},
        {"a daily boost out of its place",
         [](const fs::path& content) {
             const fs::path path = content / "Resources" / "PayloadData" / "daily_boosts.json";
             JsonValue root = JSON::Deserialise(ReadFile(path));
             // A boost is looked up by its place, so row 2 must hold effect 2. Writing 3 there
             // breaks the rule though 3 is a well-formed number.
             root.AsDictionary()["DWKDailyBoosts"].AsList()[2].AsDictionary()["effect"] = JsonValue(3);
             WriteFile(path, JSON::Serialise(root, true, false));
         },
         "error: table \"PayloadData/daily_boosts\" row 2 field \"effect\": 3 stands where effect 2 is looked up"},
        {"a sound file gone", [](const fs::path& content) { fs::remove(content / "Resources" / "Audio" / "sfx_game_court_sounds_rim_hit.ogg"); },
         "error: table \"Audio/event_map\": the sound file \"Audio/sfx_game_court_sounds_rim_hit.ogg\" of "
         "\"event:/master/sfx/game/court_sounds/rim_hit\" is missing"},
        {"a sound file that is no sound",
         [](const fs::path& content) { WriteFile(content / "Resources" / "Audio" / "music_music_no_lyrics.ogg", "beep"); },
         "the sound file \"Audio/music_music_no_lyrics.ogg\" of \"event:/master/music/music_no_lyrics\" is neither an OGG Vorbis nor a WAV file"},
        {"a sell-screen text missing", Replace("../strings/english.json", R"("SELL_MENU_INSTRUCTION")", R"("SELL_MENU_HINT")"),
         "the key \"SELL_MENU_INSTRUCTION\" that the sell screen sets is missing"},
        {"the first lost-match tip missing", Replace("../strings/english.json", R"("GAME_LOST_TIPS_00")", R"("GAME_LOST_TIP_00")"),
         "the key \"GAME_LOST_TIPS_00\" of the first tip after a lost match is missing"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        engine::testing::TempFolder copy;
        // A fresh copy for each case, so that breaks do not add up and a finding can only come
        // from this case's edit.
        fs::copy(CONTENT, copy.Path(), fs::copy_options::recursive);
        test.m_break(copy.Path());
        const ContentCheckResult result = CheckFolder(copy.Path());
        EXPECT_FALSE(result.Clean());
        bool named = false;
        std::string all;
        for (const std::string& problem : result.m_problems)
        {
            // Other findings are allowed beside the expected one, since one broken value can upset
            // several rules.
            named = named || problem.find(test.m_expected) != std::string::npos;
            all += problem + "\n";
        }
        // Prints all the problems on a mismatch, which shows whether the finding is gone or only
        // worded differently.
        EXPECT_TRUE(named) << all;
    }
}

// Breaks two layout files in one copy and expects both findings from a single run, so a fault in
// one file must not hide the fault in the other.
TEST(ContentCheckTest, ABrokenPlayLayoutIsNamedWithItsPlayAndLayout)
{
    engine::testing::TempFolder copy;
    fs::copy(CONTENT, copy.Path(), fs::copy_options::recursive);
    const fs::path layouts = copy.Path() / "Resources" / "OpportunityLayouts";
    JsonValue dunk = JSON::Deserialise(ReadFile(layouts / "dunk.json"));
    // `second` and `items` are references into `dunk`, so the erase below changes the document
    // that is written back.
    JsonDictionary& second = dunk.AsDictionary()["Layouts"].AsList()[1].AsDictionary();
    JsonList& items = second["Items"].AsList();
    items.erase(items.begin());   // the ball item
    WriteFile(layouts / "dunk.json", JSON::Serialise(dunk, true, false));
    JsonValue steal = JSON::Deserialise(ReadFile(layouts / "steal.json"));
    // The text "yes" where a boolean belongs: the reader must reject it, not take it as true. This
    // finding names the layout by its id, where the dunk one also gives its index.
    steal.AsDictionary()["Layouts"].AsList()[2].AsDictionary()["Floating"] = JsonValue("yes");
    WriteFile(layouts / "steal.json", JSON::Serialise(steal, true, false));

    const ContentCheckResult result = CheckFolder(copy.Path());
    std::string all;
    for (const std::string& problem : result.m_problems)
        all += problem + "\n";
    EXPECT_NE(all.find("error: layouts \"dunk\" layout 1 \"dunk_01_000\" field \"Items\": 0 ball items, not one"), std::string::npos)
        << all;
    EXPECT_NE(all.find("error: Play layouts \"OpportunityLayouts/steal\": layout \"steal_01_001\": field \"Floating\" is not true or "
                       "false"),
              std::string::npos)
        << all;
}

}  // namespace
