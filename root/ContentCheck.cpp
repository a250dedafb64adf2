#include "root/ContentCheck.h"

#include <chrono>
#include <thread>

#include "app/audio/AudioManager.h"
#include "app/content/BuiltInResources.h"
#include "root/ContentCheckRules.h"
#include "root/ContentLoadRegistration.h"
#include "app/content/DWKAssetBundleManager.h"
#include "cards/customise/CustomiseMenuScene.h"
#include "cards/evolve/EvolveMenuScene.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/FeedMenuScene.h"
#include "cards/team/TeamScenes.h"
#include "progression/tours/TourSelectScene.h"
#include "cards/fullscreen/CardFullScreenScene.h"
#include "economy/store/ProductCatalogueCheck.h"
#include "economy/sales/SaleScreens.h"
#include "economy/store/StoreScenes.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/OpponentManager.h"
#include "platform/localisation/LocalisationManager.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "match/MatchWindowTemplates.h"
#include "app/hud/HUDLayout.h"
#include "menus/results/ResultsScenes.h"
#include "multiplayer/DailyBoostManager.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "menus/settings/SettingsScenes.h"
#include "multiplayer/screens/MultiplayerScreenScenes.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/court/CourtTemplate.h"
#include "powerplay/plays/OpportunityLayoutCheck.h"
#include "powerplay/plays/PlayTablesCheck.h"
#include "progression/map/CupSelectUIManager.h"

ContentCheckResult RunContentCheck(engine::Engine& engine, int frameLimit)
{
    ContentCheckResult result;
    // The check hears every warning, whatever an earlier owner of the console let through.
    const engine::LogSeverity filter = engine::Console::Filter();
    engine::Console::SetFilter(engine::LogSeverity::Info);
    const int capture = engine::Console::AddCapture([&result](engine::LogSeverity severity, std::string_view message, const engine::Object*) {
        if (severity == engine::LogSeverity::Error)
            result.m_problems.push_back("error: " + std::string(message));
        else if (severity == engine::LogSeverity::Warning)
            result.m_problems.push_back("warning: " + std::string(message));
    });

    result.m_resourcesAdded = BuiltInResources::Load();
    // The managers the load order feeds: the string tables go to the localisation manager.
    engine::SceneObject* managers = engine::SceneObject::Create("ContentCheck");
    managers->AddComponent<Tarnby::Localisation::LocalisationManager>();
    managers->AddComponent<AudioManager>();
    const CardDatabase* cardDatabase = engine::SceneObject::Create("CardDatabase")->AddComponent<CardDatabase>();
    engine::SceneObject::Create("OpponentManager")->AddComponent<OpponentManager>();
    ContentLoadRegistration::Register();
    DWKDataController* controller = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();

    // Done once the load order has run and the ad-campaign bundle, the chain's last load, is in.
    bool adCampaignDone = false;
    controller->LoadResources();
    for (int frame = 0; frame < frameLimit && !((controller->Initialized() || controller->LoadFailed()) && adCampaignDone); ++frame)
    {
        engine.Step(1.0f / 60.0f);
        // Bundles open on another thread: give it real time between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        adCampaignDone = adCampaignDone || DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE) != nullptr;
    }
    // The power-play court is a built-in template; what it lacks is logged as an error.
    CourtTemplate::CheckContent();
    AthleteTemplates::CheckContent();
    // The moving athletes' animations and dribble sequences.
    AthleteBehaviours::CheckContent();
    // The match windows' clips: each one the game plays that a clip file lacks is an error.
    MatchWindowTemplates::CheckContent();
    // The results screen's and the fame popup's clips.
    ResultsScenes::CheckContent();
    UIMultiplayerSocialPopup::CheckContent();
    HUDLayout::CheckContent();
    // The store popup's and its VIP panel's clips.
    StoreScenes::CheckContent();
    SaleScenes::CheckContent();
    // The full-screen card's and the evolve menu's clips.
    CardFullScreenScene::CheckContent();
    EvolveMenuScene::CheckContent();
    CardLimitPopup::CheckContent();
    FeedMenuScene::CheckContent();
    TeamScenes::CheckContent();
    TourSelectScene::CheckContent();
    CustomiseMenuScene::CheckContent();
    // The string tables are added over a few more frames.
    for (int frame = 0; frame < 10; ++frame)
        engine.Step(1.0f / 60.0f);
    result.m_initialised = controller->Initialized();
    result.m_steps = controller->LastLoadReport();
    if (!adCampaignDone)
        result.m_problems.push_back("error: the ad-campaign bundle did not load");
    for (const std::string& problem : CheckPlayTables(controller->GetOpportunitiesDataResource().get(),
                                                      controller->GetPositionsOpportunityDataResource().get(),
                                                      controller->GetCourtAreasDataResource().get()))
        result.m_problems.push_back("error: " + problem);
    for (const std::string& problem :
         CheckOpportunityLayouts(controller->GetOpportunityLayoutData().get(), controller->GetOpportunitiesDataResource().get()))
        result.m_problems.push_back("error: " + problem);
    if (result.m_initialised)
        for (std::string& problem : CheckContentRules(*controller, engine::App::ContentPath() / BuiltInResources::FOLDER))
            result.m_problems.push_back(std::move(problem));
    for (std::string& problem : CheckDuplicateTableIds(engine::App::ContentPath() / BuiltInResources::FOLDER))
        result.m_problems.push_back(std::move(problem));
    for (const std::string& problem : CheckProductCatalogue(controller->GetDWKAssetBundleManager()))
        result.m_problems.push_back("error: " + problem);
    // The campaign map's layout, path animator and clips against the campaign table.
    if (const SinglePlayerMatchesDataResource* matches = controller->GetSinglePlayerMatchesDataResource())
        for (const std::string& problem : CupSelectUIManager::CheckContent(*matches))
            result.m_problems.push_back("error: " + problem);
    // The daily boosts' built-in table, which the load order does not read.
    for (std::string& problem : DailyBoostManager::CheckContent())
        result.m_problems.push_back(std::move(problem));
    // The credits screen's text.
    for (const std::string& problem : SettingsScenes::CheckContent())
        result.m_problems.push_back("error: " + problem);
    // The multiplayer screens' and tournament popups' clips.
    for (std::string& problem : MultiplayerScreenScenes::CheckContent())
        result.m_problems.push_back(std::move(problem));
    // The athletes' looks against the model parts.
    for (const std::string& problem : AthleteTemplates::CheckCardLooks(*cardDatabase))
        result.m_problems.push_back("error: " + problem);
    engine::Console::RemoveCapture(capture);
    engine::Console::SetFilter(filter);
    return result;
}
