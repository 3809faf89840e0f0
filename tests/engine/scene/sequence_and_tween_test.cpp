// Timed sequences (waits, frame boundaries, cancellation) and tweens (completion, kill).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

using namespace eng;

namespace {
// Component whose coroutines log each step they reach, so a test can see in which frame a wait
// ended.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    // Read by the condition Run waits on; the test sets it from outside.
    bool flag = false;

    Task Child() {
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end");
    }
    // Passes through each kind of wait in turn: a time, a condition, then another sequence, which
    // must finish before "end" is logged.
    Task Run() {
        log.push_back("begin");
        co_await Seconds(0.05f);
        log.push_back("after-wait@" + std::to_string(Time::frameCount));
        // The condition reads the flag through this, so the component has to be alive whenever it
        // is tested.
        co_await Until([this] { return flag; });
        log.push_back("flag");
        co_await Child();
        log.push_back("end");
    }
    // Has no end of its own: one tick per frame until it is stopped from outside.
    Task Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    THRONG_FIELDS()
};

class SequenceTest : public ::testing::Test {
protected:
    // The frame count goes into the logged text, so it must start from 0 in each test.
    void SetUp() override {
        Time::time = 0;
        Time::frameCount = 0;
        seq = scene.CreateObject("s")->AddComponent<Sequencer>();
    }
    Scene scene;
    Sequencer* seq = nullptr;
};
}  // namespace

TEST_F(SequenceTest, WaitsEndOnFrameBoundariesInOrder) {
    seq->StartCoroutine(seq->Run());
    EXPECT_EQ(seq->log, (std::vector<std::string>{"begin"}));  // ran at once up to its first wait
    for (int i = 0; i < 3; ++i) scene.Frame(0.02f);            // t = 0.06 at frame 3
    EXPECT_EQ(seq->log.back(), "after-wait@3");
    // The flag is still false, so this frame adds nothing to the two entries.
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log.size(), 2u);
    seq->flag = true;
    // "flag" and "child-begin" come in the same frame, as the child runs at once up to its own
    // first wait. The next frame brings "child-end" and "end" together.
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log.back(), "child-begin");
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log,
              (std::vector<std::string>{"begin", "after-wait@3", "flag", "child-begin", "child-end", "end"}));
}

TEST_F(SequenceTest, AWaitShorterThanAFrameEndsAtTheNextFrame) {
    // The component is passed as a parameter because a coroutine copies its parameters into its
    // own state, while captures stay behind in the lambda object.
    auto task = [](Sequencer* s) -> Task {
        co_await Seconds(0.001f);
        s->log.push_back("done@" + std::to_string(Time::frameCount));
    };
    seq->StartCoroutine(task(seq));
    // The frame lasts about 0.0167 s, well past the 0.001 s wait, yet the sequence goes on only
    // once, at frame 1.
    scene.Frame(1.0f / 60);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"done@1"}));
}

TEST_F(SequenceTest, DeactivationEndsWaitingSequencesForGood) {
    seq->StartCoroutine(seq->Forever());
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log.size(), 1u);
    seq->gameObject()->SetActive(false);
    scene.Frame(0.02f);
    seq->gameObject()->SetActive(true);
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    // Two frames after reactivation the log still holds its single tick: the sequence was ended,
    // not paused.
    EXPECT_EQ(seq->log.size(), 1u);
    // The object itself accepts new sequences again, which a nonzero id shows.
    EXPECT_EQ(seq->StartCoroutine(seq->Forever()) != 0, true);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectStopsSafely) {
    auto task = [](Sequencer* s) -> Task {
        co_await NextFrame();
        // Deactivation does not cut the running step short: the next line still logs, and the
        // sequence ends at its following wait.
        s->gameObject()->SetActive(false);
        s->log.push_back("still running this step");
        co_await NextFrame();
        s->log.push_back("never");
    };
    seq->StartCoroutine(task(seq));
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"still running this step"}));
}

TEST_F(SequenceTest, StopCoroutineEndsOnlyThatSequence) {
    CoroutineId a = seq->StartCoroutine(seq->Forever());
    seq->StartCoroutine(seq->Forever());
    scene.Frame(0.02f);
    EXPECT_EQ(seq->log.size(), 2u);
    seq->StopCoroutine(a);
    scene.Frame(0.02f);
    // Two ticks from the first frame plus one from the sequence left running make 3.
    EXPECT_EQ(seq->log.size(), 3u);
}

TEST_F(SequenceTest, InactiveObjectsRefuseNewSequences) {
    seq->gameObject()->SetActive(false);
    // Id 0 means that no sequence was started.
    EXPECT_EQ(seq->StartCoroutine(seq->Forever()), 0u);
}

TEST(Tween, ScaleReachesItsTargetThenCallsItsCompletionOnce) {
    Scene scene;
    Transform* t = scene.CreateObject("o")->transform();
    int done = 0;
    scene.tweens().Scale(t, 0.0f, 0.1f).OnComplete([&] { ++done; });
    scene.Frame(0.05f);
    EXPECT_GT(t->localScale().x, 0.0f);
    EXPECT_LT(t->localScale().x, 1.0f);
    EXPECT_EQ(done, 0);
    // 0.05 + 0.06 = 0.11 s overshoots the 0.1 s length, so the scale must stop on the target
    // instead of running past it.
    scene.Frame(0.06f);
    EXPECT_FLOAT_EQ(t->localScale().x, 0.0f);
    EXPECT_EQ(done, 1);
    // A further frame shows that the completion is not called again.
    scene.Frame(0.06f);
    EXPECT_EQ(done, 1);
}

TEST(Tween, KillStopsTweensOfThatTargetOnlyWithoutCompletion) {
    Scene scene;
    Transform* a = scene.CreateObject("a")->transform();
    Transform* b = scene.CreateObject("b")->transform();
    int done = 0;
    scene.tweens().Move(a, {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    scene.tweens().Move(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    scene.Frame(0.25f);
    // Kill returns how many tweens it stopped.
    EXPECT_EQ(scene.tweens().Kill(a), 1);
    // Brings the total to 1.25 s, past the 1 s length: b arrives, while a stays where it was at
    // 0.25 s.
    for (int i = 0; i < 4; ++i) scene.Frame(0.25f);
    EXPECT_LT(a->position().x, 10.0f);
    EXPECT_FLOAT_EQ(b->position().x, 10.0f);
    EXPECT_EQ(done, 0);
}

TEST(Tween, JumpPeaksHalfwayAndLandsOnTheTarget) {
    Scene scene;
    Transform* t = scene.CreateObject("o")->transform();
    // Height 2 over 1 s. With linear easing half the time is half the way, so at 0.5 s x is 2 of 4
    // and y is at its peak of 2.
    scene.tweens().Jump(t, {4, 0, 0}, 2.0f, 1.0f).SetEase(Ease::Linear);
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
}

TEST(Tween, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    int done = 0;
    scene.tweens().Scale(o->transform(), 2.0f, 0.5f).OnComplete([&] { ++done; });
    scene.Destroy(o);
    // Runs 1 s, twice the tween's length, so a tween still alive would have called its completion
    // by now.
    for (int i = 0; i < 5; ++i) scene.Frame(0.2f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}
