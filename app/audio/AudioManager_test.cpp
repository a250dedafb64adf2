/*
 * Checks AudioManager against a recording DesktopAudioSystem, which keeps the instances, bus
 * states, one-shots and a log of calls for the tests to read. AudioFixture installs the recorder
 * before a manager is made, because the manager takes its audio system from NativeAudio on waking.
 * Tests then call the manager and compare handles, flags and the order of logged calls. The
 * profile test adds a storage rig and a SaveManager to follow a mute switch into the save and
 * back. The others run without one, so nothing is stored.
 */
#include "app/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioLinks.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/audio/DesktopAudio.h"
#include "storage/SaveManager.h"
#include "storage/profile/testing/ProfileTestRig.h"

namespace {

using A = AudioConstants;

/// The recording stand-in installed for the test, and put back afterwards.
class AudioFixture
{
public:
    AudioFixture() : m_audio(std::make_shared<DesktopAudioSystem>()) { NativeAudio::SetSystem(m_audio); }
    ~AudioFixture() { NativeAudio::SetSystem(nullptr); }

    AudioManager* MakeManager()
    {
        return engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    // Needs at least one created instance. The button click goes through PlayOneShot and is listed
    // in OneShots() instead.
    const DesktopAudioSystem::Instance& Last() const { return m_audio->Instances().back(); }

    std::shared_ptr<DesktopAudioSystem> m_audio;
};

// Base classes are built before members, so the recorder is installed before the engine exists,
// and the manager is made last, in the constructor body. Destruction runs the other way, so the
// engine goes while the recorder is still installed.
class AudioManagerTest : public ::testing::Test, public AudioFixture
{
protected:
    AudioManagerTest() { m_manager = MakeManager(); }

    engine::Engine m_engine;
    AudioManager* m_manager = nullptr;
};

// A component in the scene that also implements the interface, which is how the registry lookup in
// PlaySoundEventWithVolume finds it. The position is empty until a test sets it.
class FakeAthletes final : public engine::Behaviour, public IAudioAthletePosition
{
public:
    std::optional<engine::Vector3> PlayerAthletePosition() const override { return m_position; }
    std::optional<engine::Vector3> m_position;
};

TEST(AudioConstantsTest, EveryEventPathIsUnderTheMasterFolderAndTheCountIsComplete)
{
    EXPECT_EQ(A::ALL.size(), 143u);
    std::set<std::string_view> names;
    for (const auto& entry : A::ALL) {
        names.insert(entry.m_name);
        // Entries with this prefix are exempt from the path rule but still count towards the total
        // and the unique names.
        if (entry.m_name.starts_with("ZUN_AUDIO_CATEGORY_"))
            continue;
        EXPECT_TRUE(entry.m_path.starts_with("event:/master/sfx/ui/") ||
                    entry.m_path.starts_with("event:/master/sfx/game/") ||
                    entry.m_path.starts_with("event:/master/music/"))
            << entry.m_name << " " << entry.m_path;
    }
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), A::ALL.size());
    EXPECT_EQ(A::SFX_GAME_CROWD_CHOOSE_ATTACKER, "event:/master/sfx/game/crowd/choose your attacker loop");
    // Two names may share one path, which is why uniqueness is tested on names and not on paths.
    EXPECT_EQ(A::SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE, A::SFX_MENU_CARD_DRAFT_FRIEND_FANFARE);
}

TEST_F(AudioManagerTest, InitialiseSetsTheBusesAndStartsTheMenuMusic)
{
    m_manager->Initialise();
    EXPECT_TRUE(m_audio->GetBus(AudioManager::REVERB_BUS).m_muted);
    for (const auto bus : {AudioManager::SFX_BUS, AudioManager::SFX_GAME_BUS, AudioManager::SFX_UI_BUS, AudioManager::MUSIC_BUS}) {
        EXPECT_FALSE(m_audio->GetBus(bus).m_muted) << bus;
        // A bus that was never touched could also read as unmuted, so the log must show that the
        // call was really made.
        EXPECT_NE(m_audio->Calls().end(),
                  std::find(m_audio->Calls().begin(), m_audio->Calls().end(), "mute " + std::string(bus) + " false"));
    }
    ASSERT_NE(m_audio->Find(m_manager->MenuMusic()), nullptr);
    const auto& music = *m_audio->Find(m_manager->MenuMusic());
    EXPECT_EQ(music.m_path, A::MENU_MUSIC);
    EXPECT_TRUE(music.m_started);
    EXPECT_FALSE(music.m_released);
    EXPECT_EQ(m_audio->GetBus(AudioManager::MASTER_BUS).m_volume, 1.0f);

    m_manager->StopMenuMusic();
    EXPECT_EQ(m_manager->MenuMusic(), 0u);
    // Handles count up from 1 in order of creation, so handle minus 1 is the index of the
    // instance.
    EXPECT_TRUE(m_audio->Instances()[music.m_handle - 1].m_stopped);
    m_manager->StopMenuMusic();  // nothing held: nothing happens
}

TEST_F(AudioManagerTest, HeldLoopsStartIntoTheirSlotAndStopAtOnce)
{
    // One row per held sound: how to start and stop it, how to read its slot, the event expected,
    // and whether the manager releases it right at the start.
    struct Loop
    {
        std::function<void()> m_start;
        std::function<void()> m_stop;
        std::function<AudioEventHandle()> m_held;
        std::string_view m_path;
        bool m_released;
    };
    AudioManager& a = *m_manager;
    const Loop loops[] = {
        {[&] { a.StartCrowdAmbience(); }, [&] { a.StopCrowdAmbience(); }, [&] { return a.CrowdAmbience(); }, A::SFX_GAME_CROWD_MULTI_EVENT, false},
        {[&] { a.StartDunkPhaser(); }, [&] { a.StopDunkPhaser(); }, [&] { return a.DunkPhaser(); }, A::SFX_GAME_EFFECTS_DUNK_PHASER_EFFECT, false},
        {[&] { a.PlayFameCounter(); }, [&] { a.StopFameCounter(); }, [&] { return a.FameCounter(); }, A::SFX_MENU_RESULTS_FAME_COUNTER, false},
        {[&] { a.StartDefenceChant(); }, [&] { a.StopDefenceChant(); }, [&] { return a.DefenceChant(); }, A::SFX_GAME_CROWD_DEFENCE, false},
        {[&] { a.StartFeedSweep(); }, [&] { a.StopFeedSweep(); }, [&] { return a.FeedSweep(); }, A::SFX_MENU_CARD_FEED_FANFARE, false},
        {[&] { a.StartEvolveSweep(); }, [&] { a.StopEvolveSweep(); }, [&] { return a.EvolveSweep(); }, A::SFX_MENU_CARD_EVOLVE_SWEEP, true},
        {[&] { a.StartDraftFanfare(); }, [&] { a.StopDraftFanfare(); }, [&] { return a.DraftFanfare(); }, A::SFX_MENU_CARD_DRAFT_FRIEND_FANFARE, true},
    };
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.m_path);
        loop.m_start();
        // Copied now, because the second start overwrites the slot and the first handle could no
        // longer be read from the manager.
        const AudioEventHandle first = loop.m_held();
        ASSERT_TRUE(m_audio->IsValid(first));
        EXPECT_EQ(m_audio->Find(first)->m_path, loop.m_path);
        EXPECT_TRUE(m_audio->Find(first)->m_started);
        // True only for the evolve sweep and the draft fanfare, which are released as soon as they
        // start.
        EXPECT_EQ(m_audio->Find(first)->m_released, loop.m_released);

        // A second start takes the slot; the first is let go rather than kept sounding for ever.
        loop.m_start();
        const AudioEventHandle second = loop.m_held();
        EXPECT_NE(second, first);
        // For the five loops not released at the start, this shows that Replace let the old handle
        // go; for the other two it was already true.
        EXPECT_TRUE(m_audio->Find(first)->m_released);

        loop.m_stop();
        EXPECT_EQ(loop.m_held(), 0u);
        EXPECT_TRUE(m_audio->Find(second)->m_stopped);
        EXPECT_FALSE(m_audio->IsValid(second));
        // The slot is 0 by now, so this second stop has to pass without effect.
        loop.m_stop();
    }
}

TEST_F(AudioManagerTest, AnEvolveSweepThatEndedOnItsOwnIsNotStoppedAgain)
{
    m_manager->StartEvolveSweep();
    const AudioEventHandle sweep = m_manager->EvolveSweep();
    // The sweep was released when it started, so ending it here makes its handle invalid while the
    // manager's slot still holds the number.
    m_audio->FinishPlaying(sweep);
    // Empties the log so that only calls made by the stop below can appear in it.
    m_audio->ClearCalls();
    m_manager->StopEvolveSweep();
    // StopHeld asks IsValid, which the recorder does not log, and then skips Stop.
    EXPECT_TRUE(m_audio->Calls().empty());
    EXPECT_EQ(m_manager->EvolveSweep(), 0u);
}

TEST_F(AudioManagerTest, ParametersToggleBetweenZeroAndOne)
{
    // Both slots are 0, so ToggleParameter returns before it reaches the middleware.
    m_manager->ToggleCrowdAmbienceParameter();  // nothing held: nothing happens
    m_manager->TriggerDunkPhaserKeyoff();
    EXPECT_TRUE(m_audio->Instances().empty());

    m_manager->StartCrowdAmbience();
    const AudioEventHandle crowd = m_manager->CrowdAmbience();
    m_manager->ToggleCrowdAmbienceParameter();
    EXPECT_EQ(m_audio->GetParameter(crowd, "crowd _louder"), 1.0f);
    // The second flip reads back the 1 set by the first and returns it to 0.
    m_manager->ToggleCrowdAmbienceParameter();
    EXPECT_EQ(m_audio->GetParameter(crowd, "crowd _louder"), 0.0f);

    m_manager->StartDunkPhaser();
    m_manager->TriggerDunkPhaserKeyoff();
    EXPECT_EQ(m_audio->GetParameter(m_manager->DunkPhaser(), "param01"), 1.0f);
}

TEST_F(AudioManagerTest, PauseAndResumeReachTheCrowdAndTheMusic)
{
    m_manager->StartMenuMusic(A::MENU_MUSIC);
    m_manager->StartCrowdAmbience();
    m_manager->PauseGame();
    EXPECT_TRUE(m_audio->Find(m_manager->MenuMusic())->m_paused);
    EXPECT_TRUE(m_audio->Find(m_manager->CrowdAmbience())->m_paused);
    m_manager->ResumeGame();
    EXPECT_FALSE(m_audio->Find(m_manager->MenuMusic())->m_paused);
    EXPECT_FALSE(m_audio->Find(m_manager->CrowdAmbience())->m_paused);
}

TEST_F(AudioManagerTest, OneShotsStartAndReleaseTheirEvent)
{
    m_manager->PlaySoundEvent(A::SFX_MENU_CARD_PICK_UP);
    EXPECT_EQ(Last().m_path, A::SFX_MENU_CARD_PICK_UP);
    EXPECT_TRUE(Last().m_started);
    // Started and released both hold, because OneShot lets go of the handle without waiting for
    // the sound to end.
    EXPECT_TRUE(Last().m_released);

    m_manager->UIButtonClick();
    // The click is the only entry: PlaySoundEvent above creates an instance and adds nothing to
    // this list.
    ASSERT_EQ(m_audio->OneShots().size(), 1u);
    EXPECT_EQ(m_audio->OneShots()[0].m_path, A::SFX_MENU_BUTTON_PRESS);
    EXPECT_EQ(m_audio->OneShots()[0].m_position, engine::Vector3::Zero());

    AudioManager& a = *m_manager;
    const std::pair<std::function<void()>, std::string_view> shots[] = {
        {[&] { a.FriendStoreBuy(); }, A::SFX_MENU_FRIEND_STORE_BUY},
        {[&] { a.StartFirstSpinImpact(); }, A::SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT},
        {[&] { a.StartTourStart(); }, A::SFX_TOUR_START},
        {[&] { a.StartTourFinish(); }, A::SFX_TOUR_FINISH},
    };
    // These four go through PlaySoundEvent, so each must leave a released instance as its newest
    // entry.
    for (const auto& [play, path] : shots) {
        play();
        EXPECT_EQ(Last().m_path, path);
        EXPECT_TRUE(Last().m_released);
    }
}

struct DistanceCase
{
    float m_distance;
    float m_volume;
};

class DistanceVolumeTest : public AudioManagerTest, public ::testing::WithParamInterface<DistanceCase>
{
};

TEST_P(DistanceVolumeTest, VolumeFallsWithTheSquaredDistanceFromThePlayersAthlete)
{
    auto* athletes = engine::SceneObject::Create("Athletes")->AddComponent<FakeAthletes>();
    // Set away from the origin, so that a volume measured from the origin by mistake would not
    // match the expected values.
    athletes->m_position = engine::Vector3{3.0f, 1.0f, -2.0f};
    // The location differs from the athlete along x only, so the distance between them is exactly
    // m_distance.
    m_manager->PlaySoundEventWithVolume(A::SFX_GAME_BALL_BOUNCE,
                                        engine::Vector3{3.0f + GetParam().m_distance, 1.0f, -2.0f});
    EXPECT_EQ(Last().m_path, A::SFX_GAME_BALL_BOUNCE);
    EXPECT_NEAR(Last().m_volume, GetParam().m_volume, 1e-6f);
    EXPECT_TRUE(Last().m_started);
    EXPECT_TRUE(Last().m_released);
    EXPECT_TRUE(m_audio->OneShots().empty());  // the location only sets the volume
}

// The squares are 0, 1, 4 and 25. The last would give 1 - 0.25 = 0.75 and is raised to the floor
// of 0.9.
INSTANTIATE_TEST_SUITE_P(Distances, DistanceVolumeTest,
                         ::testing::Values(DistanceCase{0, 1.0f}, DistanceCase{1, 0.99f}, DistanceCase{2, 0.96f},
                                           DistanceCase{5, 0.9f}));

TEST_F(AudioManagerTest, WithoutAnAthleteTheDistanceIsFromTheOrigin)
{
    // No FakeAthletes is created here, so the reference stays at the origin: distance 2, square 4,
    // volume 0.96.
    m_manager->PlaySoundEventWithVolume(A::SFX_GAME_BALL_CATCH, engine::Vector3{0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(Last().m_volume, 0.96f, 1e-6f);
}

TEST_F(AudioManagerTest, ScoreTicksArePitchedByTheShift)
{
    // The shift counts in hundredths around a pitch of 1, so 50 gives 1.5 and -20 below gives 0.8.
    m_manager->PlayScoreTickUp(50, true);
    EXPECT_EQ(Last().m_path, A::SFX_GAME_CARD_GAME_SCORE_TICK_PLAYER);
    EXPECT_NEAR(Last().m_pitch, 1.5f, 1e-6f);
    EXPECT_EQ(m_manager->ScoreTick(), Last().m_handle);
    m_manager->PlayScoreTickUp(-20, false);
    EXPECT_EQ(Last().m_path, A::SFX_GAME_CARD_GAME_SCORE_TICK_OPPONENT);
    EXPECT_NEAR(Last().m_pitch, 0.8f, 1e-6f);
}

TEST_F(AudioManagerTest, ANewCrowdReactionCutsOffTheOneSounding)
{
    m_manager->PlayCrowdReaction(A::SFX_GAME_CROWD_BOO);
    const AudioEventHandle boo = m_manager->CrowdCheer();
    EXPECT_EQ(m_manager->CurrentCrowdCheer(), A::SFX_GAME_CROWD_BOO);
    // Drops the calls of the first reaction, so index 0 below is the first call made by the
    // second.
    m_audio->ClearCalls();

    m_manager->PlayCrowdReaction(A::SFX_GAME_LOUD_CHEER);
    const AudioEventHandle cheer = m_manager->CrowdCheer();
    EXPECT_FALSE(m_audio->IsValid(boo));
    EXPECT_TRUE(m_audio->IsValid(cheer));
    EXPECT_EQ(m_manager->CurrentCrowdCheer(), A::SFX_GAME_LOUD_CHEER);
    // The old reaction stops before the new one starts.
    ASSERT_GE(m_audio->Calls().size(), 3u);
    EXPECT_EQ(m_audio->Calls()[0], "stop " + std::to_string(boo));
    // Index 1 lies between the stop and the start and belongs to the creation of the new instance.
    EXPECT_EQ(m_audio->Calls()[2], "start " + std::to_string(cheer));

    // Counts handles that are still valid; the stopped reaction must have dropped out, leaving the
    // new one alone.
    std::size_t sounding = 0;
    for (const auto& instance : m_audio->Instances())
        sounding += m_audio->IsValid(instance.m_handle) ? 1 : 0;
    EXPECT_EQ(sounding, 1u);
}

TEST_F(AudioManagerTest, MutedSoundEffectsPlayNothingButTheMusicGoesOn)
{
    // Sets the flag as well as the buses. The empty lists further down prove that the calls return
    // early rather than play into a muted bus.
    m_manager->MuteSfxNoUpdate(true);
    for (const auto bus : {AudioManager::SFX_BUS, AudioManager::SFX_GAME_BUS, AudioManager::SFX_UI_BUS})
        EXPECT_TRUE(m_audio->GetBus(bus).m_muted) << bus;
    m_manager->PlaySoundEvent(A::SFX_MENU_CLOSE);
    m_manager->UIButtonClick();
    m_manager->PlayCrowdReaction(A::SFX_GAME_CROWD_BOO);
    m_manager->PlaySoundEventWithVolume(A::SFX_GAME_BALL_BOUNCE, engine::Vector3::Zero());
    m_manager->PlayScoreTickUp(1, true);
    m_manager->StartDunkPhaser();
    m_manager->PlayFameCounter();
    m_manager->StartDefenceChant();
    m_manager->StartFeedSweep();
    m_manager->StartEvolveSweep();
    m_manager->StartDraftFanfare();
    m_manager->FriendStoreBuy();
    EXPECT_TRUE(m_audio->Instances().empty());
    EXPECT_TRUE(m_audio->OneShots().empty());

    // Starting the menu music does not consult the effects flag, so it plays after all the refused
    // calls.
    m_manager->Initialise();
    EXPECT_TRUE(m_audio->IsValid(m_manager->MenuMusic()));
}

TEST(AudioManagerProfileTest, MuteSwitchesAreStoredInTheProfileAndASaveReadBackAppliesThem)
{
    AudioFixture audio;
    storage::testing::ProfileTestRig rig;
    // Without a loaded profile, StoreInProfile would return early and nothing below could be found
    // in the save.
    rig.Manager().LoadLocalProfile();
    ASSERT_NE(rig.Manager().LocalProfile(), nullptr);
    AudioManager* manager = audio.MakeManager();

    manager->MuteMusic(true);
    EXPECT_TRUE(rig.Manager().LocalProfile()->GetBool("mute_music"));
    // Looks in the stored text as well, since the value in memory alone would not show that the
    // save was written.
    EXPECT_NE(storage::testing::ProfileTestRig::StoredText("DWK:up").find("mute_music"), std::string::npos);
    manager->MuteSfxNoUpdate(true);
    // The variant without update left the profile alone, and a key that was never stored reads as
    // false.
    EXPECT_FALSE(rig.Manager().LocalProfile()->GetBool("mute_sfx"));

    // Undo both without the profile; reading the save back restores what it stored.
    manager->MuteMusicNoUpdate(false);
    manager->MuteSfxNoUpdate(false);
    auto* saves = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    // Brings back the music mute from the save, while the effects stay on because their switch was
    // never stored.
    saves->ReadUserData();
    EXPECT_TRUE(manager->MusicMuted());
    EXPECT_TRUE(audio.m_audio->GetBus(AudioManager::MUSIC_BUS).m_muted);
    EXPECT_FALSE(manager->SfxMuted());
    EXPECT_FALSE(audio.m_audio->GetBus(AudioManager::SFX_UI_BUS).m_muted);

    manager->MuteSfx(true);
    EXPECT_TRUE(rig.Manager().LocalProfile()->GetBool("mute_sfx"));
    EXPECT_TRUE(audio.m_audio->GetBus(AudioManager::SFX_GAME_BUS).m_muted);
}

TEST_F(AudioManagerTest, WithoutAProfileTheMuteSwitchesStillSetTheBuses)
{
    // No rig is set up, so there is no local profile and storing ends early; the flag and buses
    // must change all the same.
    m_manager->MuteMusic(true);
    m_manager->MuteSfx(true);
    EXPECT_TRUE(m_manager->MusicMuted());
    EXPECT_TRUE(m_audio->GetBus(AudioManager::MUSIC_BUS).m_muted);
    EXPECT_TRUE(m_audio->GetBus(AudioManager::SFX_BUS).m_muted);
}

}  // namespace
