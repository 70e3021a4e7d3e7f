/*
 * Checks what Instantiate does with a tree of objects: field values are copied, references inside
 * the tree are turned to the copy, and references out of it are kept. Holder carries the kinds of
 * field involved and is registered in SetUp, because copying a component of an unregistered type
 * throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

// A plain struct with its own Fields, so a list of them is copied member by member.
struct Entry {
    std::string label;
    std::int64_t frame = 0;
    void Fields(Engine::FieldVisitor& v) {
        v("label", label);
        v("frame", frame);
    }
};

class Holder : public Engine::Component {
public:
    Engine::GameObject* target = nullptr;
    Holder* peer = nullptr;
    std::vector<Holder*> peers;
    std::vector<Entry> entries;
    int counter = 0;
    // Left out of Fields, so it is not carried over to a copy.
    int awakeCount = 0;

    void Fields(Engine::FieldVisitor& v) override {
        v("target", target);
        v("peer", peer);
        v("peers", peers);
        v("entries", entries);
        v("counter", counter);
    }

protected:
    void Awake() override { ++awakeCount; }
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { world.world().types().RegisterComponent<Holder>("Test.Holder"); }
    Testing::TestWorld world;
};

TEST_F(CloneTest, InnerReferencesPointIntoTheCopyAndOuterOnesStay) {
    auto* outside = Engine::GameObject::Create("Outside");
    auto* outsideHolder = outside->AddComponent<Holder>();
    auto* templ = Engine::GameObject::Create("Card");
    auto* label = Engine::GameObject::Create("Label", templ);
    auto* root = templ->AddComponent<Holder>();
    auto* inner = label->AddComponent<Holder>();
    root->target = label;
    root->peer = inner;
    // Mixes an inner reference, an outer one and a null in one list; the copy has to keep their
    // order and treat each by its own kind.
    root->peers = {inner, outsideHolder, nullptr};
    inner->target = outside;
    // Root and inner point at each other, so the copies must exist before such links can be turned
    // to them.
    inner->peer = root;
    root->entries = {{"first", 3}, {"second", -1}};
    root->counter = 7;  // current state, not just the authored one

    auto* copy = Engine::GameObject::Instantiate(*templ);
    auto* copyRoot = copy->GetComponent<Holder>();
    auto* copyLabel = copy->Find("Label");
    ASSERT_NE(copyLabel, nullptr);
    auto* copyInner = copyLabel->GetComponent<Holder>();

    EXPECT_NE(copy, templ);
    EXPECT_EQ(copyRoot->target, copyLabel);
    EXPECT_EQ(copyRoot->peer, copyInner);
    EXPECT_EQ(copyRoot->peers, (std::vector<Holder*>{copyInner, outsideHolder, nullptr}));
    EXPECT_EQ(copyInner->target, outside);
    EXPECT_EQ(copyInner->peer, copyRoot);
    ASSERT_EQ(copyRoot->entries.size(), 2u);
    EXPECT_EQ(copyRoot->entries[1].label, "second");
    EXPECT_EQ(copyRoot->entries[1].frame, -1);
    EXPECT_EQ(copyRoot->counter, 7);
    // The 1 comes from the copy's own Awake, since the count is not among the copied fields.
    EXPECT_EQ(copyRoot->awakeCount, 1);
    // The original must still point at its own label after the copy was made.
    EXPECT_EQ(root->target, label);
}

TEST_F(CloneTest, CopyKeepsActiveFlagsAndEnabledStateAndGoesBesideTheOriginal) {
    auto* parent = Engine::GameObject::Create("Parent");
    auto* templ = Engine::GameObject::Create("Screen", parent);
    auto* hidden = Engine::GameObject::Create("Hidden", templ);
    hidden->SetActive(false);
    auto* holder = templ->AddComponent<Holder>();
    holder->SetEnabled(false);

    auto* copy = Engine::GameObject::Instantiate(*templ);
    // The copy is placed under the original's parent without being told to.
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
    EXPECT_FALSE(copy->GetComponent<Holder>()->enabled());
}

// Never registered in any test, which is the condition the next test relies on.
class Unregistered : public Engine::Component {};

TEST_F(CloneTest, CopyingAnUnregisteredComponentTypeIsAnError) {
    auto* templ = Engine::GameObject::Create("T");
    templ->AddComponent<Unregistered>();
    EXPECT_THROW(Engine::GameObject::Instantiate(*templ), std::logic_error);
}

}  // namespace
