// What every preferences store does alike, run over each of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "platform/sim/memory_prefs.h"
#include "tests/support/temp_folder.h"

namespace {

using Engine::Prefs;

// The typed tests need the same shape from each store: a default constructor that gives an empty
// store, a kName for the test's name, and Get for the shared interface.
class MemoryStore {
public:
    static constexpr const char* kName = "Memory";
    Prefs& Get() { return _prefs; }

private:
    Engine::MemoryPrefs _prefs;
};

class SqliteStore {
public:
    static constexpr const char* kName = "Sqlite";
    Prefs& Get() { return _prefs; }

private:
    // Must come before _prefs: the folder then exists when the database is opened in it, and is
    // removed only after the database is closed.
    Testing::TempFolder _folder;
    Engine::SqlitePrefs _prefs{_folder.path() / "prefs.sqlite"};
};

struct StoreName {
    // GoogleTest calls this with the index of the type, which isn't needed. The suites become
    // PrefsTest/Memory and PrefsTest/Sqlite.
    template <typename Store>
    static std::string GetName(int) {
        return Store::kName;
    }
};

template <typename Store>
class PrefsTest : public testing::Test {
protected:
    // Made anew for every test, so no test sees the keys of another. It is declared before prefs,
    // which refers into it.
    Store store;
    Prefs& prefs = store.Get();
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsTest, Stores, StoreName);

// The fixture is a template base, so its members are reached through this-> in every typed test.
TYPED_TEST(PrefsTest, AbsentKeyGivesTheFallbacks) {
    EXPECT_FALSE(this->prefs.HasKey("volume"));
    EXPECT_EQ(this->prefs.GetString("volume"), "");
    EXPECT_EQ(this->prefs.GetString("volume", "loud"), "loud");
    EXPECT_EQ(this->prefs.GetInt("volume"), 0);
    EXPECT_EQ(this->prefs.GetInt("volume", 7), 7);
}

TYPED_TEST(PrefsTest, StringsReadBackAsWrittenAndNeverAsIntegers) {
    // The length 10 keeps the zero byte and what follows; a plain literal would end at "nul". "42"
    // and "-7" look like numbers but were stored as strings, so GetInt must still give its
    // fallback.
    const std::vector<std::string> values = {"", "Ada", std::string("nul\0inside", 10), "ünïcødé ✓", std::string(200, 'x'), "42", "-7"};
    for (std::size_t i = 0; i < values.size(); ++i) this->prefs.SetString("s" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "s" + std::to_string(i);
        EXPECT_TRUE(this->prefs.HasKey(key)) << key;
        EXPECT_EQ(this->prefs.GetString(key, "fallback"), values[i]) << key;
        EXPECT_EQ(this->prefs.GetInt(key, -99), -99) << key;
    }
}

TYPED_TEST(PrefsTest, IntegersReadBackAsWrittenAndAsDecimalText) {
    // The limits of the 32-bit range show that nothing is narrowed or loses its sign on the way,
    // also as text.
    const std::vector<std::int32_t> values = {0, 1, -1, 1'000'000, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (std::size_t i = 0; i < values.size(); ++i) this->prefs.SetInt("n" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "n" + std::to_string(i);
        EXPECT_TRUE(this->prefs.HasKey(key)) << key;
        EXPECT_EQ(this->prefs.GetInt(key, 5), values[i]) << key;
        EXPECT_EQ(this->prefs.GetString(key, "fallback"), std::to_string(values[i])) << key;
    }
}

TYPED_TEST(PrefsTest, SetReplacesValueAndKind) {
    this->prefs.SetInt("level", 5);
    this->prefs.SetString("level", "five");
    // The earlier 5 must be gone along with its kind: the key now holds a string, so the fallback
    // comes back.
    EXPECT_EQ(this->prefs.GetInt("level", -1), -1);
    EXPECT_EQ(this->prefs.GetString("level"), "five");
    this->prefs.SetInt("level", 6);
    EXPECT_EQ(this->prefs.GetInt("level", -1), 6);
    EXPECT_EQ(this->prefs.GetString("level"), "6");
}

TYPED_TEST(PrefsTest, KeysMatchExactly) {
    const std::vector<std::string> keys = {"key", "Key", "key ", " key", ""};
    // All keys are written before any is read. If a store took "Key" for "key", the 1 would
    // replace the 0 and the first reading would fail. The empty string is a key like the others.
    for (std::size_t i = 0; i < keys.size(); ++i) this->prefs.SetInt(keys[i], static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(this->prefs.GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << '"' << keys[i] << '"';
}

TYPED_TEST(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
    this->prefs.SetInt("a", 1);
    this->prefs.SetString("b", "two");
    this->prefs.DeleteKey("a");
    // Deleting an absent key must neither throw nor touch the others.
    this->prefs.DeleteKey("never set");
    EXPECT_FALSE(this->prefs.HasKey("a"));
    EXPECT_EQ(this->prefs.GetInt("a", -1), -1);
    EXPECT_EQ(this->prefs.GetString("b"), "two");
}

TYPED_TEST(PrefsTest, DeleteAllRemovesEveryKeyAndTheStoreStaysUsable) {
    for (const char* key : {"a", "b", "c"}) this->prefs.SetString(key, key);
    this->prefs.SetInt("d", 4);
    this->prefs.DeleteAll();
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(this->prefs.HasKey(key)) << key;
    // Writes again after the clearing, reusing a key that was deleted.
    this->prefs.SetInt("a", 9);
    EXPECT_EQ(this->prefs.GetInt("a"), 9);
}

}  // namespace
