// The frame contract every component relies on: callback order across both groups, when
// Start runs for objects made mid-frame, and end-of-frame destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

using namespace eng;

namespace {
// Shared by every recorder, in call order, so a test can compare the order across objects. It
// outlives each fixture, which is why SetUp clears it.
std::vector<std::string> journal;

// Writes one entry per callback as label, dot, callback name: label "E" gives "E.Awake", then
// "E.OnEnable". Tests compare whole journals, so a callback too many fails them just as a missing
// one does.
class Recorder : public Component {
public:
    // The label comes in through the constructor so that it is already set when Awake writes its
    // entry.
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    THRONG_FIELDS(label)
};

// Same entries as Recorder, but listed in group 1, so a test can tell group order from creation
// order.
class LateRecorder : public Recorder {
public:
    // The group belongs to the class, not the object: updateGroup() reports 1 here and 0 for
    // Counter, which declares none.
    static constexpr int kUpdateGroup = 1;
    using Recorder::Recorder;
    THRONG_FIELDS(label)
};

// Group 1 selects LateRecorder; any other number falls through to the group 0 class. The result is
// the common base, so callers need not know which one they got.
Recorder* Add(GameObject* o, std::string label, int group) {
    if (group == 1) return o->AddComponent<LateRecorder>(std::move(label));
    return o->AddComponent<Recorder>(std::move(label));
}

// Calls the base Update on its way, which must not unlist it; has no LateUpdate of its own.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override {
        Component::Update();
        ++updates;
    }
    THRONG_FIELDS()
};

class LifecycleTest : public ::testing::Test {
protected:
    // Journal and clock are globals that carry over from one test to the next, while gtest builds
    // a new fixture, and with it a new Scene, for each test.
    void SetUp() override {
        journal.clear();
        Time::time = 0;
        Time::frameCount = 0;
    }
    Scene scene;
};
}  // namespace

TEST_F(LifecycleTest, SceneLoadWakesGroupZeroFirstAndStartsBeforeUpdates) {
    scene.RegisterScene(0, [](Scene& s) {
        // The group 1 object is created first on purpose: "E" still leads every list below, so the
        // group decides and not the order of creation.
        Add(s.CreateObject("late"), "L", 1);
        Add(s.CreateObject("early"), "E", 0);
    });
    scene.LoadSceneNow(0);
    // Awake and OnEnable come as a pair for one component before the next one wakes, and Start is
    // still pending after the load.
    EXPECT_EQ(journal, (std::vector<std::string>{"E.Awake", "E.OnEnable", "L.Awake", "L.OnEnable"}));
    journal.clear();
    scene.Frame(0.01f);  // short frame: no physics step yet
    EXPECT_EQ(journal, (std::vector<std::string>{"E.Start", "L.Start", "E.Update", "L.Update", "E.LateUpdate",
                                                 "L.LateUpdate"}));
    journal.clear();
    // The two frames add up to 0.010 + 0.015 = 0.025 s, enough for one fixed step, which runs
    // ahead of Update. No Start entries return, since those ran in the first frame.
    scene.Frame(0.015f);  // crosses the 0.02 s step
    EXPECT_EQ(journal, (std::vector<std::string>{"E.FixedUpdate", "L.FixedUpdate", "E.Update", "L.Update",
                                                 "E.LateUpdate", "L.LateUpdate"}));
}

// Creates its child from inside Update, while the scene is in the middle of calling components.
class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        // Without this guard the second frame would make another child, whose Awake and OnEnable
        // would land in the journal the test compares.
        if (spawned) return;
        spawned = true;
        Add(scene().CreateObject("child"), "C", 0);
    }
    THRONG_FIELDS()
};

TEST_F(LifecycleTest, ObjectMadeDuringUpdateWakesAtOnceAndStartsNextFrame) {
    scene.CreateObject("spawner")->AddComponent<Spawner>();
    scene.Frame(0.01f);
    // The child misses the rest of the frame it was made in: no Start, Update or LateUpdate yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal.clear();
    scene.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, ClassesAreCalledForTheCallbacksTheyOverrideInTheirDeclaredGroup) {
    GameObject* o = scene.CreateObject("o");
    auto* counter = o->AddComponent<Counter>();
    // Copied before any frame has run, so both counters begin at 0 and must agree at the end.
    GameObject* copy = scene.Instantiate(o);
    EXPECT_TRUE(counter->Handles(Callback::Update));
    EXPECT_FALSE(counter->Handles(Callback::LateUpdate));
    EXPECT_FALSE(counter->Handles(Callback::TriggerEnter));
    EXPECT_EQ(counter->updateGroup(), 0);
    EXPECT_EQ(Add(o, "L", 1)->updateGroup(), 1);
    for (int i = 0; i < 3; ++i) scene.Frame(0.01f);
    // Counter calls the base Update each time; had that unlisted it, the count would have stuck at
    // 1.
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(copy->GetComponent<Counter>()->updates, 3);
}

TEST_F(LifecycleTest, ComponentDisabledBeforeStartWaitsUntilEnabled) {
    GameObject* o = scene.CreateObject("o");
    Recorder* r = Add(o, "R", 0);
    // Disabled before the first frame, so its Start has not run yet.
    r->SetEnabled(false);
    scene.Frame(0.01f);
    EXPECT_FALSE(r->started());
    r->SetEnabled(true);
    // Cleared after enabling, so the first entry left is the first one the frame itself writes.
    journal.clear();
    scene.Frame(0.01f);
    EXPECT_EQ(journal.front(), "R.Start");
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent->transform());
    Add(child, "C", 0);
    // A Ref turns false once its object is gone, which a raw pointer cannot show.
    Ref<GameObject> refParent(parent), refChild(child);
    // This frame gets Start out of the way. Both frames together last 0.01 s, under the 0.02 s
    // step, so no FixedUpdate entry appears.
    scene.Frame(0.005f);
    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(refParent && refChild);  // still there for the rest of the frame
    scene.Frame(0.005f);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    // The child goes with its parent, yet gets a full Update and LateUpdate first; OnDisable comes
    // before OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationDisablesDescendantsAndReactivationEnablesWithoutNewStart) {
    GameObject* parent = scene.CreateObject("parent");
    Add(scene.CreateObject("child", parent->transform()), "C", 0);
    scene.Frame(0.01f);
    journal.clear();
    parent->SetActive(false);
    scene.Frame(0.01f);
    parent->SetActive(true);
    scene.Frame(0.01f);
    // The frame spent inactive adds nothing between OnDisable and OnEnable, and Start, which ran
    // in the first frame, is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable", "C.OnEnable", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndClearsTheRest) {
    scene.RegisterScene(0, [](Scene& s) {
        GameObject* keep = s.CreateObject("keep");
        s.DontDestroyOnLoad(keep);
        Add(s.CreateObject("level0"), "A", 0);
    });
    scene.RegisterScene(1, [](Scene& s) { Add(s.CreateObject("level1"), "B", 0); });
    scene.LoadSceneNow(0);
    // Both are looked up while scene 0 is loaded; the Refs then tell which of the two outlives the
    // change of scene.
    Ref<GameObject> keep(scene.Find("keep"));
    Ref<GameObject> level0(scene.Find("level0"));
    journal.clear();
    scene.LoadScene(1);
    scene.Frame(0.01f);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(level0);
    EXPECT_NE(scene.Find("level1"), nullptr);
    EXPECT_EQ(scene.activeSceneIndex(), 1);
}

TEST_F(LifecycleTest, BackgroundLoadWaitsForActivation) {
    scene.RegisterScene(0, [](Scene& s) { s.CreateObject("loading"); });
    scene.RegisterScene(1, [](Scene& s) { s.CreateObject("game"); });
    scene.LoadSceneNow(0);
    auto op = scene.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // With activation held back, the load stops at 0.9 however many frames pass, and the old scene
    // stays in place.
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(scene.Find("loading"), nullptr);
    op->allowSceneActivation = true;
    // One frame after permission is given, the scenes are swapped and the operation reports done.
    scene.Frame(0.1f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scene.Find("loading"), nullptr);
    EXPECT_NE(scene.Find("game"), nullptr);
}
