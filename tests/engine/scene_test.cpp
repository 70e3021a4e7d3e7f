/*
 * Checks when the engine runs component hooks and how a tree of objects is activated, searched and
 * destroyed. A probe component appends its tag and the hook's name to one global log, which the
 * tests compare with an exact list. Creation and SetActive act at once, while Start, the updates
 * and destruction wait for a Step of the fixture's world. Some tests empty the log midway to drop
 * the start-up calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

std::vector<std::string> g_calls;

class Probe : public Engine::Component {
public:
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;

protected:
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

Probe* AddProbe(Engine::GameObject* object, std::string tag) { return object->AddComponent<Probe>(std::move(tag)); }

class SceneTest : public ::testing::Test {
protected:
    // The log is global and outlives the fixture, so entries left by an earlier test would break
    // the exact comparisons.
    void SetUp() override { g_calls.clear(); }
    Testing::TestWorld world;
};

TEST_F(SceneTest, AwakeAndEnableOnCreationStartBeforeTheFirstUpdateOfTheNextFrame) {
    auto* a = Engine::GameObject::Create("A");
    AddProbe(a, "a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // The first frame adds Start, Update and LateUpdate and the second adds just the two updates,
    // making seven entries with the two from creation.
    world.Step();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(SceneTest, UpdatesRunInHierarchyOrder) {
    auto* a = Engine::GameObject::Create("A");
    auto* b = Engine::GameObject::Create("B", a);
    auto* c = Engine::GameObject::Create("C");
    // Probes go on in the reverse of the expected order, so the order of adding can't produce the
    // result. The walk takes A, its child B, then the next root C, and finishes the Update pass
    // before LateUpdate begins.
    AddProbe(c, "c");
    AddProbe(b, "b");
    AddProbe(a, "a");
    world.Step();
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SceneTest, InactiveParentHoldsBackChildrenUntilActivated) {
    auto* parent = Engine::GameObject::Create("P");
    parent->SetActive(false);
    auto* child = Engine::GameObject::Create("C", parent);
    AddProbe(child, "c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(SceneTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    auto* a = Engine::GameObject::Create("A");
    // With the object inactive, the probe can be disabled before its first activation; on an
    // active object AddComponent would have run OnEnable at once.
    a->SetActive(false);
    auto* p = AddProbe(a, "a");
    p->SetEnabled(false);
    a->SetActive(true);
    world.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    p->SetEnabled(true);
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* a = Engine::GameObject::Create("A");
    auto* child = Engine::GameObject::Create("Child", a);
    AddProbe(a, "a");
    AddProbe(child, "child");
    world.Step();
    g_calls.clear();
    // Destroy marks the objects and returns, so both pointers still work until the Step. That
    // frame runs its updates first, then OnDisable down the tree, then OnDestroy. The child goes
    // both by request and with its parent, yet gets one set of hooks.
    Engine::GameObject::Destroy(a);
    Engine::GameObject::Destroy(child);
    EXPECT_EQ(a->name(), "A");
    EXPECT_TRUE(g_calls.empty());
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "child.Update", "a.LateUpdate", "child.LateUpdate", "a.OnDisable",
                                                 "child.OnDisable", "a.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(world.world().activeScene().rootCount(), 0u);
}

TEST_F(SceneTest, DestroyPendingInHierarchyCoversTheObjectAndWhatIsBelowIt) {
    auto* root = Engine::GameObject::Create("Root");
    auto* going = Engine::GameObject::Create("Going", root);
    auto* below = Engine::GameObject::Create("Below", going);
    auto* beside = Engine::GameObject::Create("Beside", root);
    Engine::GameObject::Destroy(going);
    EXPECT_TRUE(going->destroyPendingInHierarchy());
    EXPECT_TRUE(below->destroyPendingInHierarchy());
    // Below was not itself passed to Destroy, so its own flag stays false; the hierarchy query is
    // true because of its parent.
    EXPECT_FALSE(below->destroyPending());
    EXPECT_FALSE(root->destroyPendingInHierarchy());
    EXPECT_FALSE(beside->destroyPendingInHierarchy());
}

// Tears down what it made below its object when it is switched off, as lists and overlays do.
class Owner : public Engine::Component {
public:
    Engine::GameObject* made = nullptr;
    Engine::Component* part = nullptr;

protected:
    void OnDisable() override {
        Engine::GameObject::Destroy(made);
        Engine::GameObject::Destroy(part);
    }
};

TEST_F(SceneTest, DestroyingWhatIsGoingAnywayDuringADestroyIsHarmless) {
    auto* a = Engine::GameObject::Create("A");
    auto* owner = a->AddComponent<Owner>();
    owner->made = Engine::GameObject::Create("Made", Engine::GameObject::Create("Between", a));
    owner->part = AddProbe(owner->made, "part");
    world.Step();
    Engine::GameObject::Destroy(a);
    world.Step();
    // A second frame gives requests made during the teardown a chance to run, which would expose a
    // double destroy. Entries are counted because the log also holds the probe's earlier hooks.
    world.Step();
    EXPECT_EQ(world.world().activeScene().rootCount(), 0u);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "part.OnDestroy"), 1);
}

TEST_F(SceneTest, FindsByPathAndGetsComponentsInChildren) {
    auto* root = Engine::GameObject::Create("Root");
    auto* ads = Engine::GameObject::Create("Ads", root);
    auto* hidden = Engine::GameObject::Create("Hidden", ads);
    hidden->SetActive(false);
    AddProbe(ads, "ads");
    AddProbe(hidden, "hidden");
    EXPECT_EQ(root->Find("Ads/Hidden"), hidden);
    EXPECT_EQ(world.world().activeScene().Find("Root/Ads"), ads);
    EXPECT_EQ(hidden->Path(), "Root/Ads/Hidden");
    // Hidden is inactive, so the default search returns one probe and passing true returns both.
    // Find does reach inactive objects; its path leaves out the starting object's name, while a
    // scene path begins with the root's.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_THROW(root->SetParent(hidden), std::invalid_argument);
}

TEST_F(SceneTest, DontDestroyOnLoadMovesTheRootToThePersistentScene) {
    auto* root = Engine::GameObject::Create("Root");
    auto* child = Engine::GameObject::Create("Child", root);
    // Passing the child carries its root along, so both end up in the persistent scene.
    Engine::GameObject::DontDestroyOnLoad(child);
    EXPECT_EQ(root->scene(), &world.world().persistentScene());
    EXPECT_EQ(child->scene(), &world.world().persistentScene());
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
