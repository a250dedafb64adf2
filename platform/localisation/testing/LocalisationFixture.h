#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SystemLanguage.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "platform/localisation/LocalisationManifest.h"

namespace Tarnby::Localisation::testing {

/// Key and text pairs in table order (repeats allowed).
using Table = std::vector<std::pair<std::string, std::string>>;
/// Language key → table.
using Tables = std::map<std::string, Table>;

/// Somewhere to start routines from.
class RoutineHost final : public engine::Behaviour
{
};

/// A running engine, preferences in the test's own folder, a device that reports
/// `SetDevice`'s values (English until told otherwise) and string-table sets made to order.
/// The localisation manager is not made until a test asks for it.
class LocalisationFixture : public ::testing::Test
{
protected:
    LocalisationFixture();
    ~LocalisationFixture() override;

    void SetDevice(engine::SystemLanguage systemLanguage, std::optional<std::string> language = std::nullopt,
                   std::optional<std::string> region = std::nullopt);

    /// The built-in base set: its manifest and one StringTableData per table, in the resources.
    std::shared_ptr<LocalisationBaseManifest> InstallBaseSet(std::vector<std::string> languages, const Tables& tables);
    /// A content bundle on disk holding a manifest in its stored form and the tables in theirs,
    /// opened and kept open by the fixture; returns its manifest, initialised with the bundle.
    std::shared_ptr<LocalisationDynamicManifest> MakeBundleSet(const std::string& name, int sortingOrder,
                                                              std::vector<std::string> languages, const Tables& tables);
    /// A table's stored form.
    static std::string TableJson(const Table& table);

    /// Starts the routine and steps frames until it ends (or a generous limit is reached).
    /// True when it ended.
    bool Run(engine::Routine routine);
    void Step();

    RoutineHost* Host();

    engine::testing::ConsoleCapture m_console;
    engine::testing::TempFolder m_temp;
    std::vector<std::shared_ptr<engine::content::ContentBundle>> m_bundles;
    engine::Engine m_engine;

private:
    engine::Ref<RoutineHost> m_host;
};

}  // namespace Tarnby::Localisation::testing
