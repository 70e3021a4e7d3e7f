/*
 * Launches an application with an address, or hands a running one a deep link, and checks what
 * comes out: typed parameters, a referrer and log lines. The fixture subscribes to both static
 * events and collects what they deliver, while the latest results stay in static fields that don't
 * belong to one manager object. Since those fields are shared by the whole process, the fixture
 * clears them before and after a test, and the tests that loop over queries clear them again
 * before each launch.
 */
#include "framework/net/external_parameters_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/culture.h"
#include "tests/support/test_world.h"

namespace {

using Manager = Vorn::ExternalParameters::Manager;
using Engine::Value;
using Engine::ValueMap;

ValueMap Map(std::vector<std::pair<std::string, Value>> entries) {
    ValueMap map;
    for (auto& [key, value] : entries) map.Set(key, value);
    return map;
}

class ExternalParametersTest : public ::testing::Test {
protected:
    ExternalParametersTest() {
        // Fixed so that results don't depend on the culture of the machine; the destructor puts
        // the saved one back.
        Engine::Culture::SetCurrent("en-US");
        Reset();
        _parameters = Manager::OnGetParameters.Subscribe([this](const ValueMap& p) { published.push_back(p); });
        _referrers = Manager::OnGetReferrer.Subscribe([this](const std::string& r) { referrers.push_back(r); });
    }
    ~ExternalParametersTest() override {
        Reset();
        Engine::Culture::SetCurrent(_culture);
    }
    static void Reset() {
        Manager::Parameters.reset();
        Manager::Referrer.reset();
    }
    // Opens the application with `url` and runs its first frame; a manager of an earlier
    // launch goes away first.
    void Launch(const std::string& url) {
        if (_object) {
            Engine::GameObject::Destroy(_object);
            world.Step();
        }
        // Set before the component is added, so the manager finds the address whether it reads it
        // on waking or in its first frame.
        world.app().SetAbsoluteURL(url);
        _object = Engine::GameObject::Create("ExternalParameters");
        _object->AddComponent<Manager>();
        world.Step();
    }

    // This initialiser runs before the constructor's body switches to en-US, so it holds the
    // culture to put back.
    std::string _culture = Engine::Culture::Current().Name();
    Testing::TestWorld world;
    std::vector<ValueMap> published;
    std::vector<std::string> referrers;

private:
    Engine::GameObject* _object = nullptr;
    // Declared after the vectors that the callbacks fill, so the subscriptions are destroyed
    // before the vectors.
    Engine::Subscription _parameters;
    Engine::Subscription _referrers;
};

// The form of the text decides the type: 123 becomes an int, 1.23 a double, and abc stays text
// without the fragment behind it. None of the keys names a referrer, so that event stays silent.
TEST_F(ExternalParametersTest, LaunchQueryBecomesTypedParametersAndALogLine) {
    Launch("https://example.com/tools?number=123&double=1.23&text=abc#top");
    ValueMap expected = Map({{"number", Value(123)}, {"double", Value(1.23)}, {"text", Value("abc")}});
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], expected);
    ASSERT_TRUE(Manager::Parameters);
    EXPECT_TRUE((*Manager::Parameters)["number"].IsInt());
    EXPECT_TRUE((*Manager::Parameters)["double"].IsDouble());
    EXPECT_TRUE(world.log().Contains(R"(ExternalParameters - Get parameters: {"number":123,"double":1.23,"text":"abc"})"));
    EXPECT_TRUE(referrers.empty());
    EXPECT_FALSE(Manager::Referrer);
}

struct QueryCase {
    std::string url;
    std::optional<ValueMap> parameters;  // none: nothing published
};

// A repeated key joins its values with a comma, and a=1&a=2 stays the text "1,2", although the
// comma in 1,234.5 is taken as a group separator. 3000000000 doesn't fit a 32-bit int and comes
// out as a double. An entry without "=" or without a key is dropped, but an empty value is kept.
TEST_F(ExternalParametersTest, ParsesQueries) {
    // Broken escapes such as %zz stay as written, while %FF is a proper escape but not valid UTF-8
    // and turns into U+FFFD. A question mark behind the # belongs to the fragment, so it starts no
    // query.
    const std::vector<QueryCase> cases{
        {"https://a.io/?a=1&a=2", Map({{"a", Value("1,2")}})},
        {"https://a.io/?x=a+b%21&y=%E2%82%AC", Map({{"x", Value("a b!")}, {"y", Value("\u20ac")}})},
        {"https://a.io/?a=1&amp;b=2", Map({{"a", Value(1)}, {"b", Value(2)}})},
        {"https://a.io/?flag&=7&b=&c=-4", Map({{"b", Value("")}, {"c", Value(-4)}})},
        {"https://a.io/?big=1,234.5&huge=3000000000", Map({{"big", Value(1234.5)}, {"huge", Value(3000000000.0)}})},
        {"https://a.io/?t=%zz%4&n=NaN", Map({{"t", Value("%zz%4")}, {"n", Value("NaN")}})},
        {"https://a.io/?bad=%FF", Map({{"bad", Value("\ufffd")}})},
        {"https://a.io/page", std::nullopt},
        {"https://a.io/page#x?a=1", std::nullopt},
        {"https://a.io/?", std::nullopt},
        {"https://a.io/?novalue", std::nullopt},
    };
    for (auto& c : cases) {
        // The static map could still hold the previous case's result, and a case that expects none
        // would then fail.
        Reset();
        published.clear();
        Launch(c.url);
        if (c.parameters) {
            ASSERT_EQ(published.size(), 1u) << c.url;
            EXPECT_EQ(published[0], *c.parameters) << c.url;
            EXPECT_EQ(Manager::Parameters, c.parameters) << c.url;
        } else {
            EXPECT_TRUE(published.empty()) << c.url;
            EXPECT_FALSE(Manager::Parameters) << c.url;
        }
    }
}

struct ReferrerCase {
    std::string query;
    std::optional<std::string> referrer;
};

// The order of preference is ref, referrer, referral, whatever their order in the query:
// referral=c&referrer=b gives b. The value is passed on as text, so 42 arrives as "42", and a
// leading space survives. An empty value counts as no referrer.
TEST_F(ExternalParametersTest, ReferrerIsTheFirstOfItsKeys) {
    const std::vector<ReferrerCase> cases{
        {"ref=a&referrer=b", "a"},
        {"referral=c&referrer=b", "b"},
        {"referral=c", "c"},
        {"ref=%20x", " x"},
        {"ref=42", "42"},
        {"ref=", std::nullopt},
        {"other=1", std::nullopt},
    };
    for (auto& c : cases) {
        Reset();
        referrers.clear();
        world.log().Clear();
        Launch("myapp://open?" + c.query);
        EXPECT_EQ(Manager::Referrer, c.referrer) << c.query;
        if (c.referrer) {
            EXPECT_EQ(referrers, std::vector<std::string>{*c.referrer}) << c.query;
            EXPECT_TRUE(world.log().Contains("ExternalParameters - Get referrer: '" + *c.referrer + "'")) << c.query;
        } else {
            EXPECT_TRUE(referrers.empty()) << c.query;
            // A query without a usable referrer still yields parameters; ref= leaves a map with an
            // empty text in it.
            EXPECT_TRUE(Manager::Parameters) << c.query;
        }
    }
}

// A link with a query replaces the whole map instead of merging: after level=2 the launch's ref is
// gone from it. The referrer is kept until a link brings a new one. A link without a query changes
// nothing, which is why two publications are expected after three addresses.
TEST_F(ExternalParametersTest, DeepLinkAfterStartReplacesTheParameters) {
    Launch("myapp://open?ref=launch&level=1");
    world.app().ActivateDeepLink("myapp://open?level=2");
    world.app().ActivateDeepLink("myapp://open");
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(*Manager::Parameters, Map({{"level", Value(2)}}));
    EXPECT_EQ(Manager::Referrer, "launch");
    world.app().ActivateDeepLink("myapp://open?referral=link");
    EXPECT_EQ(Manager::Referrer, "link");
    EXPECT_EQ(referrers, (std::vector<std::string>{"launch", "link"}));
}

// The second launch destroys the first manager. Had that one kept listening, the link would be
// handled twice and both lists would hold two entries.
TEST_F(ExternalParametersTest, ManagerThatWentAwayNoLongerListens) {
    Launch("");
    Launch("");
    world.app().ActivateDeepLink("myapp://open?ref=x");
    EXPECT_EQ(published.size(), 1u);
    EXPECT_EQ(referrers, std::vector<std::string>{"x"});
}

TEST_F(ExternalParametersTest, MalformedAddressesAreLoggedAndPublishNothing) {
    const std::vector<std::string> urls{"not a url?a=1", "?a=1", "://x?a=1", "1http://x?a=1", "http:", "http://x/\n?a=1"};
    for (auto& url : urls) {
        world.log().Clear();
        Launch(url);
        EXPECT_TRUE(published.empty()) << url;
        auto lines = world.log().Matching("ExternalParameters - Not an absolute URL: '");
        ASSERT_EQ(lines.size(), 1u) << url;
        // The last address contains a line break, which must not reach the log and split the
        // entry.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << url;
    }
    world.log().Clear();
    // An empty address means there was nothing to open, so it isn't reported as malformed.
    Launch("");
    EXPECT_TRUE(world.log().Matching("ExternalParameters").empty());
}

}  // namespace
