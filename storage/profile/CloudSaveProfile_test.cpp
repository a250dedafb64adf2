/*
 * Exercises the cloud save's player profile, a list of keyed values that is loaded from the
 * key-value storage, filled up with defaults, read through converting getters and written back as
 * JSON text. Many tests put a text under the profile key with Store, build the profile from it
 * with Load, and then check the getters or the text that SaveLocalProfile left behind.
 * ProfileTestRig supplies the manager, the signed-in user's id and tokens, and access to the
 * stored bytes. Other tests build Profile objects directly to check conversion, equality and
 * metadata.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/testing/ConsoleCapture.h"
#include "store/KeyValueStorage.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"
#include "storage/profile/testing/ProfileTestRig.h"

namespace {

using storage::testing::ProfileTestRig;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using K = ZUNPlayerProfileConstants;
using Profile = CloudSaveManager::Profile;

// Anything that parses to something other than a dictionary, such as a list, becomes an empty
// dictionary, so a caller always has a dictionary to look members up in.
JsonDictionary Members(const std::string& text)
{
    const JsonValue parsed = JSON::Deserialise(text);
    return parsed.IsDictionary() ? parsed.AsDictionary() : JsonDictionary();
}

class ProfileTest : public ::testing::Test
{
protected:
    // Only sets the storage value; the manager picks it up when Load runs, so a test calls Store
    // first.
    void Store(const std::string& text)
    {
        KeyValueStorage::SetValue(CloudSaveManager::PROFILE_KEY, Value(text));
    }
    // Returns a reference to the manager's own profile, so a change the test makes through it is
    // what SaveLocalProfile writes. It needs a signed-in user, because without one LocalProfile
    // stays null.
    Profile& Load()
    {
        m_rig.Manager().LoadLocalProfile();
        EXPECT_NE(m_rig.Manager().LocalProfile(), nullptr);
        return *m_rig.Manager().LocalProfile();
    }
    void ExpectDefaults(const Profile& profile)
    {
        const auto& keys = CloudSaveManager::ProfileKeys();
        const auto& defaults = CloudSaveManager::ProfileDefaults();
        // Stops one short of the end: the last key is the account id, whose default is an empty
        // text but which holds the signed-in user's id after a load. With 101 keys the loop covers
        // indices 0 to 99.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const Profile::Value* value = profile.Find(keys[i]);
            ASSERT_NE(value, nullptr) << keys[i];
            // Comparing the text forms lets one check serve defaults of every kind.
            EXPECT_EQ(Profile::ValueText(*value), Profile::ValueText(defaults[i])) << keys[i];
        }
        EXPECT_EQ(profile.GetLong(Profile::OrvaneIDKey), ProfileTestRig::USER_ID);
    }

    ProfileTestRig m_rig;
};

// Keys and defaults are parallel lists matched by index, so a key added without its default would
// shift the pairs after it. The card slots 00 and 49 are pinned at 47 and 96, which puts slot n at
// 47 + n.
TEST_F(ProfileTest, TheKeyListHoldsTheHundredAndOneKeysInOrder)
{
    const auto& keys = CloudSaveManager::ProfileKeys();
    const auto& defaults = CloudSaveManager::ProfileDefaults();
    ASSERT_EQ(keys.size(), 101u);
    ASSERT_EQ(defaults.size(), 101u);
    EXPECT_EQ(keys.front(), "profile_version");
    EXPECT_EQ(keys[22], "team_strip_colour_primary");
    EXPECT_EQ(keys[47], "last_drafted_card_00");
    EXPECT_EQ(keys[96], "last_drafted_card_49");
    EXPECT_EQ(keys[99], "ring_info_badge");
    EXPECT_EQ(keys.back(), "orvaneid");
    EXPECT_EQ(Profile::ValueText(defaults[1]), "Todo: defaultLanguage?");
    EXPECT_EQ(Profile::ValueText(defaults[22]), "RGBA(190.000, 25.000, 10.000, 1.000)");
    // std::get throws when the variant holds another kind, so this pins the default's type as well
    // as its value.
    EXPECT_EQ(std::get<std::int32_t>(defaults[47]), -1);
    EXPECT_EQ(std::get<std::string>(defaults.back()), "");
}

// An empty text, an empty object, text that is no JSON and JSON of the wrong shape must all end in
// the same full set of defaults.
TEST_F(ProfileTest, AnEmptyOrBlankStoredTextLoadsEveryDefault)
{
    for (const std::string text : {"", "{  }", "{}", "not json at all", "[1,2]"}) {
        // Adds the current text to failure messages, which would otherwise look alike for all five
        // inputs.
        SCOPED_TRACE(text);
        Store(text);
        ExpectDefaults(Load());
    }
}

// Covers a partly filled text: stored members win and absent ones come from the default list, but
// a stored empty account id gives way to the signed-in user's id.
TEST_F(ProfileTest, StoredKeysKeepTheirValuesAndMissingOnesTakeTheirDefaults)
{
    // The second piece uses the delimiter j because the colour value contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    Store(R"({"orvaneid":"","mute_music":true,"sessions_count":7,"sell_sort":3,"player_team_name_dirty":true,)"
          R"j("player_team_name_validated":"Hoopers","team_strip_colour_primary":"RGBA(1.000, 0.000, 0.000, 1.000)"})j");
    Profile& profile = Load();

    // Neither of these two keys is in the stored text, so 1 and 6 are defaults.
    EXPECT_EQ(profile.GetInt(K::SHOW_RING_INFO_BADGE), 1);
    EXPECT_EQ(profile.GetInt(K::MERGE_MENU_SORT), 6);
    EXPECT_EQ(profile.GetLong(Profile::OrvaneIDKey), ProfileTestRig::USER_ID);
    EXPECT_EQ(profile.OrvaneID(), ProfileTestRig::USER_ID);
    EXPECT_TRUE(profile.GetBool(K::PLAYER_PROFILE_MUSIC_MUTE));
    EXPECT_TRUE(m_rig.Manager().GetLocalProfileBool("mute_music"));
    // The JSON number 7 is held as the text "7" after a load, and GetInt converts it on reading.
    // The JSON true further down stays a real bool in the variant.
    EXPECT_EQ(std::get<std::string>(*profile.Find(K::PLAYER_PROFILE_SESSIONS_COUNT)), "7");
    EXPECT_EQ(profile.GetInt(K::PLAYER_PROFILE_SESSIONS_COUNT), 7);
    EXPECT_EQ(profile.GetInt(K::SELL_SORT), 3);
    EXPECT_TRUE(std::get<bool>(*profile.Find(K::PLAYER_TEAM_NAME_DIRTY)));
    EXPECT_TRUE(profile.GetBool(K::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(profile.GetString(K::PLAYER_TEAM_NAME_VALIDATED), "Hoopers");
    EXPECT_EQ(profile.GetString(K::PROFILE_TEAM_STRIP_COLOUR_PRIMARY), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST_F(ProfileTest, TheSessionCountGoesUpAcrossARestart)
{
    Store(R"({"sessions_count":7})");
    Profile& profile = Load();
    profile.Set(K::PLAYER_PROFILE_SESSIONS_COUNT, profile.GetInt(K::PLAYER_PROFILE_SESSIONS_COUNT) + 1);
    m_rig.Manager().SaveLocalProfile();

    // Disposing of the storage plays the part of the restart; the 8 read back below must have
    // outlived it.
    KeyValueStorage::Dispose();
    EXPECT_EQ(Members(ProfileTestRig::StoredText("DWK:up")).At("sessions_count"), JsonValue(8));
    EXPECT_EQ(Load().GetInt(K::PLAYER_PROFILE_SESSIONS_COUNT), 8);
}

// One row holds a value and what each of the five getters must return for it. m_name becomes the
// suffix of the test's name, so it must be unique and made of letters and digits.
struct ConversionCase
{
    const char* m_name;
    Profile::Value m_value;
    bool m_bool;
    std::int32_t m_int;
    std::int64_t m_long;
    float m_float;
    const char* m_text;
};

class ProfileConversionTest : public ::testing::TestWithParam<ConversionCase>
{
protected:
    // Being a member, the capture is in place before the test body calls the first getter.
    engine::testing::ConsoleCapture m_console;
};

TEST_P(ProfileConversionTest, GettersConvertBetweenKinds)
{
    const ConversionCase& c = GetParam();
    Profile profile(std::int64_t{1});
    // The value keeps the kind it was given; conversion happens in each getter, so one Set serves
    // all five checks.
    profile.Set("k", c.m_value);
    EXPECT_EQ(profile.GetBool("k"), c.m_bool);
    EXPECT_EQ(profile.GetInt("k"), c.m_int);
    EXPECT_EQ(profile.GetLong("k"), c.m_long);
    EXPECT_FLOAT_EQ(profile.GetFloat("k"), c.m_float);
    EXPECT_EQ(profile.GetString("k"), c.m_text);
    // A value that does not convert is logged, never thrown.
    if (std::string_view(c.m_name) == "Word") {
        EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Profile value of k does not convert"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProfileConversionTest,
    ::testing::Values(ConversionCase{"True", true, true, 1, 1, 1.0f, "True"},
                      ConversionCase{"FalseText", std::string("false"), false, 0, 0, 0.0f, "false"},
                      ConversionCase{"TrueTextAnyCase", std::string("TRUE"), true, 0, 0, 0.0f, "TRUE"},
                      ConversionCase{"IntText", std::string("7"), true, 7, 7, 7.0f, "7"},
                      ConversionCase{"FractionText", std::string("2.5"), true, 2, 2, 2.5f, "2.5"},
                      ConversionCase{"HalfRoundsToEven", 3.5f, true, 4, 4, 3.5f, "3.5"},
                      ConversionCase{"Long", std::int64_t{5'000'000'000}, true, 0, 5'000'000'000, 5e9f, "5000000000"},
                      ConversionCase{"Int", std::int32_t{-3}, true, -3, -3, -3.0f, "-3"},
                      ConversionCase{"Word", std::string("Hoopers"), false, 0, 0, 0.0f, "Hoopers"}),
    [](const auto& info) { return std::string(info.param.m_name); });

// Zero and false look the same whether stored or missing; GetString, with its empty optional, is
// the getter here that tells absence apart.
TEST(ProfileGettersTest, AMissingKeyGivesTheEmptyValueOfEachKind)
{
    const Profile profile(std::int64_t{1});
    EXPECT_FALSE(profile.GetBool("absent"));
    EXPECT_EQ(profile.GetInt("absent"), 0);
    EXPECT_EQ(profile.GetLong("absent"), 0);
    EXPECT_EQ(profile.GetFloat("absent"), 0.0f);
    EXPECT_EQ(profile.GetString("absent"), std::nullopt);
}

// Setting an existing key overwrites its value without moving it: three calls leave two entries
// with the team name still first, and the JSON text keeps that order. The id given to the
// constructor is not among the entries.
TEST(ProfileGettersTest, SetReplacesInPlaceAndTakesTextLiterals)
{
    Profile profile(std::int64_t{1});
    profile.Set(K::PLAYER_TEAM_NAME, "Hoopers");
    profile.Set(K::SELL_SORT, 3);
    profile.Set(K::PLAYER_TEAM_NAME, std::string("Dunkers"));
    ASSERT_EQ(profile.GetDeserialisedProfile().size(), 2u);
    EXPECT_EQ(profile.GetDeserialisedProfile().front().first, "player_team_name");
    EXPECT_EQ(profile.GetString(K::PLAYER_TEAM_NAME), "Dunkers");
    EXPECT_EQ(profile.SerialisedProfile(), R"({"player_team_name":"Dunkers","sell_sort":3})");
}

// Guards against stale text: asking twice gives the same result, each Set shows up in the next
// one, and a copy and its source do not affect each other.
TEST(ProfileGettersTest, TheStoredTextFollowsEveryChangeAfterItWasMade)
{
    Profile profile(std::int64_t{1});
    profile.Set(K::PLAYER_TEAM_NAME, "Hoopers");
    EXPECT_EQ(profile.SerialisedProfile(), R"({"player_team_name":"Hoopers"})");
    EXPECT_EQ(profile.SerialisedProfile(), R"({"player_team_name":"Hoopers"})");
    profile.Set(K::PLAYER_TEAM_NAME, "Dunkers");
    EXPECT_EQ(profile.SerialisedProfile(), R"({"player_team_name":"Dunkers"})");
    profile.Set(K::SELL_SORT, 3);
    // Copied right after a Set and before the text is asked for again, so the copy cannot get by
    // on text built earlier.
    Profile copy = profile;
    EXPECT_EQ(copy.SerialisedProfile(), R"({"player_team_name":"Dunkers","sell_sort":3})");
    copy.Set(K::SELL_SORT, 4);
    EXPECT_EQ(copy.SerialisedProfile(), R"({"player_team_name":"Dunkers","sell_sort":4})");
    EXPECT_EQ(profile.SerialisedProfile(), R"({"player_team_name":"Dunkers","sell_sort":3})");
}

// Protecting the same token twice gives two different texts, so comparing serialised texts cannot
// show whether a profile with tokens has changed. Either text still reads back to the same token.
TEST_F(ProfileTest, EveryStoredCopyProtectsTheTokensAfresh)
{
    Store(R"({"mute_sfx":true})");
    const Profile& profile = Load();
    const std::string first = profile.SerialisedProfile();
    const std::string second = profile.SerialisedProfile();
    EXPECT_NE(Members(first).At("orvane_auth_token"), Members(second).At("orvane_auth_token"));
    EXPECT_EQ(Profile(second).GetString(Profile::OrvaneAuthTokenKey), std::string(ProfileTestRig::TOKEN));
}

// Follows the tokens to each place a save could leave them: the stored text, the bytes of the
// storage file and the backend's files. In memory the getters still give the plain values.
TEST_F(ProfileTest, NoStoredCopyHoldsATokenInClear)
{
    Store(R"({"mute_sfx":true})");
    Profile& profile = Load();
    EXPECT_EQ(profile.GetString(Profile::OrvaneAuthTokenKey), std::string(ProfileTestRig::TOKEN));
    EXPECT_EQ(profile.GetString(Profile::OrvaneGuidAuthTokenKey), std::string(ProfileTestRig::GUID_TOKEN));
    EXPECT_EQ(profile.GetString(Profile::OrvaneAuthTypeKey), "facebook");
    m_rig.Manager().SaveLocalProfile();
    m_rig.Manager().SaveServerProfile();
    // The backend has to settle before its files are searched, or the search could pass merely
    // because nothing had been written yet.
    ASSERT_TRUE(m_rig.Backend().Settle());

    const std::string stored = ProfileTestRig::StoredText("DWK:up");
    const JsonDictionary members = Members(stored);
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(members.At("orvane_auth_token").AsString()));
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(members.At("orvane_guid_auth_token").AsString()));
    EXPECT_EQ(members.At("orvane_auth_type"), JsonValue("facebook"));
    EXPECT_EQ(stored.find(ProfileTestRig::TOKEN), std::string::npos);
    EXPECT_EQ(m_rig.StoreFileBytes().find(ProfileTestRig::TOKEN), std::string::npos);
    EXPECT_EQ(m_rig.StoreFileBytes().find(ProfileTestRig::GUID_TOKEN), std::string::npos);
    EXPECT_TRUE(m_rig.Backend().FilesHolding(ProfileTestRig::TOKEN).empty());

    // A reader of the copy gets the tokens back.
    const Profile reread(stored);
    EXPECT_EQ(reread.GetString(Profile::OrvaneAuthTokenKey), std::string(ProfileTestRig::TOKEN));
    EXPECT_EQ(reread.OrvaneID(), ProfileTestRig::USER_ID);
}

// An unprotected token is accepted as it stands on reading, and the ordinary save replaces it, so
// no separate migration step is involved. The unrelated mute_sfx member has to survive the same
// round trip.
TEST_F(ProfileTest, AClearTokenOfAnEarlierBuildIsReadAndStoredProtectedNextTime)
{
    const std::string legacy = R"({"orvaneid":4200000017,"orvane_auth_token":"legacy-clear-token","mute_sfx":true})";
    const Profile read(legacy);
    EXPECT_EQ(read.GetString(Profile::OrvaneAuthTokenKey), "legacy-clear-token");

    Store(legacy);
    KeyValueStorage::Flush();
    Load();
    m_rig.Manager().SaveLocalProfile();
    EXPECT_EQ(ProfileTestRig::StoredText("DWK:up").find("legacy-clear-token"), std::string::npos);
    EXPECT_TRUE(Load().GetBool(K::PLAYER_PROFILE_SOUNDFX_MUTE));
}

// Losing the token costs only the sign-in: GetUser gives null, while the auth type, the cash and
// the account id stay readable.
TEST_F(ProfileTest, ATokenThatDoesNotDecryptCountsAsAbsent)
{
    // A credential store on a folder of its own has a different key, so the device's own store
    // cannot undo what this one protects.
    engine::crypto::CredentialStore otherInstall(m_rig.Backend().Rig().DataFolder() / "other-device");
    const std::string foreign = *otherInstall.Protect("token-of-another-device");
    const std::string text = R"({"orvaneid":"12","orvane_auth_type":"google","orvane_auth_token":")" + foreign +
                             R"(","cash":"5"})";
    engine::testing::ConsoleCapture console;
    const Profile profile(text);
    EXPECT_EQ(profile.GetString(Profile::OrvaneAuthTokenKey), std::nullopt);
    EXPECT_EQ(profile.GetString(Profile::OrvaneAuthTypeKey), "google");
    EXPECT_EQ(profile.GetInt("cash"), 5);
    EXPECT_EQ(profile.OrvaneID(), 12);
    EXPECT_EQ(profile.GetUser(), nullptr);
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "another install's key")) << "a device's own copy is damaged";

    // The cloud's copy comes from whichever device saved it last: its tokens are expected to be foreign.
    engine::testing::ConsoleCapture quiet;
    // The second argument marks the text as the cloud's copy. The foreign token is dropped just
    // the same, but without the warning.
    const Profile cloud(text, true);
    EXPECT_EQ(cloud.GetString(Profile::OrvaneAuthTokenKey), std::nullopt);
    EXPECT_EQ(cloud.OrvaneID(), 12);
    EXPECT_FALSE(quiet.Contains("another install's key"));
}

TEST_F(ProfileTest, ToStringMasksTheTokens)
{
    Profile& profile = Load();
    const std::string text = profile.ToString();
    EXPECT_TRUE(text.starts_with("CloudSaveManager.Profile Orvane ID: 4200000017|Serialised Profile: {")) << text;
    EXPECT_EQ(text.find(ProfileTestRig::TOKEN), std::string::npos);
    EXPECT_EQ(text.find(ProfileTestRig::GUID_TOKEN), std::string::npos);
    // The member reads exactly as the mask, so neither the clear nor the protected form of the
    // token stands there.
    EXPECT_NE(text.find(R"("orvane_auth_token":"****")"), std::string::npos);
}

// The two stored tokens become two auth services, the typed one as primary and the guid one at
// index 1.
TEST_F(ProfileTest, GetUserRebuildsBothSignIns)
{
    const auto user = Load().GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->PrimaryAuthService()->Type(), "facebook");
    EXPECT_EQ(user->PrimaryAuthService()->Token(), std::string(ProfileTestRig::TOKEN));
    ASSERT_EQ(user->AllAuthServices().size(), 2u);
    EXPECT_EQ(user->AllAuthServices()[1]->Type(), "guid");
    EXPECT_EQ(user->AllAuthServices()[1]->Token(), std::string(ProfileTestRig::GUID_TOKEN));
}

// Equality goes by the account id alone: the number 9 and the text "9" match although cash is 1 in
// one and 100 in the other. Two null pointers count as equal, a null and a profile do not.
TEST(ProfileEqualityTest, ProfilesOfOneUserAreEqualWhateverTheyHold)
{
    Profile a(std::int64_t{9});
    Profile b(R"({"orvaneid":"9","cash":"100"})");
    a.Set("cash", 1);
    const Profile c(std::int64_t{10});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(Profile::Equals(nullptr, nullptr));
    EXPECT_FALSE(Profile::Equals(&a, nullptr));
    EXPECT_FALSE(Profile(std::string_view("nonsense")).IsValid());
    EXPECT_TRUE(b.IsValid());
}

// A member that is no number leaves its field at 0, as "sc":"x" does here, without stopping the
// members after it from being read.
TEST(ProfileMetadataTest, SetDataReadsTheNumericMembersOnly)
{
    Profile::ProfileMetadata metadata;
    EXPECT_TRUE(metadata.IsNewProfile());
    metadata.SetData(Members(R"({"wallet":{"pc":12,"sc":"x","tp":3},"match_count":4})"));
    EXPECT_EQ(metadata.PremiumCurrency, 12);
    EXPECT_EQ(metadata.SoftCurrency, 0);
    EXPECT_EQ(metadata.TrainingPoints, 3);
    EXPECT_EQ(metadata.MatchCount, 4);
    EXPECT_FALSE(metadata.IsNewProfile());
}

class SignedOutProfileTest : public ::testing::Test
{
protected:
    ProfileTestRig m_rig{false};
};

// Saving without a profile must still write out values other code has set: "pending" reaches the
// file although the profile's own text stays empty.
TEST_F(SignedOutProfileTest, WithoutABackendUserNothingIsBuiltButTheStoreIsStillFlushed)
{
    m_rig.Manager().LoadLocalProfile();
    EXPECT_EQ(m_rig.Manager().LocalProfile(), nullptr);
    KeyValueStorage::SetValue("pending", Value("written"));
    m_rig.Manager().SaveLocalProfile();
    EXPECT_EQ(ProfileTestRig::StoredText("DWK:up"), "");
    EXPECT_NE(m_rig.StoreFileBytes().find("written"), std::string::npos);
}

// Compares addresses, so an equal but separate manager would not pass.
TEST_F(ProfileTest, TheInstanceIsFoundThroughTheRegistry)
{
    EXPECT_EQ(CloudSaveManager::Instance(), &m_rig.Manager());
}

}  // namespace
