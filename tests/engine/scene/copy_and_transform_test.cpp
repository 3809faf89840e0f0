// Template copies (field copy, reference remapping, runtime reset) and transform maths.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.hpp"

using namespace eng;

namespace {
class Splitter : public Component {
public:
    float _animationTime = 1.2f;
    // The test points this at a child of the template and _outside at an object elsewhere, because
    // copying treats the two differently.
    Ref<Transform> _firstPoint;
    Ref<GameObject> _outside;
    std::vector<Ref<Transform>> _pieces;
    int runtimeCounter = 0;  // runtime: not listed, starts at its default in every copy
    // Copying goes by this list, so a new member that copies should inherit has to be added here.
    THRONG_FIELDS(_animationTime, _firstPoint, _outside, _pieces)
};

struct Flag : Component {
    // This mirrors the enable callbacks, letting a test see that they ran and not just that the
    // object's active state changed.
    bool on = false;
    void OnEnable() override { on = true; }
    void OnDisable() override { on = false; }
    THRONG_FIELDS()
};

struct Marker : Component {
    THRONG_FIELDS()
};

// Final classes are looked up by their class record instead of a cast.
struct Sealed final : Component {
    int value = 0;
    THRONG_FIELDS(value)
};
struct OtherSealed final : Component {
    // No object in these tests gets this type, so looking it up must give null even where another
    // final class is present.
    THRONG_FIELDS()
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Instantiate, CopiesFieldsRemapsInnerReferencesAndResetsRuntimeState) {
    Scene scene;
    GameObject* outside = scene.CreateObject("outside");
    GameObject* tmpl = scene.CreateTemplate("unit");
    tmpl->tag = "Unit";
    // Parenting an object to the template makes it part of the template, so it is copied along and
    // is out of play with it.
    GameObject* point = scene.CreateObject("first", tmpl->transform());
    point->transform()->SetLocalPosition({1, 0, 0});
    auto* s = tmpl->AddComponent<Splitter>();
    s->_animationTime = 2.5f;
    s->_firstPoint = point->transform();
    s->_outside = outside;
    s->_pieces = {point->transform()};
    // A value other than the default is needed here; otherwise a copy that wrongly took over the
    // counter would look the same as a reset one.
    s->runtimeCounter = 7;
    EXPECT_FALSE(tmpl->activeInHierarchy());

    GameObject* parent = scene.CreateObject("roster");
    GameObject* copy = scene.Instantiate(tmpl, Vec3{10, 0, 0}, Quat::identity(), parent->transform());
    auto* c = copy->GetComponent<Splitter>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->tag, "Unit");
    EXPECT_FLOAT_EQ(c->_animationTime, 2.5f);
    EXPECT_EQ(c->runtimeCounter, 0);
    ASSERT_TRUE(c->_firstPoint);
    // The copy must refer to its own child. Keeping the template's pointer would let one unit move
    // a point that belongs to the template.
    EXPECT_NE(c->_firstPoint.get(), point->transform());
    EXPECT_EQ(c->_firstPoint->parent(), copy->transform());
    // Both fields named the same child, so after remapping they must still agree, inside the
    // vector as well as in the single reference.
    EXPECT_EQ(c->_pieces[0].get(), c->_firstPoint.get());
    EXPECT_EQ(c->_outside.get(), outside);  // outside the template: kept as is
    // The roster is at the origin, so the copy stands at x = 10 and its child's local offset of 1
    // brings it to 11.
    ExpectNear(c->_firstPoint->position(), {11, 0, 0});
}

TEST(Transform, WorldPoseFollowsParentRotationAndScale) {
    Scene scene;
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->transform()->SetLocalPosition({5, 0, 0});
    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), a yaw of 90
    // degrees turns +z to +x, giving (2, 0, 0), and adding 5 gives 7.
    ExpectNear(child->transform()->position(), {7, 0, 0});
    child->transform()->SetPosition({5, 0, 4});
    // Setting a world position runs the same steps backwards: taking off the parent's position
    // leaves (0, 0, 4), turning back gives (-4, 0, 0), and halving gives -2.
    ExpectNear(child->transform()->localPosition(), {-2, 0, 0});
}

// World poses are refreshed lazily and marking them stale skips subtrees nobody has read since;
// whichever levels of a chain were read in between, every read must see every change above it.
TEST(Transform, WorldPosesFollowEveryChangeAboveWhicheverLevelsWereReadBefore) {
    Scene scene;
    std::vector<Transform*> chain;
    std::vector<Vec3> local(4, Vec3{1, 0, 0});
    std::vector<float> yaw(4, 0.0f);
    for (int i = 0; i < 4; ++i) {
        // The first object has no parent and each later one hangs below the one before, so
        // chain[0] is the root and a change there affects all four levels.
        chain.push_back(scene.CreateObject("n", i ? chain.back() : nullptr)->transform());
        chain.back()->SetLocalPosition(local[static_cast<size_t>(i)]);
    }
    auto expected = [&](size_t depth) {
        Vec3 p{};
        // This works out the pose afresh from the plain values, from the level asked for up to the
        // root, without the transforms' kept state. The decrement inside the condition lets an
        // unsigned index reach 0 without wrapping.
        for (size_t i = depth + 1; i-- > 0;) p = local[i] + Quat::Euler(0, yaw[i], 0) * p;
        return p;
    };
    struct Step {
        size_t changed;
        Vec3 position;
        float yaw;
        size_t read;  // the only level read after the change
    };
    // The second step reads level 1 and leaves 2 and 3 stale, and the third changes the root again
    // before reading level 3. There the three unit offsets, turned by 90 degrees, become (0, 0,
    // -3), so the result is (4, 0, -3).
    const Step steps[] = {
        {0, {2, 0, 0}, 0, 3},  {0, {3, 0, 0}, 0, 1},  {0, {4, 0, 0}, 90, 3}, {1, {0, 0, 2}, 0, 2},
        {2, {1, 0, 1}, 45, 0}, {0, {4, 0, 1}, 90, 3}, {3, {0, 1, 0}, 0, 2},  {1, {0, 0, 2}, 30, 3},
        {1, {0, 0, 2}, 30, 3}, {0, {-1, 0, 0}, 0, 3},
    };
    for (const Step& s : steps) {
        local[s.changed] = s.position;
        yaw[s.changed] = s.yaw;
        chain[s.changed]->SetLocalPosition(s.position);
        chain[s.changed]->SetLocalRotation(Quat::Euler(0, s.yaw, 0));
        // One read per step is the point: reading more levels here would refresh them and hide a
        // missed update.
        ExpectNear(chain[s.read]->position(), expected(s.read));
    }
    // Levels that the last steps left unread must also be right once they are asked for.
    for (size_t depth = 0; depth < chain.size(); ++depth)
        ExpectNear(chain[depth]->position(), expected(depth));
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    a->transform()->SetLocalPosition({3, 0, 0});
    GameObject* kept = scene.CreateObject("kept");
    kept->transform()->SetLocalPosition({1, 1, 1});
    GameObject* reset = scene.CreateObject("reset");
    reset->transform()->SetLocalPosition({1, 1, 1});
    // Keeping the world pose rewrites the local one, here to (-2, 1, 1). With false the local (1,
    // 1, 1) stays and now counts from the new parent, so x becomes 3 + 1 = 4.
    kept->transform()->SetParent(a->transform(), true);
    reset->transform()->SetParent(a->transform(), false);
    ExpectNear(kept->transform()->position(), {1, 1, 1});
    ExpectNear(reset->transform()->position(), {4, 1, 1});
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesComponents) {
    Scene scene;
    GameObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* o = scene.CreateObject("o");
    auto* f = o->AddComponent<Flag>();
    // The component is enabled as soon as it is added to an active object, without waiting for a
    // frame.
    EXPECT_TRUE(f->on);
    o->transform()->SetParent(hidden->transform());
    // The disable callback has to run within SetParent itself, since no frame passes between the
    // move and this check.
    EXPECT_FALSE(f->on);
    EXPECT_FALSE(o->activeInHierarchy());
    // The object's own flag is untouched by the parent's, so it can become active again under
    // another parent.
    EXPECT_TRUE(o->activeSelf());
}

// activeInHierarchy is kept rather than walked: every way a flag or a parent changes must reach
// the whole subtree, and only it.
TEST(Transform, ActiveInHierarchyFollowsFlagsParentsAndCopies) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", root->transform());
    GameObject* leaf = scene.CreateObject("leaf", mid->transform());
    GameObject* other = scene.CreateObject("other");
    auto active = [&] {
        return std::vector<bool>{root->activeInHierarchy(), mid->activeInHierarchy(),
                                 leaf->activeInHierarchy(), other->activeInHierarchy()};
    };
    using V = std::vector<bool>;
    EXPECT_EQ(active(), (V{true, true, true, true}));

    root->SetActive(false);
    EXPECT_EQ(active(), (V{false, false, false, true}));
    mid->SetActive(false);  // under an inactive ancestor: nothing shows yet
    root->SetActive(true);
    // Switching the root on must stop at mid, whose own flag is now off, and so leave leaf
    // inactive although leaf's own flag is on.
    EXPECT_EQ(active(), (V{true, false, false, true}));
    // A new object has to take its state from its parent at creation, as no later change would
    // correct it.
    EXPECT_FALSE(scene.CreateObject("late", leaf->transform())->activeInHierarchy());

    leaf->transform()->SetParent(other->transform());
    // Moving out from under the inactive mid is enough to make leaf active; no flag was set.
    EXPECT_EQ(active(), (V{true, false, true, true}));
    other->SetActive(false);
    EXPECT_EQ(active(), (V{true, false, false, false}));
    leaf->transform()->SetParent(nullptr);
    // Without a parent its own flag alone decides, and that was on throughout.
    EXPECT_TRUE(leaf->activeInHierarchy());

    // A template and its children are out of play; a copy of an inactive one stays inactive,
    // a copy under an inactive parent waits for it.
    GameObject* tmpl = scene.CreateTemplate("tmpl");
    GameObject* part = scene.CreateObject("part", tmpl->transform());
    EXPECT_FALSE(part->activeInHierarchy());
    GameObject* copy = scene.Instantiate(tmpl, nullptr);
    // The copy is in play though its template is not, and that state must reach the copied
    // children too.
    EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    part->SetActive(false);
    // Here two causes overlap: other has been inactive since above, and the copied part brings its
    // own cleared flag. Switching other on removes just the first.
    GameObject* second = scene.Instantiate(tmpl, other->transform());
    EXPECT_FALSE(second->activeInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_FALSE(second->transform()->GetChild(0)->gameObject()->activeInHierarchy());
}

TEST(Ref, TurnsFalseAfterEndOfFrameDestructionAndStaysFalseWhenTheSlotIsReused) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    Ref<GameObject> r(o);
    Ref<Transform> t(o->transform());
    scene.Destroy(o);
    // Destruction waits for the end of the frame, so a frame has to run before the references turn
    // false.
    scene.Frame(0.01f);
    EXPECT_FALSE(r);
    // The transform goes with its object, so a reference to it must turn false even though just
    // the object was destroyed.
    EXPECT_FALSE(t);
    GameObject* fresh = scene.CreateObject("fresh");
    // The new object may occupy the old one's storage. A reference that compared addresses alone
    // would come back to life and point at the wrong object.
    EXPECT_FALSE(r);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Lookup, FindsComponentsOnTheObjectAndItsParents) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    auto* m = root->AddComponent<Marker>();
    // The marker sits two levels above leaf with nothing on mid, so the search has to go on past
    // the direct parent.
    GameObject* leaf = scene.CreateObject("leaf", scene.CreateObject("mid", root->transform())->transform());
    EXPECT_EQ(leaf->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    // Despite the name, the search begins with the object itself: the marker is on root, not on a
    // child.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), m);
}

TEST(Lookup, FinalClassesAreFoundOnlyAsThemselvesOnOriginalsAndCopies) {
    Scene scene;
    GameObject* original = scene.CreateObject("original");
    // Another component comes first, so the lookup below has to pass over one that doesn't match.
    original->AddComponent<Marker>();
    auto* sealed = original->AddComponent<Sealed>();
    sealed->value = 7;
    EXPECT_EQ(original->GetComponent<Sealed>(), sealed);
    // Asking for the const type must find the same component, so the class comparison has to
    // ignore const.
    EXPECT_EQ(original->GetComponent<const Sealed>(), sealed);
    EXPECT_EQ(original->GetComponent<OtherSealed>(), nullptr);
    // The base class can't be matched by exact class. Every component is one, so the first in the
    // list is returned.
    EXPECT_EQ(original->GetComponent<Component>(), original->components().front().get());
    // The source is an ordinary object in play, not a template; copying works for both.
    GameObject* copy = scene.Instantiate(original);
    const Sealed* copied = copy->GetComponent<Sealed>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, sealed);
    EXPECT_EQ(copied->value, 7);
    // Exactly one, so the copy got neither a duplicate nor the marker mistaken for this class.
    EXPECT_EQ(copy->GetComponents<Sealed>().size(), 1u);
    EXPECT_EQ(scene.CreateObject("parent")->GetComponentInChildren<OtherSealed>(), nullptr);
}
