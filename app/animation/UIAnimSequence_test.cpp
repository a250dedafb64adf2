/*
 * Checks the timing and order of sequence steps through a shared text log. Callback steps made
 * with Note and the audio double both write to that log, so one comparison covers what ran and in
 * which order. Updates moves only the sequences, while Frame also runs the clips' late pass, so
 * tests that need a clip to advance or end use Frame. Sequences come from the manager, and tests
 * read its count to see when one is dropped.
 */
#include "app/animation/UIAnimSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/testing/UIAnimTestScene.h"
#include "engine/Animator.h"

namespace {

class SequenceTest : public UIAnimTestScene
{
protected:
    SequenceTest()
    {
        // Sound steps now land in the same log as the callbacks, as "sound " followed by the event
        // path.
        m_audio->m_log = &m_log;
    }
    std::function<void()> Note(std::string text)
    {
        return [this, text] { m_log.push_back(text); };
    }
    // Frames of the sequence manager alone.
    void Updates(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            m_sequences->UpdateSequences(dt);
    }

    std::vector<std::string> m_log;
};

// Two updates reach 0.4 s, short of 0.5, and the third reaches 0.6 and runs the callback in the
// same update. The sequence that has run out of steps is still listed then and leaves in the
// following update.
TEST_F(SequenceTest, DelayCompletesWhenItsTimerReachesItsDuration)
{
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddDelayEvent(0.5f);
    sequence->AddCallbackEvent(Note("after"));
    sequence->StartSequence();
    Updates(2, 0.2f);
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.2f);  // 0.6 s
    EXPECT_EQ(m_log, std::vector<std::string>{"after"});
    EXPECT_EQ(m_sequences->GetSequenceCount(), 1);
    Updates(1, 0.2f);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);
}

// Nothing here waits, so all three entries are logged before StartSequence returns. Dropping the
// sequence still takes an update, and the test's own pointer keeps it readable afterwards.
TEST_F(SequenceTest, ImmediateStepsRunInsideStartInOrder)
{
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddCallbackEvent(Note("first"));
    sequence->AddSoundEvent("event:/master/sfx/ui/pop");
    sequence->AddCallbackEvent(Note("last"));
    sequence->StartSequence();
    EXPECT_EQ(m_log, (std::vector<std::string>{"first", "sound event:/master/sfx/ui/pop", "last"}));
    Updates(1, 0.1f);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);
    EXPECT_TRUE(sequence->IsFinished);
}

// With the audio manager destroyed, the sound step must neither fail nor hold up the callback
// behind it, which still runs inside StartSequence.
TEST_F(SequenceTest, SoundStepWithoutAnAudioManagerIsSkipped)
{
    engine::Object::DestroyImmediate(m_audioManager);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddSoundEvent("event:/master/sfx/ui/pop");
    sequence->AddCallbackEvent(Note("after"));
    sequence->StartSequence();
    EXPECT_EQ(m_log, std::vector<std::string>{"after"});
}

// No step here ever waits, so going round again within one call would never return. The expected
// result is a single pass, after which the sequence ends despite its loop flag.
TEST_F(SequenceTest, LoopingSequenceOfImmediateStepsRunsOnePassAndEnds)
{
    auto sequence = m_sequences->CreateSequence(true, "spin");
    sequence->AddCallbackEvent(Note("a"));
    sequence->AddCallbackEvent(Note("b"));
    sequence->StartSequence();
    EXPECT_EQ(m_log, (std::vector<std::string>{"a", "b"}));
    Updates(3, 0.1f);
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);
}

TEST_F(SequenceTest, WaitingForTheClipsEndFiresTheStepCallbackInTheNextUpdate)
{
    AddMoveClip("popup_in", 0.3f);
    auto sequence = m_sequences->CreateSequence(false, "");
    SequenceEvent* step = sequence->AddAnimationEvent(m_comp, "popup_in", false, 0.0f, -1.0f);
    step->callback.Add(Note("ended"));
    sequence->AddCallbackEvent(Note("next"));
    sequence->StartSequence();
    EXPECT_TRUE(m_comp->IsAnimationPlaying("popup_in"));

    std::vector<int> frames;
    // Stops at the first logged entry, so frames holds one number, the frame in which the wait
    // ended, or stays empty if that did not happen within four.
    for (int frame = 1; frame <= 4 && m_log.empty(); ++frame) {
        Frame(0.2f);  // sequences update before the clips' late pass
        if (!m_log.empty())
            frames.push_back(frame);
    }
    EXPECT_EQ(frames, std::vector<int>{3});  // the clip ends in frame 2, at 0.4 s
    EXPECT_EQ(m_log, (std::vector<std::string>{"ended", "next"}));
}

// Index 1 right after the start shows that the animation step was passed without waiting and that
// the sequence now stands at the delay.
TEST_F(SequenceTest, ImmediateAnimationStepStartsTheClipAndTheDelayInOneCall)
{
    AddMoveClip("glow", 1.0f);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(m_comp, "glow", false, UIAnimSequence::ADVANCE_IMMEDIATELY, -1.0f);
    sequence->AddDelayEvent(1.0f);
    sequence->StartSequence();
    EXPECT_TRUE(m_comp->IsAnimationPlaying("glow"));
    EXPECT_EQ(sequence->ActiveEventIndex(), 1);
}

// The clip lasts 1 s and the frame only 0.01 s, so the end position of 10 can come only from the
// start time, not from normal playback.
TEST_F(SequenceTest, StartTimeBeyondTheEndShowsTheEndPoseAtTheNextPass)
{
    AddMoveClip("reveal", 1.0f);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(m_comp, "reveal", false, 0.0f, UIAnimSequence::SKIP_TO_END_OF_ANIM);
    sequence->StartSequence();
    Frame(0.01f);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    EXPECT_FALSE(m_comp->IsAnimationPlaying("reveal"));
}

// The step waits 0.3 s on the sequence's own timer: 0.2 is too short, 0.4 completes it. Moving on
// does not stop the clip, which is still listed as playing.
TEST_F(SequenceTest, TimedAnimationStepLeavesTheClipPlaying)
{
    AddMoveClip("flash", 1.0f);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(m_comp, "flash", false, 0.3f, -1.0f);
    sequence->AddCallbackEvent(Note("next"));
    sequence->StartSequence();
    Updates(1, 0.2f);
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.2f);
    EXPECT_EQ(m_log, std::vector<std::string>{"next"});
    EXPECT_TRUE(m_comp->IsAnimationPlaying("flash"));
}

TEST_F(SequenceTest, LoopingAnimationStepReplaysUntilEnded)
{
    UIAnimComponentAnimation* clip = AddMoveClip("pulse", 0.1f);
    int starts = 0;
    clip->UseOnStartEvent = true;
    clip->OnStart.Add([&] { ++starts; });
    auto sequence = m_sequences->CreateSequence(true, "pulse_loop");
    sequence->AddAnimationEvent(m_comp, "pulse", false, 0.0f, -1.0f);
    sequence->StartSequence();
    // The 0.1 s clip is shorter than a 0.2 s frame, so one late pass ends it. The first play
    // belongs to StartSequence and frames 2 to 6 each replay it, which makes six.
    for (int i = 0; i < 6; ++i)
        Frame(0.2f);
    EXPECT_EQ(starts, 6);  // it ends in each frame's late pass and starts again in the next update
    // After this no further step is entered, so the count must stay at six while the next frames
    // drop the sequence.
    sequence->EndSequence();
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_EQ(starts, 6);
    EXPECT_EQ(m_sequences->GetSequenceCount(), 0);
}

// Each broken step costs one update instead of blocking. The step without a target is entered at
// the start and completes in the first update, which enters the one with the unknown clip; that
// completes in the second update and lets the callback run.
TEST_F(SequenceTest, AnimationStepWithoutTargetOrClipCompletesAtTheNextUpdate)
{
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(nullptr, "popup_in", false, 0.0f, -1.0f);
    sequence->AddAnimationEvent(m_comp, "missing", false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(Note("done"));
    sequence->StartSequence();
    Updates(1, 0.1f);
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.1f);
    EXPECT_EQ(m_log, std::vector<std::string>{"done"});
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Animation not found: missing"));
}

// Removal only marks the sequence, so the lookup by name still succeeds until the marked ones are
// dropped explicitly. No update runs in between, as a pass would drop it too.
TEST_F(SequenceTest, RemovedSequenceIsFoundUntilDeletedOnesAreDropped)
{
    auto sequence = m_sequences->CreateSequence(false, "pauseEnter");
    sequence->AddDelayEvent(1.0f);
    sequence->StartSequence();
    m_sequences->RemoveSequence(sequence.get());
    EXPECT_EQ(m_sequences->GetSequenceByName("pauseEnter"), sequence);
    m_sequences->UpdateDeletedSequences();
    EXPECT_EQ(m_sequences->GetSequenceByName("pauseEnter"), nullptr);
    EXPECT_EQ(m_sequences->GetSequenceByIndex(0), nullptr);
}

TEST_F(SequenceTest, PausedSequenceFreezesItsDelayAndEndedOneRunsNoMoreSteps)
{
    auto paused = m_sequences->CreateSequence(false, "p");
    paused->AddDelayEvent(0.5f);
    paused->AddCallbackEvent(Note("resumed"));
    paused->StartSequence();
    auto ended = m_sequences->CreateSequence(false, "e");
    ended->AddDelayEvent(0.3f);
    ended->AddCallbackEvent(Note("never"));
    ended->StartSequence();

    Updates(1, 0.2f);
    m_sequences->PauseAllSequences(true);
    ended->EndSequence();
    // One second passes here, more than either delay needs, so an empty log shows that the pause
    // holds the timer. The count falls to 1 because the ended sequence is dropped even while
    // paused.
    Updates(5, 0.2f);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_sequences->GetSequenceCount(), 1);
    m_sequences->PauseAllSequences(false);
    // The timer resumes from the 0.2 s it had before the pause: this update brings it to 0.4, and
    // the next to 0.6, past the 0.5 s delay.
    Updates(1, 0.2f);
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.2f);
    EXPECT_EQ(m_log, std::vector<std::string>{"resumed"});
}

TEST_F(SequenceTest, SkipNextFramesContinuesTwoUpdatesLater)
{
    auto sequence = m_sequences->CreateSequence(false, "");
    // The zero delay makes the sequence reach the skip step inside an update rather than inside
    // StartSequence, which is the case being timed.
    sequence->AddDelayEvent(0.0f);
    sequence->AddCustomEvent(std::make_shared<UIAnimSkipNextFrames>(1), nullptr, 0.0f);
    sequence->AddCallbackEvent(Note("after"));
    sequence->StartSequence();
    Updates(1, 0.1f);  // F: the delay completes, the skip step is reached
    Updates(1, 0.1f);
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.1f);  // F + 2
    EXPECT_EQ(m_log, std::vector<std::string>{"after"});
}

// A model's animator idling until told to play "Reveal", a state of half a second that holds at
// its end. Advanced by hand only: the tests run the sequence manager without frames.
engine::Animator* AddRevealAnimator(engine::SceneObject* object)
{
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(R"({
      "clips": [{"name": "reveal", "length": 0.5}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
                  "states": [{"name": "Idle"}, {"name": "Reveal", "clip": "reveal"}]}]
    })"));
    return animator;
}

// Updates are 0.25 s, which adds up without rounding. With no effective minimum the half-second
// state ends the wait at update 2; with a minimum of 2 s the wait lasts until update 8, although
// the state itself ended long before.
TEST_F(SequenceTest, WaitForFinishEndsWithTheStateOrItsMinimum)
{
    engine::Animator* animator = AddRevealAnimator(m_node);
    struct Case
    {
        float m_minDuration;
        int m_expectedUpdate;
    };
    // The second case replays the state the first left holding at its end.
    for (const Case c : {Case{-1.0f, 2}, Case{2.0f, 8}}) {
        // The loop below runs until the log has an entry, so the one left by the previous case
        // must go first.
        m_log.clear();
        auto sequence = m_sequences->CreateSequence(false, "");
        sequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(animator, "Reveal", c.m_minDuration), nullptr, 0.0f);
        sequence->AddCallbackEvent(Note("after"));
        sequence->StartSequence();
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("Reveal"));
        // Zero shows that the state was started from its beginning, which matters in the second
        // case, where the animator was still holding that state at its end.
        EXPECT_EQ(state.m_normalizedTime, 0.0f);
        int update = 0;
        // The limit of 20 turns a wait that never ends into a failed expectation instead of a
        // hanging test.
        while (m_log.empty() && update < 20) {
            animator->Update(0.25f);
            Updates(1, 0.25f);
            ++update;
        }
        EXPECT_EQ(update, c.m_expectedUpdate) << "minimum " << c.m_minDuration;
    }
}

// The animator disappears while the step is waiting on it. The next update must treat the wait as
// over and go on to the callback.
TEST_F(SequenceTest, WaitForFinishOnADestroyedModelDoesNotHang)
{
    engine::Animator* animator = AddRevealAnimator(m_node);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddCustomEvent(std::make_shared<UIAnimWaitForFinish>(animator, "Reveal", -1.0f), nullptr, 0.0f);
    sequence->AddCallbackEvent(Note("after"));
    sequence->StartSequence();
    engine::Object::DestroyImmediate(animator);
    Updates(1, 0.1f);
    EXPECT_EQ(m_log, std::vector<std::string>{"after"});
}

TEST_F(SequenceTest, SkipToNextKeyEventSkipsClipsUpToTheKeyStep)
{
    AddMoveClip("intro", 1.0f);
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(m_comp, "intro", false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(Note("between"));
    sequence->AddDelayEvent(5.0f);
    // Marks the step added last, here the delay at index 2, so it has to come before the next step
    // is added.
    sequence->KeyLastEvent();
    sequence->AddCallbackEvent(Note("after key"));
    sequence->StartSequence();
    sequence->SkipToNextKeyEvent();
    // The callback between is run on the way, not dropped, while the callback behind the key step
    // has not run yet.
    EXPECT_EQ(m_log, std::vector<std::string>{"between"});
    EXPECT_EQ(sequence->ActiveEventIndex(), 2);
    // The skipped clip is still on the playing list, moved far past its 1 s length rather than
    // stopped.
    EXPECT_EQ(m_comp->FindPlayingAnimation("intro")->CurAnimTime, 100000.0f);

    sequence->SkipToNextKeyEvent();  // at the key step: stays
    EXPECT_EQ(sequence->ActiveEventIndex(), 2);
    sequence->SkipCurrentEvent();
    EXPECT_EQ(m_log, (std::vector<std::string>{"between", "after key"}));
}

TEST_F(SequenceTest, SequenceCreatedDuringThePassWaitsForTheNextFrame)
{
    std::shared_ptr<UIAnimSequence> inner;
    auto outer = m_sequences->CreateSequence(false, "outer");
    // The zero delay moves the callback out of StartSequence and into the manager's pass, so the
    // inner sequence is created while the list is being walked.
    outer->AddDelayEvent(0.0f);
    outer->AddCallbackEvent([&] {
        inner = m_sequences->CreateSequence(false, "inner");
        inner->AddDelayEvent(0.0f);
        inner->AddCallbackEvent(Note("inner"));
        inner->StartSequence();
    });
    outer->StartSequence();
    Updates(1, 0.1f);
    // Had the inner sequence been updated in the same pass, its own zero delay would have
    // completed and logged already.
    EXPECT_TRUE(m_log.empty());
    Updates(1, 0.1f);
    EXPECT_EQ(m_log, std::vector<std::string>{"inner"});
}

TEST_F(SequenceTest, FinishedSequenceCannotRestart)
{
    auto sequence = m_sequences->CreateSequence(false, "");
    sequence->AddCallbackEvent(Note("once"));
    sequence->StartSequence();
    // This update finishes the sequence and makes the manager let go of it; only the test's
    // pointer keeps it alive for the second start, which must log nothing.
    Updates(1, 0.1f);
    sequence->StartSequence();
    EXPECT_EQ(m_log, std::vector<std::string>{"once"});
}

}  // namespace
