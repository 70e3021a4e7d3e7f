/*
 * Checks the in-game console that turns platform log messages into text lines. Messages logged on
 * any thread are held until the next frame, when each becomes a line that is escaped, coloured by
 * level and matched against the filter. The fixture wires up the whole panel by hand and starts
 * each test with no lines. A last test, outside the fixture, covers the production environment,
 * where the viewer removes itself.
 */
#include "framework/ui/log_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/ui/button.h"
#include "tests/framework/ui/control_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using Vorn::UI::LogViewer;

// The console: a show button, and a panel with a filter field, hide and clear buttons and a
// scroll view whose content holds the line template.
class LogViewerTest : public Testing::ControlTest {
protected:
    LogViewerTest() {
        auto* object = Engine::GameObject::Create("Log Viewer", canvas);
        object->AddComponent<Engine::RectTransform>();
        viewer = object->AddComponent<LogViewer>();
        viewer->_showButton = Box(object, "Show")->AddComponent<Vorn::UI::Button>();
        window = Box(object, "Window", {}, {400, 200});
        viewer->_debugWindow = window;
        auto* filter = Box(window, "Filter");
        viewer->_filterInput = filter->AddComponent<Engine::InputField>();
        viewer->_filterInput->textComponent = Label(filter, "Text");
        viewer->_hideButton = Box(window, "Hide")->AddComponent<Vorn::UI::Button>();
        viewer->_clearButton = Box(window, "Clear")->AddComponent<Vorn::UI::Button>();
        auto* scroll = Box(window, "Scroll", {}, {400, 150});
        viewer->_scrollRect = scroll->AddComponent<Engine::ScrollRect>();
        auto* content = Engine::GameObject::Create("Content", scroll);
        auto* contentRect = content->AddComponent<Engine::RectTransform>();
        viewer->_scrollRect->content = contentRect;
        viewer->_lineTemplate = Label(content, "Line");
        // Eight lines of this height already exceed the 150 of the scroll view, so a long log has
        // something to scroll.
        viewer->_lineTemplate->GetComponent<Engine::RectTransform>()->sizeDelta = {400, 20};
        // Comes after the parts are assigned. The step and the clear then flush whatever was
        // logged during set-up, so the tests can count lines from zero.
        viewer->Init();
        world.Step();
        viewer->Clear();
    }
    // at() throws when the line is missing, which fails the test instead of reading past the end.
    std::string Text(std::size_t i) const { return viewer->lines().at(i)->text; }
    bool Shown(std::size_t i) const { return viewer->lines().at(i)->gameObject()->activeSelf(); }

    LogViewer* viewer = nullptr;
    Engine::GameObject* window = nullptr;
};

TEST_F(LogViewerTest, ShowsEachMessageEscapedAndColouredByLevelOnTheNextFrame) {
    // The angle brackets become entities so that they show as text, while the ampersand stays as
    // it is.
    Engine::PlatformLog::Info("<b>bold</b> & plain");
    Engine::PlatformLog::Warning("careful");
    Engine::PlatformLog::Error("broken");
    EXPECT_TRUE(viewer->lines().empty());
    world.Step();
    ASSERT_EQ(viewer->lines().size(), 3u);
    EXPECT_EQ(Text(0), "&lt;b&gt;bold&lt;/b&gt; & plain");
    EXPECT_EQ(Text(1), "<color=#FFCC00>careful</color>");
    EXPECT_EQ(Text(2), "<color=#FF5555>broken</color>");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(viewer->_lineTemplate->gameObject()->activeSelf());
}

TEST_F(LogViewerTest, AMessageFromAnotherThreadIsShownOnTheNextFrame) {
    std::thread worker([] { Engine::PlatformLog::Info("from the worker"); });
    // Joining first makes certain that the message was logged before the checks and the step.
    worker.join();
    EXPECT_TRUE(viewer->lines().empty());
    world.Step();
    ASSERT_EQ(viewer->lines().size(), 1u);
    EXPECT_EQ(Text(0), "from the worker");
}

TEST_F(LogViewerTest, TheFilterShowsOnlyLinesContainingItsTextCaseSensitively) {
    Engine::PlatformLog::Info("Ads ready");
    Engine::PlatformLog::Info("ads late");
    world.Step();
    // A new filter text applies to existing lines at once, without a step; lines that come later
    // are matched as they are added.
    viewer->_filterInput->SetText("Ads");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    Engine::PlatformLog::Info("more Ads");
    Engine::PlatformLog::Info("nothing");
    world.Step();
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    viewer->_filterInput->SetText("");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Shown(i)) << i;
}

TEST_F(LogViewerTest, KeepsTheNewestMaxLinesScrolledToTheBottomAndClearRemovesThemAll) {
    viewer->Show();
    for (int i = 0; i <= 500; ++i) Engine::PlatformLog::Info("line " + std::to_string(i));
    world.Step();
    ASSERT_EQ(viewer->lines().size(), 500u);
    EXPECT_EQ(Text(0), "line 1");
    EXPECT_EQ(Text(499), "line 500");
    // Position 0 is the bottom of the scroll view, 1 the top.
    EXPECT_NEAR(viewer->_scrollRect->verticalNormalizedPosition(), 0, 1e-4);
    // Taken before the clear, as the list is empty afterwards. The object is only marked for
    // destruction until the frame ends, so it can still be asked.
    auto* first = viewer->lines().front()->gameObject();
    viewer->_clearButton->onClick();
    EXPECT_TRUE(viewer->lines().empty());
    EXPECT_TRUE(first->destroyPending());
}

TEST_F(LogViewerTest, StartsHiddenAndTheButtonsShowAndHideThePanel) {
    // The panel and the show button take turns: in each of the three states checked here exactly
    // one of them is active.
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(viewer->_showButton->gameObject()->activeSelf());
    viewer->_showButton->onClick();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(viewer->_showButton->gameObject()->activeSelf());
    viewer->_hideButton->onClick();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(viewer->_showButton->gameObject()->activeSelf());
}

TEST(LogViewerProductionTest, InitRemovesTheViewerInProduction) {
    Testing::TempFolder folder;
    // Written before the world is created, because the world is given this folder as its
    // resources.
    folder.Write("Environments.json", R"({ "CurrentName": "Prod" })");
    Testing::TestWorld world({.resources = folder.str()});
    auto* object = Engine::GameObject::Create("Log Viewer");
    // No parts are assigned, so the production path has to get by without them.
    auto* viewer = object->AddComponent<LogViewer>();
    viewer->Init();
    Engine::PlatformLog::Info("unseen");
    // Lets the pending removal finish; the lookup by name would still find the object before that.
    world.Step();
    EXPECT_EQ(world.world().activeScene().Find("Log Viewer"), nullptr);
}

}  // namespace
