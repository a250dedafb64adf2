/*
 * Checks how content bundles open from a folder, a zip file, a file URL or memory, and how their
 * assets load directly or through operations. The fixture writes one good set of files in both
 * forms under a temporary folder; the tests open those, or damage a copy and expect the open or
 * the single asset to fail. ExpectGoodBundle holds the shared expectations, so different sources
 * must give the same result. A console capture lets the tests compare what was logged with what
 * was returned. Operations finish in the background, so a test must wait for one before reading
 * its result.
 */
#include "engine/content/ContentBundle.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

#include "engine/RoutineRunner.h"
#include "engine/TextAsset.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestBundle.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Files = engine::testing::BundleFiles;
using engine::testing::WriteBundleFolder;
using engine::testing::WriteBundleZip;

using engine::testing::TempFolder;

// Each entry covers a different case: card_data has no type and must come out as text,
// strings_english uses the type the fixture registers, and the sprite's file name contains a
// space. ExpectGoodBundle also relies on the order of the entries.
const char* const MANIFEST = R"(<?xml version="1.0" encoding="utf-8"?>
<bundle name="core_data" version="7">
  <asset name="card_data" file="tables/card_data.xml"/>
  <asset name="strings_english" type="StringTableData" file="strings/english.json"/>
  <asset name="CrossClose" type="sprite" file="sprites/cross close.png"/>
</bundle>
)";

// The word Rookie is searched for in the raw zip bytes by the damaged-asset test, so a change here
// must be made there too.
const char* const CARD_DATA = R"(<cards><card id="2728" name="Rookie"/></cards>)";
const char* const STRINGS = R"({"TITLE":"Slam"})";

// A typed asset as the game would define one: the reader parses {"key":"value",...}.
class StringTable final : public Asset
{
public:
    using Asset::Asset;
    std::map<std::string, std::string> m_entries;
};

// Signals bad input by throwing. The bundle is expected to turn the exception into a missing asset
// and to log its message, which AssetsWithBadBytesAreNoneAndLogged looks for word by word.
std::shared_ptr<Asset> ReadStringTable(const std::string& name, std::span<const std::uint8_t> bytes)
{
    std::string text(bytes.begin(), bytes.end());
    // The size test comes first because front() and back() are undefined on an empty string.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        throw std::runtime_error("not a table");
    auto table = std::make_shared<StringTable>(name);
    std::size_t at = 1;
    // Each pass consumes the four quotes of one entry. For {"TITLE":"Slam"} they are at 1, 7, 9
    // and 14, so the search resumes at 15, finds no further quote and ends. An empty table {} ends
    // on the first pass.
    while (true) {
        std::size_t keyStart = text.find('"', at);
        if (keyStart == std::string::npos)
            break;
        std::size_t keyEnd = text.find('"', keyStart + 1);
        std::size_t valueStart = text.find('"', keyEnd + 1);
        std::size_t valueEnd = text.find('"', valueStart + 1);
        // All three positions must be checked, not just the last. When keyEnd is npos, adding 1
        // wraps to 0 and the search starts again at the front: in {"a":"b","c} the second key
        // opens at 9 and never closes, yet valueStart becomes 1 and valueEnd 3.
        if (keyEnd == std::string::npos || valueStart == std::string::npos || valueEnd == std::string::npos)
            throw std::runtime_error("not a table");
        table->m_entries[text.substr(keyStart + 1, keyEnd - keyStart - 1)] = text.substr(valueStart + 1, valueEnd - valueStart - 1);
        at = valueEnd + 1;
    }
    return table;
}

// Builds a new map on each call, so a test can replace one file without affecting the others.
Files GoodFiles()
{
    // The image's length is given explicitly because its ninth byte is a NUL, where a plain C
    // string would stop. The ten bytes are a PNG signature and two more, enough to be served as
    // raw bytes but not to decode as an image.
    return {{"bundle.xml", MANIFEST}, {"tables/card_data.xml", CARD_DATA}, {"strings/english.json", STRINGS},
            {"sprites/cross close.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10)}};
}

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::string FileUrl(const fs::path& path)
{
    std::string url = "file://";
    for (char c : path.string()) {
        if (c == ' ')
            url += "%20";
        else
            url.push_back(c);
    }
    return url;
}

// Stands in for frames passing while a routine waits on the operation.
bool WaitUntilDone(const AsyncOperation& operation)
{
    // Gives up after 5000 sleeps of at least 1 ms, so an operation that never finishes fails the
    // test after five seconds or more instead of hanging it.
    for (int frame = 0; frame < 5000 && !operation.IsDone(); ++frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return operation.IsDone();
}

class ContentBundleTest : public ::testing::Test
{
protected:
    // The type registration is static and would outlive this fixture, so it is taken back for the
    // tests that follow.
    ~ContentBundleTest() override { ContentBundle::UnregisterAssetType("StringTableData"); }
    // The members are already constructed when this body runs, so m_temp has a path to write under
    // and m_console can capture what is logged meanwhile.
    ContentBundleTest()
    {
        ContentBundle::RegisterAssetType("StringTableData", &ReadStringTable);
        WriteBundleFolder(m_temp.Path() / "folder bundle", GoodFiles());
        WriteBundleZip(m_temp.Path() / "zip bundle.zip", GoodFiles());
    }

    fs::path Folder() const { return m_temp.Path() / "folder bundle"; }
    fs::path Zip() const { return m_temp.Path() / "zip bundle.zip"; }

    engine::testing::ConsoleCapture m_console;
    TempFolder m_temp;
};

void ExpectGoodBundle(const BundleOpenResult& result, const std::string& where)
{
    // A failed ASSERT leaves only this helper, not the calling test. It is needed here because the
    // next line dereferences the bundle.
    ASSERT_TRUE(result.m_bundle) << where << ": " << result.m_error;
    const ContentBundle& bundle = *result.m_bundle;
    EXPECT_EQ(result.m_error, "") << where;
    EXPECT_EQ(bundle.Name(), "core_data") << where;
    EXPECT_EQ(bundle.Version(), "7") << where;
    // Manifest order is expected, not sorted order, which would put CrossClose first.
    EXPECT_EQ(bundle.GetAllAssetNames(), (std::vector<std::string>{"card_data", "strings_english", "CrossClose"})) << where;

    EXPECT_EQ(bundle.LoadText("card_data"), CARD_DATA) << where;
    ASSERT_TRUE(bundle.FindAsset("strings_english")) << where;
    EXPECT_EQ(bundle.FindAsset("strings_english")->m_type, "StringTableData") << where;
    EXPECT_EQ(bundle.FindAsset("card_data")->m_type, ContentBundle::TEXT_TYPE) << where;
    // Text can be read from an asset of any type; it is the file's content as stored, not the
    // parsed table.
    EXPECT_EQ(bundle.LoadText("strings_english"), STRINGS) << where;
    EXPECT_EQ(bundle.LoadBytes("CrossClose")->size(), 10u) << where;

    std::shared_ptr<TextAsset> table = bundle.LoadAsset<TextAsset>("card_data");
    ASSERT_TRUE(table) << where;
    EXPECT_EQ(table->Text(), CARD_DATA) << where;
    EXPECT_EQ(table->Name(), "card_data") << where;
    std::shared_ptr<StringTable> strings = bundle.LoadAsset<StringTable>("strings_english");
    ASSERT_TRUE(strings) << where;
    EXPECT_EQ(strings->m_entries.at("TITLE"), "Slam") << where;
    // Asking for the wrong type gives none, just like asking for an unknown name.
    EXPECT_FALSE(bundle.LoadAsset<StringTable>("card_data")) << where;
    EXPECT_FALSE(bundle.LoadAsset("strings_german")) << where;

    EXPECT_FALSE(bundle.Contains("strings_german")) << where;
    EXPECT_FALSE(bundle.LoadBytes("strings_german")) << where;
    EXPECT_FALSE(bundle.LoadText("")) << where;
}

TEST_F(ContentBundleTest, FolderAndZipOpenFromAPathOrAFileUrlAndServeAssetsByName)
{
    const std::pair<std::string, std::string> locations[] = {
        {"folder path", Folder().string()},
        {"folder url", FileUrl(Folder())},
        {"zip path", Zip().string()},
        {"zip url", FileUrl(Zip())},
    };
    for (const auto& [label, location] : locations)
        ExpectGoodBundle(ContentBundle::LoadFromFile(location), label);
    // The helper also asks for unknown names and a wrong type, so this shows that such misses are
    // not logged as errors.
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 0);
}

TEST_F(ContentBundleTest, ZipFromMemoryOpensAndIsCheckedAgainstItsCrc)
{
    Bytes bytes = ReadBytes(Zip());
    // The checksum covers the whole archive as one block of bytes, not a single entry in it.
    auto crc = static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));

    ExpectGoodBundle(ContentBundle::LoadFromMemory(bytes), "memory");
    ExpectGoodBundle(ContentBundle::LoadFromMemory(bytes, crc), "memory with crc");

    // Flipping one bit guarantees a value that differs from the true checksum, whatever the
    // archive contains.
    BundleOpenResult wrong = ContentBundle::LoadFromMemory(bytes, crc ^ 1u);
    EXPECT_FALSE(wrong.m_bundle);
    EXPECT_NE(wrong.m_error.find("CRC"), std::string::npos) << wrong.m_error;
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "CRC"));
}

TEST_F(ContentBundleTest, CorruptArchiveFailsTheOpenWithAnError)
{
    Bytes good = ReadBytes(Zip());
    // Cutting off the second half removes the end of the file, where a zip keeps its directory.
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes garbage(300, 0x5a);
    Bytes damagedDirectory = good;
    // If the archive has no comment, its end record is the last 22 bytes, so the byte ten from the
    // end is at offset 12 of that record, in the field for the directory's size. The entries
    // themselves stay intact.
    damagedDirectory[good.size() - 10] ^= 0xff;

    const std::pair<std::string, Bytes> cases[] = {
        {"truncated", truncated}, {"garbage", garbage}, {"empty", {}}, {"damaged directory", damagedDirectory}};
    for (const auto& [label, bytes] : cases) {
        fs::path path = m_temp.Path() / (label + ".zip");
        WriteBytes(path, bytes);
        // Without this, an error logged for an earlier case could satisfy the check for the
        // present one.
        m_console.Clear();
        BundleOpenResult fromFile = ContentBundle::LoadFromFile(path.string());
        EXPECT_FALSE(fromFile.m_bundle) << label;
        EXPECT_FALSE(fromFile.m_error.empty()) << label;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "ContentBundle: cannot open")) << label;

        BundleOpenResult fromMemory = ContentBundle::LoadFromMemory(bytes);
        EXPECT_FALSE(fromMemory.m_bundle) << label;
        EXPECT_FALSE(fromMemory.m_error.empty()) << label;
    }
}

TEST_F(ContentBundleTest, AssetWhoseBytesAreDamagedIsNoneAndLogged)
{
    Bytes bytes = ReadBytes(Zip());
    std::string needle = "Rookie";
    // Finding the word in the raw bytes requires the entry to be stored uncompressed; the
    // assertion stops the test if it is not. One byte is overwritten in place, so the sizes and
    // offsets in the archive still hold.
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    *at = 'X';

    BundleOpenResult result = ContentBundle::LoadFromMemory(bytes);
    // The archive's structure is intact, so the open must succeed and the damage must show only
    // when that asset is read. The other assets must still load.
    ASSERT_TRUE(result.m_bundle) << result.m_error;
    EXPECT_FALSE(result.m_bundle->LoadText("card_data"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "card_data"));
    EXPECT_EQ(result.m_bundle->LoadText("strings_english"), STRINGS);
}

TEST_F(ContentBundleTest, BadManifestFailsTheOpen)
{
    // m_error is a fragment that the returned error must contain, not the full message.
    struct Case { std::string m_label; std::string m_manifest; std::string m_error; };
    // An asset with no file attribute is expected to give the same error as one whose path leaves
    // the bundle.
    const Case cases[] = {
        {"not xml", "<bundle name=", "not valid XML"},
        {"wrong root", "<pack name='x'/>", "no <bundle>"},
        {"no name", "<bundle/>", "no bundle name"},
        {"asset without name", "<bundle name='x'><asset file='a.txt'/></bundle>", "has no name"},
        {"no file", "<bundle name='x'><asset name='a'/></bundle>", "outside the bundle"},
        {"parent path", "<bundle name='x'><asset name='a' file='../secret.txt'/></bundle>", "outside the bundle"},
        {"absolute path", "<bundle name='x'><asset name='a' file='/etc/hostname'/></bundle>", "outside the bundle"},
        {"twice", "<bundle name='x'><asset name='a' file='a.txt'/><asset name='a' file='a.txt'/></bundle>", "twice"},
        {"missing file", "<bundle name='x'><asset name='b' file='b.txt'/></bundle>", "lacks"},
    };
    for (const Case& c : cases) {
        fs::path folder = m_temp.Path() / ("bad " + c.m_label);
        // The file a.txt exists in every case, so the entry listed twice fails for being repeated
        // and not for a missing file.
        WriteBundleFolder(folder, {{"bundle.xml", c.m_manifest}, {"a.txt", "a"}});
        // Puts a real file where ../secret.txt points, one level above the case's folder, so the
        // refusal cannot be due to the file being absent.
        WriteBundleFolder(m_temp.Path(), {{"secret.txt", "s"}});
        BundleOpenResult result = ContentBundle::LoadFromFile(folder.string());
        EXPECT_FALSE(result.m_bundle) << c.m_label;
        EXPECT_NE(result.m_error.find(c.m_error), std::string::npos) << c.m_label << ": " << result.m_error;
    }

    // The remaining cases fail before any manifest is read: a folder without one, a path that does
    // not exist, and a URL of another scheme.
    fs::path empty = m_temp.Path() / "empty";
    fs::create_directories(empty);
    EXPECT_NE(ContentBundle::LoadFromFile(empty.string()).m_error.find("no manifest"), std::string::npos);
    EXPECT_NE(ContentBundle::LoadFromFile((m_temp.Path() / "nothing here").string()).m_error.find("no such"),
              std::string::npos);
    EXPECT_NE(ContentBundle::LoadFromFile("https://127.0.0.1/bundle.zip").m_error.find("file://"), std::string::npos);
}

TEST_F(ContentBundleTest, AnAssetStaysOneObjectWhileItIsHeld)
{
    BundleOpenResult result = ContentBundle::LoadFromFile(Folder().string());
    ASSERT_TRUE(result.m_bundle);
    ContentBundle& bundle = *result.m_bundle;

    std::shared_ptr<Asset> first = bundle.LoadAsset("strings_english");
    ASSERT_TRUE(first);
    EXPECT_EQ(bundle.LoadAsset("strings_english"), first);
    // The operation must return the object that first still holds, not make a second one.
    std::shared_ptr<AssetLoadOperation> load = bundle.LoadAssetAsync("strings_english");
    ASSERT_TRUE(WaitUntilDone(*load));
    EXPECT_EQ(load->GetAsset(), first);

    // Ids are compared instead of addresses because a new object may be allocated where the old
    // one was.
    std::int32_t firstId = first->GetInstanceID();
    first.reset();
    // The operation can keep the asset alive as well, so both references have to go before a new
    // object can be expected.
    load.reset();
    std::shared_ptr<Asset> fresh = bundle.LoadAsset("strings_english");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->GetInstanceID(), firstId);
}

TEST_F(ContentBundleTest, AssetsWithBadBytesAreNoneAndLogged)
{
    Files files = GoodFiles();
    // Has no braces, so ReadStringTable throws on it. The manifest and the other files stay good,
    // and the bundle itself must open.
    files["strings/english.json"] = "garbled";
    WriteBundleFolder(m_temp.Path() / "garbled", files);
    BundleOpenResult result = ContentBundle::LoadFromFile((m_temp.Path() / "garbled").string());
    ASSERT_TRUE(result.m_bundle);

    EXPECT_FALSE(result.m_bundle->LoadAsset("CrossClose"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Image data for 'CrossClose' could not be decoded"));
    EXPECT_FALSE(result.m_bundle->LoadAsset("strings_english"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "could not be made: not a table"));
    std::shared_ptr<AssetLoadOperation> load = result.m_bundle->LoadAssetAsync("strings_english");
    ASSERT_TRUE(WaitUntilDone(*load));
    // Reading the bytes and making the asset are separate steps: the read succeeded, so the bytes
    // remain available although there is no asset.
    EXPECT_TRUE(load->Bytes());
    EXPECT_FALSE(load->GetAsset());
    EXPECT_EQ(result.m_bundle->LoadText("strings_english"), "garbled");
}

TEST_F(ContentBundleTest, UnloadedBundleServesNothing)
{
    BundleOpenResult result = ContentBundle::LoadFromFile(Zip().string());
    ASSERT_TRUE(result.m_bundle);
    // Unloading takes the assets away but leaves the object usable: the name can still be read,
    // and a load returns none.
    result.m_bundle->Unload();
    EXPECT_FALSE(result.m_bundle->IsLoaded());
    EXPECT_FALSE(result.m_bundle->LoadText("card_data"));
    EXPECT_EQ(result.m_bundle->Name(), "core_data");
}

TEST_F(ContentBundleTest, BundlesOpenAndServeAssetsThroughOperations)
{
    // All three opens are started before the first is waited for, so they may overlap.
    const std::pair<std::string, std::shared_ptr<BundleOpenOperation>> operations[] = {
        {"folder url", ContentBundle::LoadFromFileAsync(FileUrl(Folder()))},
        {"zip path", ContentBundle::LoadFromFileAsync(Zip().string())},
        {"memory", ContentBundle::LoadFromMemoryAsync(ReadBytes(Zip()))},
    };
    for (const auto& [label, open] : operations) {
        ASSERT_TRUE(WaitUntilDone(*open)) << label;
        EXPECT_EQ(open->Progress(), 1.0f) << label;
        ASSERT_NE(open->Bundle(), nullptr) << label << ": " << open->Error();
        // Taking the bundle moves ownership to the caller, so the operation has none left to show
        // afterwards.
        std::unique_ptr<ContentBundle> bundle = open->TakeBundle();
        EXPECT_EQ(open->Bundle(), nullptr) << label;
        EXPECT_EQ(bundle->Name(), "core_data") << label;

        // Two loads are started on one bundle before either is waited for, and each must end with
        // its own asset.
        std::shared_ptr<AssetLoadOperation> text = bundle->LoadAssetAsync("card_data");
        std::shared_ptr<AssetLoadOperation> typed = bundle->LoadAssetAsync("strings_english");
        ASSERT_TRUE(WaitUntilDone(*text)) << label;
        ASSERT_TRUE(WaitUntilDone(*typed)) << label;
        EXPECT_EQ(text->Text(), CARD_DATA) << label;
        ASSERT_TRUE(text->GetAsset<TextAsset>()) << label;
        EXPECT_EQ(text->GetAsset<TextAsset>()->Text(), CARD_DATA) << label;
        EXPECT_EQ(typed->Text(), STRINGS) << label;
        ASSERT_TRUE(typed->GetAsset<StringTable>()) << label;
        EXPECT_EQ(typed->GetAsset<StringTable>()->m_entries.at("TITLE"), "Slam") << label;
        EXPECT_EQ(typed->AssetName(), "strings_english") << label;

        // An unknown name gives an operation that is done from the start, with neither bytes nor
        // asset, so a caller can wait on it like any other.
        std::shared_ptr<AssetLoadOperation> missing = bundle->LoadAssetAsync("strings_german");
        EXPECT_TRUE(missing->IsDone()) << label;
        EXPECT_FALSE(missing->Bytes()) << label;
        EXPECT_FALSE(missing->GetAsset()) << label;
    }
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 0);
}

// The location is taken by value because the coroutine outlives the call, while the caller's
// string is a temporary. The two pointers must stay valid until the routine ends.
Routine OpenAndRead(std::string location, std::optional<std::string>* text, bool* finished)
{
    std::shared_ptr<BundleOpenOperation> open = ContentBundle::LoadFromFileAsync(location);
    // Hands the operation to the runner, which is to resume the routine once it is done. Only then
    // is there a bundle to take.
    co_yield open;
    std::unique_ptr<ContentBundle> bundle = open->TakeBundle();
    // After a failed open the routine ends without setting finished, and the test reports that
    // once its frames run out.
    if (!bundle)
        co_return;
    std::shared_ptr<AssetLoadOperation> load = bundle->LoadAssetAsync("strings_english");
    co_yield load;
    *text = load->Text();
    *finished = true;
}

TEST_F(ContentBundleTest, RoutineWaitsOnTheOpenAndTheAssetLoad)
{
    RoutineRunner runner;
    const int key = 0;
    std::optional<std::string> text;
    bool finished = false;
    runner.Start(OpenAndRead(FileUrl(Zip()), &text, &finished), &key, &key);
    int frames = 0;
    // Each pass plays one frame: the sleep gives background work some time, then both resume
    // points run. Time advances at 60 frames a second, so frame 120 passes 2.0.
    for (; frames < 5000 && !finished; ++frames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runner.ResumeAfterUpdate(frames / 60.0f, frames / 60.0f);
        runner.ResumeEndOfFrame();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(text, STRINGS);
    // A routine that has ended must also be gone from the runner.
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(ContentBundleTest, CorruptArchiveFailsTheOperationWithAnErrorLoggedOnTheMainThread)
{
    fs::path path = m_temp.Path() / "corrupt.zip";
    WriteBytes(path, Bytes(100, 0x33));
    std::shared_ptr<BundleOpenOperation> open = ContentBundle::LoadFromFileAsync(path.string());
    ASSERT_TRUE(WaitUntilDone(*open));
    EXPECT_EQ(open->Bundle(), nullptr);
    EXPECT_FALSE(open->Error().empty());
    // The failure must be logged once, not once for each layer it passes through.
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 1);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "corrupt.zip"));
}

TEST_F(ContentBundleTest, AssetReadFinishesWhenItsBundleIsUnloadedMeanwhile)
{
    BundleOpenResult result = ContentBundle::LoadFromFile(Zip().string());
    ASSERT_TRUE(result.m_bundle);
    std::shared_ptr<AssetLoadOperation> load = result.m_bundle->LoadAssetAsync("card_data");
    // Destroys the bundle straight after the load starts, so the operation must itself keep
    // whatever it needs to finish.
    result.m_bundle.reset();
    ASSERT_TRUE(WaitUntilDone(*load));
    EXPECT_EQ(load->Text(), CARD_DATA);
}

TEST(ContentBundlePathTest, FileUrlsBecomePathsAndOtherSchemesAreRefused)
{
    // The scheme is matched without regard to case, localhost is the one host name accepted, and a
    // query is dropped. Escapes that are not hexadecimal are refused, as is %00, since a NUL would
    // end the path early in C calls. Plain paths pass unchanged, relative ones included.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"file:///data/core%20data.zip", "/data/core data.zip"},
        {"FILE:///data/core.zip", "/data/core.zip"},
        {"file://localhost/data/core.zip", "/data/core.zip"},
        {"file:///data/core.zip?v=3", "/data/core.zip"},
        {"/data/core.zip", "/data/core.zip"},
        {"content/core", "content/core"},
        {"file://server/share/core.zip", std::nullopt},
        {"file:///bad%zz", std::nullopt},
        {"file:///nul%00byte", std::nullopt},
        {"http://127.0.0.1/core.zip", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [location, expected] : cases) {
        // Only the text is converted, so none of these paths has to exist and the test needs no
        // fixture.
        std::optional<fs::path> path = ContentBundle::PathFromLocation(location);
        if (expected)
            EXPECT_EQ(path, fs::path(*expected)) << location;
        else
            EXPECT_FALSE(path) << location;
    }
}

}  // namespace
}  // namespace engine::content
