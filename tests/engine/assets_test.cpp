/*
 * Writes small JSON files into a temporary folder and checks what the asset store makes of them:
 * typed assets that refer to each other, object hierarchies, plain text, and errors that name the
 * faulty file. The fixture points a test world at the folder and registers the types below under
 * the names that the JSON uses. A successful load is cached by its path while a failed one is not,
 * so the tests write a file before its first load and can mend it after a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

enum class Mood { Calm, Stormy };

}  // namespace

// Gives the texts by which JSON names the values; a text not listed here, such as Sunny, is a load
// error. The anonymous namespace is closed around it because a specialisation must stand in a
// namespace that encloses the template.
template <>
struct Engine::EnumNames<Mood> {
    static constexpr std::array<std::pair<Mood, std::string_view>, 2> values{{{Mood::Calm, "Calm"}, {Mood::Stormy, "Stormy"}}};
};

namespace {

// The strings in Fields are the member names accepted in the JSON, and an unlisted one is refused.
// The next member is written as an asset path and becomes a pointer, so notes can form chains and
// even rings.
class Note : public Engine::Asset {
public:
    std::string text;
    Mood mood = Mood::Calm;
    Note* next = nullptr;
    void Fields(Engine::FieldVisitor& v) override {
        v("text", text);
        v("mood", mood);
        v("next", next);
    }
};

class LoudNote : public Note {
public:
    float volume = 1;
    void Fields(Engine::FieldVisitor& v) override {
        // The base fields are visited first; without this call a LoudNote file could not set text,
        // mood or next.
        Note::Fields(v);
        v("volume", volume);
    }
};

// Covers the kinds of reference a hierarchy file can hold: an asset by its path, an object by its
// place in the tree, and a component by the place of the object that carries it.
class Reader : public Engine::Component {
public:
    Note* note = nullptr;
    Engine::GameObject* other = nullptr;
    Reader* peer = nullptr;
    std::vector<std::string> tags;
    void Fields(Engine::FieldVisitor& v) override {
        v("note", note);
        v("other", other);
        v("peer", peer);
        v("tags", tags);
    }
};

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : world({.resources = folder.str()}) {
        auto& types = world.world().types();
        types.RegisterAsset<Note>("Test.Note");
        types.RegisterAsset<LoudNote>("Test.LoudNote");
        types.RegisterComponent<Reader>("Test.Reader");
    }
    Engine::Assets& assets() { return world.world().assets(); }

    // The folder is declared before the world because the world is constructed with its path.
    // Destruction runs the other way round, so the world is gone before the folder.
    Testing::TempFolder folder;
    Testing::TestWorld world;
};

TEST_F(AssetsTest, LoadsByNameOnceAndResolvesAssetReferences) {
    folder.Write("Notes/A.json", R"({ "text": "first", "mood": "Stormy", "next": "Notes/B" })");
    folder.Write("Notes/B.json", R"({ "text": "second", "next": "Notes/A" })");
    auto* a = assets().Load<Note>("Notes/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(a->assetPath(), "Notes/A");
    EXPECT_EQ(a->mood, Mood::Stormy);
    ASSERT_NE(a->next, nullptr);
    // A and B refer to each other. Coming back to the same object shows that the ring is closed
    // with the note already being loaded, not with a second copy.
    EXPECT_EQ(a->next->next, a);
    EXPECT_EQ(assets().Load<Note>("Notes/A"), a);
    // An absent asset that is asked for directly gives null, whereas an absent one named inside
    // another asset is an error, as the Nowhere case further down shows.
    EXPECT_EQ(assets().Load<Note>("Notes/Missing"), nullptr);
    EXPECT_EQ(assets().LoadAll<Note>("Notes").size(), 2u);
    EXPECT_TRUE(assets().LoadAll<Note>("Empty").empty());
}

// The files form one chain in which note i names note i + 1 and the last has null. Loading that
// took a few stack frames per link would risk running out of stack at this length.
TEST_F(AssetsTest, AChainOfTenThousandReferencesLoadsWithoutDeepRecursion) {
    constexpr int kLength = 10000;
    for (int i = 0; i < kLength; ++i)
        folder.Write("Chain/" + std::to_string(i) + ".json",
                     R"({ "text": ")" + std::to_string(i) + R"(", "next": )" + (i + 1 < kLength ? "\"Chain/" + std::to_string(i + 1) + "\"" : "null") + " }");
    auto* note = assets().Load<Note>("Chain/0");
    int length = 0;
    // The text of each note is its position, so this checks the order of the links as well as
    // their number.
    for (; note; note = note->next, ++length) ASSERT_EQ(note->text, std::to_string(length));
    EXPECT_EQ(length, kLength);
}

TEST_F(AssetsTest, AFaultyAssetDownTheChainLeavesNoneOfItsLoadCached) {
    folder.Write("Bad/A.json", R"({ "text": "a", "next": "Bad/B" })");
    folder.Write("Bad/B.json", R"({ "text": "b", "next": "Bad/C" })");
    // Note has no volume field, so the fault lies two references below the asset that is asked
    // for.
    folder.Write("Bad/C.json", R"({ "text": "c", "volume": 3 })");
    try {
        assets().Load<Note>("Bad/A");
        FAIL() << "the unknown member passed";
    } catch (const Engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad/C.json"), std::string::npos) << e.what();
    }
    // Mended, the whole chain loads afresh.
    folder.Write("Bad/C.json", R"({ "text": "c" })");
    // A and B were read without fault the first time, yet they must not have stayed cached with a
    // link to the failed C.
    auto* a = assets().Load<Note>("Bad/A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next, nullptr);
    ASSERT_NE(a->next->next, nullptr);
    EXPECT_EQ(a->next->next->text, "c");
}

TEST_F(AssetsTest, TypeMemberSelectsASubtype) {
    // The volume member is accepted here because $type selects LoudNote, although the caller asks
    // for a Note.
    folder.Write("Loud.json", R"({ "$type": "Test.LoudNote", "text": "hey", "volume": 0.5 })");
    auto* note = assets().Load<Note>("Loud");
    auto* loud = dynamic_cast<LoudNote*>(note);
    ASSERT_NE(loud, nullptr);
    EXPECT_FLOAT_EQ(loud->volume, 0.5f);
}

TEST_F(AssetsTest, BadAssetsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\n  \"text\": \"a\",\n  \"mood\": }", "Bad.json:3:11"},
        {R"({ "text": 3 })", "field 'text': expected a string"},
        {R"({ "mood": "Sunny" })", "unknown member 'Sunny'"},
        {R"({ "next": "Nowhere" })", "no asset named 'Nowhere'"},
        {R"({ "txet": "typo" })", "unknown field 'txet'"},
        {R"({ "$type": "Test.Unknown" })", "unknown asset type 'Test.Unknown'"},
        {R"([1, 2])", "expected a JSON object"},
    };
    for (auto& c : cases) {
        // A new world for each case, since the mended Bad asset stays cached in the world that
        // loaded it and would hide the next case's fault.
        Testing::TestWorld fresh({.resources = folder.str()});
        fresh.world().types().RegisterAsset<Note>("Test.Note");
        folder.Write("Bad.json", c.text);
        try {
            fresh.world().assets().Load<Note>("Bad");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A failed load leaves nothing half-made in the cache.
        folder.Write("Bad.json", R"({ "text": "fixed" })");
        // Loads in the same world that has just failed, so a leftover from the failure would show
        // up here.
        EXPECT_EQ(fresh.world().assets().Load<Note>("Bad")->text, "fixed");
    }
}

TEST_F(AssetsTest, HierarchyTemplateIsInactiveAndItsCopiesResolvePaths) {
    folder.Write("Note.json", R"({ "text": "hello" })");
    folder.Write("Panel.json", R"({ "name": "Panel", "components": [
        { "type": "Test.Reader", "fields": { "note": "Note", "other": "Body/Title", "peer": "Body", "tags": ["a", "b"] } } ],
      "children": [ { "name": "Body", "active": false, "components": [ { "type": "Test.Reader", "enabled": false } ],
                      "children": [ { "name": "Title" } ] } ] })");
    auto* templ = assets().LoadHierarchy("Panel");
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->activeInHierarchy());
    // The template belongs to no scene and is inactive; it serves as the source for copies.
    EXPECT_EQ(templ->scene(), nullptr);
    EXPECT_EQ(assets().LoadHierarchy("Panel"), templ);

    auto* copy = Engine::GameObject::Instantiate(*templ);
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* reader = copy->GetComponent<Reader>();
    EXPECT_EQ(reader->note, assets().Load<Note>("Note"));
    // The path was written relative to the object that holds the reader. The copy must point at
    // its own child, not at the template's.
    EXPECT_EQ(reader->other, copy->Find("Body/Title"));
    EXPECT_EQ(reader->peer, copy->Find("Body")->GetComponent<Reader>());
    EXPECT_FALSE(reader->peer->enabled());
    EXPECT_FALSE(copy->Find("Body")->activeSelf());
    EXPECT_EQ(reader->tags, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AssetsTest, BadHierarchiesNameTheFileAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In the last case the root's peer is a dot, meaning its own object, and that resolves. The
    // error has to be about Z, which is looked up from the child Y.
    const Case cases[] = {
        {R"({ "name": "X", "components": [ { "type": "Vorn.Nothing" } ] })", "unknown component type 'Vorn.Nothing'"},
        {R"({ "name": "X", "components": [ { "type": "Test.Reader", "fields": { "other": "Ghost" } } ] })", "no object at path 'Ghost'"},
        {R"({ "name": "X", "children": [ { "components": [] } ] })", "/children/0: every object needs a \"name\""},
        {R"({ "name": "X", "components": [ { "type": "Test.Reader", "fields": { "peer": "." } } ], "children": [ { "name": "Y", "components": [ { "type": "Test.Reader", "fields": { "peer": "Z" } } ] } ] })",
         "no object at path 'Z'"},
    };
    int n = 0;
    for (auto& c : cases) {
        // A separate name for each case keeps one case's file and cache entry out of the next.
        auto name = "Tree" + std::to_string(n++);
        folder.Write(name + ".json", c.text);
        try {
            assets().LoadHierarchy(name);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(name + ".json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetsTest, TextAssetsByPath) {
    // Text is loaded by its path with the extension, unlike assets, and an absent file gives an
    // empty optional instead of an error.
    folder.Write("Localization/Menu.csv", "key,English\nplay,Play\n");
    EXPECT_EQ(assets().LoadText("Localization/Menu.csv").value(), "key,English\nplay,Play\n");
    EXPECT_FALSE(assets().LoadText("Localization/None.csv").has_value());
}

}  // namespace
