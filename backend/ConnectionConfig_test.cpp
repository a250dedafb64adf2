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
    const std::filesystem::path& Path() const { return m_path; }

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

namespace Tarnby::Orvane {
namespace {

constexpr const char* PEM = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";

std::string SettingsWithCertificate(const std::string& certificate)
{
    return R"({"AppKey":"k-1","AppSecretBytes":"0aFF10","ControlBytes":"0102","SubURL":"https://127.0.0.1:8443/api",
        "Certificate":")" + certificate + R"("})";
}

TEST(ConnectionConfigTest, ACertificateIsFoundBesideTheSettingsOrWhereAnAbsolutePathSays)
{
    TempFolder folder;
    const auto beside = folder.Write("server.pem", PEM);
    std::filesystem::create_directories(folder.Path() / "certs");
    const auto nested = folder.Write("certs/nested.pem", PEM);
    for (const auto& [written, expected] : {std::pair{std::string("server.pem"), beside},
                                            std::pair{std::string("certs/../certs/nested.pem"), nested},
                                            std::pair{beside.string(), beside}})
    {
        const auto config = ConnectionConfig::LoadFromFile(folder.Write("connection.json", SettingsWithCertificate(written)));
        ASSERT_NE(config, nullptr) << written;
        EXPECT_EQ(std::filesystem::path(config->Certificate), expected.lexically_normal()) << written;
        EXPECT_EQ(config->Clone()->Certificate, config->Certificate);
    }
    const auto without = ConnectionConfig::LoadFromFile(
        folder.Write("plain.json", R"({"AppKey":"k","SubURL":"https://127.0.0.1:8443"})"));
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->Certificate, "");
    EXPECT_EQ(without->TrustedCertificateFor("https://127.0.0.1:8443/time"), "");
}

TEST(ConnectionConfigTest, AMissingOrUnreadableCertificateRefusesTheSettingsWithoutShowingSecrets)
{
    TempFolder folder;
    folder.Write("empty.pem", "");
    folder.Write("key.pem", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    std::filesystem::create_directories(folder.Path() / "folder.pem");
    engine::testing::ConsoleCapture capture;
    for (const char* certificate : {"absent.pem", "empty.pem", "key.pem", "folder.pem"})
        EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("connection.json", SettingsWithCertificate(certificate))),
                  nullptr)
            << certificate;
    EXPECT_EQ(ConnectionConfig::LoadFromFile(folder.Write("number.json", R"({"AppKey":"k","Certificate":5})")), nullptr);
    EXPECT_EQ(capture.Count(engine::LogSeverity::Error), 5);
    EXPECT_TRUE(capture.Contains("absent.pem"));
    EXPECT_FALSE(capture.Contains("k-1"));
    EXPECT_FALSE(capture.Contains("0aFF10"));
}

TEST(ConnectionConfigTest, TheCertificateIsTrustedForTheServersOwnSchemeHostAndPortAlone)
{
    TempFolder folder;
    folder.Write("server.pem", PEM);
    const auto config = ConnectionConfig::LoadFromFile(folder.Write("connection.json", SettingsWithCertificate("server.pem")));
    ASSERT_NE(config, nullptr);
    const std::string trusted = config->Certificate;
    struct Case
    {
        const char* m_url;
        bool m_trusted;
    };
    for (const Case& c : {Case{"https://127.0.0.1:8443/api/time", true}, Case{"https://127.0.0.1:8443", true},
                          Case{"HTTPS://127.0.0.1:8443/payloads/p.zip?v=2#x", true},
                          Case{"https://127.0.0.1:8444/api/time", false}, Case{"https://127.0.0.1/api", false},
                          Case{"https://localhost:8443/api", false}, Case{"http://127.0.0.1:8443/api", false},
                          Case{"https://127.0.0.1:8443@elsewhere.example/api", false},
                          Case{"https://elsewhere.example/?next=https://127.0.0.1:8443", false}, Case{"", false},
                          Case{"127.0.0.1:8443/api", false}})
        EXPECT_EQ(config->TrustedCertificateFor(c.m_url), c.m_trusted ? trusted : std::string()) << c.m_url;

    // The scheme's own port is the same origin written or not; a host is matched in any case.
    config->SubURL = "https://Backend.Example";
    EXPECT_EQ(config->TrustedCertificateFor("https://backend.example:443/time"), trusted);
    EXPECT_EQ(config->TrustedCertificateFor("https://backend.example:8443/time"), "");
    config->SubURL = "https://[::1]:9000/base";
    EXPECT_EQ(config->TrustedCertificateFor("https://[::1]:9000/time"), trusted);
    EXPECT_EQ(config->TrustedCertificateFor("https://[::1]/time"), "");
}

}  // namespace
}  // namespace Tarnby::Orvane
