/*
 * Checks the state TeamManager keeps for the full-screen card view: its mode, the card or item
 * shown, the cards of a feed and the sort direction. Each test gets a fresh manager and a deck
 * fixture with its records read, calls the manager's setters directly and reads the state back
 * through its getters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "gamedata/testing/DeckModelFixture.h"

namespace {

// Keeps the event paths in the order they were played, copied into strings because a string_view
// does not own its text.
class FakeAudio : public engine::Behaviour, public ITeamAudio
{
public:
    void PlaySoundEvent(std::string_view eventPath) override { m_played.emplace_back(eventPath); }

    std::vector<std::string> m_played;
};

class TeamCardScreenTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, in the order declared, so the console capture
    // comes first and the manager already exists when the records are read.
    TeamCardScreenTest() { m_fixture.ReadRecords("", "", ""); }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
};

TEST_F(TeamCardScreenTest, TheViewStartsInDisplayModeWithNothingShown)
{
    EXPECT_EQ(m_manager->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_DISPLAY);
    EXPECT_EQ(m_manager->GetFullscreenCardInstance(), nullptr);
    EXPECT_FALSE(m_manager->GetFullscreenCardIsPlayer());
    EXPECT_EQ(m_manager->CurrentSort(), CardSort::SortAttack);
    EXPECT_EQ(m_manager->CurrentDirection(), 0);
    EXPECT_FALSE(m_manager->IsFeedDone() || m_manager->IsEvolveDone() || m_manager->IsMergeDone());
}

TEST_F(TeamCardScreenTest, OpeningACardShowsItClearsItsNewMarkAndPlaysTheButtonSound)
{
    // The test does not hand this object to the manager, which has to find it by itself.
    auto* audio = engine::SceneObject::Create("Audio")->AddComponent<FakeAudio>();
    const auto card = m_fixture.m_collection->GetCard(0);
    // Without a card that starts as new, the later check that the mark is gone would prove
    // nothing.
    ASSERT_TRUE(m_fixture.m_collection->IsCardNew(*card));
    // The view starts in display mode, so it is moved away first; otherwise the next mode check
    // would pass even if opening a card left the mode alone.
    m_manager->SetFullscreenMode(FULLSCREEN_MODE::FULLSCREEN_NONE);
    m_manager->SetCardToFullScreen(card, true);
    EXPECT_EQ(m_manager->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_DISPLAY);
    EXPECT_EQ(m_manager->GetFullscreenCardInstance(), card);
    EXPECT_TRUE(m_manager->GetFullscreenCardIsPlayer());
    EXPECT_FALSE(m_fixture.m_collection->IsCardNew(*card));

    m_manager->SetFullscreenCardFeed();
    EXPECT_TRUE(m_manager->IsFeedMode());
    m_manager->SetFullscreenCardEvo();
    EXPECT_TRUE(m_manager->IsEvolveMode());
    // Merge mode is the one IsFuseMode reports. The modes replace each other, so feed mode is off
    // again afterwards.
    m_manager->SetFullscreenCardMerge();
    EXPECT_TRUE(m_manager->IsFuseMode());
    EXPECT_FALSE(m_manager->IsFeedMode());

    m_manager->FullscreenCardExit();
    EXPECT_EQ(m_manager->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_NONE);
    EXPECT_EQ(m_manager->GetFullscreenCardInstance(), nullptr);
    // The whole list is compared: one press for opening, one close for leaving, and no sound for
    // the three mode changes between them.
    EXPECT_EQ(audio->m_played, (std::vector<std::string>{std::string(TeamAudioEvents::SFX_MENU_BUTTON_PRESS),
                                                          std::string(TeamAudioEvents::SFX_MENU_CLOSE)}));
}

TEST_F(TeamCardScreenTest, AnInventoryItemIsShownWithoutACardAndWithoutAnAudioManager)
{
    // A card is shown first, so the null instance below proves that showing an inventory item
    // clears it.
    m_manager->SetCardToFullScreen(m_fixture.m_collection->GetCard(0), false);
    m_manager->SetInventoryCardToFullScreen(4, 17);
    EXPECT_EQ(m_manager->GetFullscreenCardInstance(), nullptr);
    EXPECT_EQ(m_manager->GetFullscreenInventoryId(), 4);
    EXPECT_EQ(m_manager->GetFullscreenVariableXpCardId(), 17);
    EXPECT_EQ(m_manager->GetFullcreenMode(), FULLSCREEN_MODE::FULLSCREEN_DISPLAY);
    // A null card is accepted here and leaves no card shown.
    m_manager->SetCardToFullScreen(nullptr, false);
    EXPECT_EQ(m_manager->GetFullscreenCardInstance(), nullptr);
}

TEST_F(TeamCardScreenTest, ThePreviousCardKeepsItsLevelAndExperienceAfterTheFedCardLevelsUp)
{
    const auto fed = m_fixture.m_collection->GetCard(0);
    fed->SetLevel(3);
    fed->SetExp(41);
    m_manager->SetFeedCardId(fed->GetID());
    m_manager->SetCurrentFeedCardInstance(fed);
    // Has to come before the level changes below, since it takes a snapshot of the card by value.
    m_manager->SetPreviousCardInstance(*fed);
    fed->SetLevel(5);
    fed->SetExp(7);

    const auto& previous = m_manager->GetPreviousFeedCardInstance();
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(previous, nullptr);
    // The snapshot is a separate object, yet it keeps the instance id and shares the card data, so
    // only level and experience drift apart.
    EXPECT_NE(previous, fed);
    EXPECT_EQ(previous->GetLevel(), 3);
    EXPECT_EQ(previous->GetExp(), 41);
    EXPECT_EQ(previous->GetInstanceID(), fed->GetInstanceID());
    EXPECT_EQ(previous->GetCardDataPtr(), fed->GetCardDataPtr());
    EXPECT_EQ(m_manager->GetFeedCardInstance(), fed);
    EXPECT_EQ(m_manager->GetFeedCardId(), fed->GetID());
}

TEST_F(TeamCardScreenTest, TogglingTheSortDirectionTwiceReturnsToTheFirst)
{
    m_manager->ToggleSortDirection();
    EXPECT_EQ(m_manager->CurrentDirection(), 1);
    m_manager->ToggleSortDirection();
    EXPECT_EQ(m_manager->CurrentDirection(), 0);
    // 7 is neither direction. Toggling it must give 0, which flipping the lowest bit (6) or
    // subtracting from 1 (-6) would not.
    m_manager->CurrentDirection(7);
    m_manager->ToggleSortDirection();
    EXPECT_EQ(m_manager->CurrentDirection(), 0);
}

}  // namespace
