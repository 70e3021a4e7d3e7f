/*
 * Checks small helpers for value maps, lists, files, scene objects, the clipboard and application
 * info. Lookup helpers are tried with null, missing and unmatched input, where they report failure
 * through their result and reset the output argument. Tests that touch the engine first create a
 * test world, whose recorded log, clipboard and opened addresses are then inspected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "framework/core/clipboard.h"
#include "framework/core/utils.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

TEST(UtilsLookupTest, ValuesStringsAndDebugText) {
    Engine::ValueMap map;
    map.Set("name", "Lighthouse");
    map.Set("count", 3);
    // A key that holds null counts as absent for IsValue and TryGet, yet ToDebugString still lists
    // it, as "none=".
    map.Set("none", Engine::Value());
    std::string text;
    Engine::Value value;

    EXPECT_TRUE(Vorn::Utils::IsValue(&map, "name"));
    EXPECT_FALSE(Vorn::Utils::IsValue(&map, "none"));
    EXPECT_FALSE(Vorn::Utils::IsValue(&map, "absent"));
    EXPECT_FALSE(Vorn::Utils::IsValue(nullptr, "name"));
    EXPECT_TRUE(Vorn::Utils::TryGetString(&map, "name", text));
    EXPECT_EQ(text, "Lighthouse");
    // The stored 3 is not turned into text. The failed call also empties the output, which held
    // "Lighthouse" until now.
    EXPECT_FALSE(Vorn::Utils::TryGetString(&map, "count", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(Vorn::Utils::TryGet(&map, "count", value));
    EXPECT_EQ(value, Engine::Value(3));
    EXPECT_FALSE(Vorn::Utils::TryGet(&map, "none", value));
    // Entries come in the order in which they were set, not sorted by key.
    EXPECT_EQ(Vorn::Utils::ToDebugString(&map), "name=Lighthouse, count=3, none=");
    EXPECT_EQ(Vorn::Utils::ToDebugString(nullptr), "");
}

TEST(UtilsListTest, SearchesAndLast) {
    std::vector<float> numbers{0.5f, 1.0f, 0.5f};
    EXPECT_EQ(Vorn::Utils::IndexOf(numbers, 0.5f), 0);
    EXPECT_EQ(Vorn::Utils::IndexOf(numbers, 0.25f), -1);
    EXPECT_TRUE(Vorn::Utils::Contains(numbers, 1.0f));

    std::vector<std::string> names{"a", "bb", "ccc"};
    EXPECT_EQ(Vorn::Utils::Find(&names, [](auto& s) { return s.size() == 2; }), "bb");
    // A null list gives a default-constructed element. The type is spelled out because it can't be
    // deduced from nullptr.
    EXPECT_EQ(Vorn::Utils::Find<std::string>(nullptr, [](auto&) { return true; }), "");
    std::deque<int> queue{4, 5, 6};
    int found = -1;
    EXPECT_TRUE(Vorn::Utils::TryFind(queue, [](int v) { return v > 4; }, found));
    EXPECT_EQ(found, 5);
    EXPECT_FALSE(Vorn::Utils::TryFind(queue, [](int v) { return v > 9; }, found));
    // A failed search overwrites the earlier 5 with a default value.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Vorn::Utils::Last(names), "ccc");
    EXPECT_THROW(Vorn::Utils::Last(std::vector<int>{}), std::out_of_range);
}

TEST(UtilsFileTest, SaveToFileCreatesFoldersReplacesFilesAndLogs) {
    Testing::LogRecorder log;
    Testing::TempFolder folder;
    auto path = (folder.path() / "deep" / "er" / "data.txt").string();
    Vorn::Utils::SaveToFile(path, "first");
    // False turns the log line off, so the check below finds only the line of the first save. The
    // file is replaced, not appended to.
    Vorn::Utils::SaveToFile(path, "δεύτερο", false);
    EXPECT_EQ(folder.Read("deep/er/data.txt"), "δεύτερο");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Data saved to " + path}));

    // Without write permission the missing folder "x" can't be created. Execute permission stays
    // so that "deep" can still be entered further down.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root is not held back by permission bits, so the save would succeed there.
    if (::geteuid() != 0) {
        EXPECT_THROW(Vorn::Utils::SaveToFile((folder.path() / "x" / "y.txt").string(), "z"), std::runtime_error);
    }
    // "deep/er" already exists as a folder and can't be opened as a file.
    EXPECT_THROW(Vorn::Utils::SaveToFile((folder.path() / "deep").string() + "/er", "folder in the way"), std::runtime_error);
}

// Carries one value, so that the copy test can see whether component data comes along.
class ProbeComponent : public Engine::Component {
public:
    int value = 0;
    void Fields(Engine::FieldVisitor& v) override { v("value", value); }
};

TEST(UtilsSceneTest, PlatformTestsActivationAndCopy) {
    // The platform is set here, so the answers do not depend on the machine that runs the test.
    Testing::TestWorld world({.platform = Engine::RuntimePlatform::Android});
    world.world().types().RegisterComponent<ProbeComponent>("Test.Probe");
    EXPECT_TRUE(Vorn::Utils::IsPlatform(Vorn::Platform::Android));
    EXPECT_FALSE(Vorn::Utils::IsPlatform(Vorn::Platform::Linux));
    EXPECT_TRUE(Vorn::Utils::IsPlatformMobile());
    EXPECT_FALSE(Vorn::Utils::IsPlatformEditor());
    EXPECT_EQ(Vorn::Utils::ActiveSceneName(), "Main");

    auto* parent = Engine::GameObject::Create("List");
    auto* templ = Engine::GameObject::Create("Card", parent)->AddComponent<ProbeComponent>();
    templ->value = 4;
    // With a null parent the copy lands beside its template, under "List"; false leaves it
    // inactive.
    auto* copy = Vorn::Utils::Copy(templ, nullptr, false);
    EXPECT_EQ(copy->gameObject()->name(), "Card");
    EXPECT_EQ(copy->gameObject()->parent(), parent);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(copy->value, 4);
    EXPECT_TRUE(Vorn::Utils::ActivateIf(copy, true));
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    // Deactivate hands back the object it was given, which allows chaining.
    EXPECT_EQ(Vorn::Utils::Deactivate(copy->gameObject()), copy->gameObject());
    EXPECT_FALSE(copy->gameObject()->activeSelf());
}

TEST(ClipboardTest, CopyLogsAndFillsTheSystemClipboard) {
    Testing::TestWorld world;
    Vorn::Clipboard::Copy("promo-42");
    EXPECT_EQ(world.app().GetClipboardText(), "promo-42");
    EXPECT_TRUE(world.log().Contains("Clipboard - Copied: promo-42"));
}

TEST(AppInfoTest, VersionsAndStoreLinks) {
    Vorn::AppInfo info;
    info.version = "1.4.27";
    info.defaultMobileRedirectUrl = "https://kelvo.example/get";
    // The number after the last dot is read: "1.4.27" gives 27, and "beta" in that place throws
    // below.
    EXPECT_EQ(info.CurrentMinorVersion(), 27);
    // The redirect address serves both stores until their own identifiers are filled in.
    EXPECT_EQ(info.androidUrl(), "https://kelvo.example/get");
    EXPECT_EQ(info.appleUrl(), "https://kelvo.example/get");
    info.androidPackageName = "com.kelvo.game";
    info.appleAppId = "123";
    EXPECT_EQ(info.androidUrl(), "market://details?id=com.kelvo.game");
    EXPECT_EQ(info.appleUrl(), "https://apps.apple.com/app/id123");
    info.version = "1.4.beta";
    EXPECT_THROW(info.CurrentMinorVersion(), Engine::FormatError);

    Testing::TestWorld world;
    info.androidPackageName.clear();
    info.OpenGameUrl();
    // Comparing the whole list also shows that one address was opened and no more.
    EXPECT_EQ(world.app().openedUrls, (std::vector<std::string>{"https://kelvo.example/get"}));
}

}  // namespace
