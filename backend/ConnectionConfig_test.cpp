#include "backend/ConnectionConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane {
namespace {

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("orvane-config-" + std::to_string(random()) + "-" +
                                                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_path / name, std::ios::binary) << text;
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

TEST(ConnectionConfigTest, LoadsTheSettingsFile)
{
    TempFolder folder;
    const auto path = folder.Write("Staging.json", R"({"AppKey":"k-1","AppSecretBytes":"0aFF10","ControlBytes":"0102",
        "SubURL":"http://127.0.0.1:1/api","QAURL":"qa"})");
    const auto config = ConnectionConfig::LoadFromFile(path);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Name(), "Staging");
    EXPECT_EQ(config->AppKey, "k-1");
    EXPECT_EQ(config->AppSecretBytes.Bytes, (std::vector<std::uint8_t>{0x0a, 0xff, 0x10}));
    EXPECT_EQ(config->ControlBytes, (std::vector<std::uint8_t>{0x01, 0x02}));
    EXPECT_EQ(config->QAURL, "qa");
    EXPECT_EQ(config->ServerURL(), "http://127.0.0.1:1/api");
    EXPECT_EQ(config->serverURL, "http://127.0.0.1:1/api");
}

TEST(ConnectionConfigTest, BadFilesAreRefusedWithoutShowingTheirValues)
{
    TempFolder folder;
    engine::testing::ConsoleCapture capture;
    EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("a.json", R"({"AppKey":"leak-me","AppSecretBytes":"zz"})")),
              nullptr);
    EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("b.json", "[1]")), nullptr);
    EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("c.json", R"({"AppKey":5})")), nullptr);
    EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("missing/none.json", "")), nullptr);
    EXPECT_EQ(capture.Count(engine::LogSeverity::Error), 4);
    EXPECT_FALSE(capture.Contains("leak-me"));
}

}  // namespace
}  // namespace Tarnby::Orvane
