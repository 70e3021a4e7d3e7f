/*
 * Drives the notification stack and its progress bar through simulated time. Cards come in at the
 * bottom and push older ones up; those over the limit wait until a shown one has left. Showing,
 * hiding and clearing are worked off over several frames, so the tests make their requests and
 * then step past the animation time before they read positions or lists. Countdown, dots and
 * auto-hide run on the same clock. The tests at the end check the bar without a manager.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/button.h"
#include "framework/ui/notification.h"
#include "framework/ui/notification_manager.h"
#include "framework/ui/progress.h"
#include "tests/framework/ui/screen_fixture.h"

namespace Testing {
namespace {

using Vorn::UI::ButtonData;
using Vorn::UI::Notification;
using Vorn::UI::NotificationManager;

// The expected positions are built from these sizes: stack offsets are multiples of the card
// height, and a card sliding out is compared with -(200 + 30) = -230.
constexpr float kCardHeight = 50;
constexpr float kManagerX = 30;
constexpr float kCardWidth = 200;

// Writes down how far start-up had got when the manager was set up.
class RecordingManager : public NotificationManager {
public:
    std::vector<std::string> hooksAtSetup;
    void Setup() override {
        // Copied before the base class runs, so the list holds just the hooks that came before
        // this set-up.
        hooksAtSetup = screenHooks;
        NotificationManager::Setup();
    }
};

class NotificationTest : public ScreenTest {
protected:
    NotificationTest() {
        // The instance is static and outlives a test. Clearing it here and in the destructor keeps
        // a pointer to a manager of an earlier world from reaching the next test.
        NotificationManager::instance = nullptr;
        auto* area = Box(canvas, "Notifications", {kManagerX, 0}, {300, 400});
        // Starts inactive so that the init test can see the area being switched on.
        area->SetActive(false);
        manager = area->AddComponent<RecordingManager>();
        manager->window = area->GetComponent<Engine::RectTransform>();
        manager->notificationTemplate = MakeTemplate(area);
        ui->Notifications = manager;
    }
    ~NotificationTest() override { NotificationManager::instance = nullptr; }

    static Notification* MakeTemplate(Engine::GameObject* parent) {
        auto* o = Box(parent, "Card", {}, {kCardWidth, kCardHeight});
        auto* card = o->AddComponent<Notification>();
        card->Window = o->GetComponent<Engine::RectTransform>();
        card->TitleText = Label(o, "Title");
        card->DescriptionText = Label(o, "Description");
        auto* bar = Box(o, "Progress", {}, {100, 10});
        card->Progress = bar->AddComponent<Vorn::UI::Progress>();
        // Empty at first, in a bar 100 wide, so the width of the fill can be read as a percentage.
        card->Progress->_valueImage = Box(bar, "Fill", {}, {0, 10})->GetComponent<Engine::Image>();
        card->Progress->ValueText = Label(bar, "Value");
        card->MainButton = Box(o, "Main")->AddComponent<Vorn::UI::Button>();
        auto* row = Box(o, "Row");
        // Both buttons sit under one row object, which is what gets hidden when a click removes
        // the buttons.
        for (const char* name : {"First", "Second"}) {
            auto* button = Box(row, name)->AddComponent<Vorn::UI::Button>();
            button->buttonText.mainText = Label(button->gameObject(), "Caption");
            card->ActionButtons.push_back(button);
        }
        return card;
    }

    // A plain card: progress -1 hides the bar, and an auto-hide time of 0 leaves the card up until
    // something hides it.
    Notification* Create(const std::string& name, const std::string& title = "", float autoHide = 0) {
        return manager->NotificationCreate(name, title, "", -1, {}, 0, "", true, nullptr, std::nullopt, std::nullopt,
                                           autoHide);
    }
    // Names of the cards in the stack, oldest first. A waiting card is not among them, and a card
    // on its way out has already left the list.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto* card : manager->notifications) names.push_back(card->gameObject()->name());
        return names;
    }
    // Looks for the object itself, so it still finds a card that is sliding out and no longer in
    // the stack.
    bool Exists(const char* name) const { return manager->gameObject()->Find(name) != nullptr; }
    // Counts direct children by name, which reveals a second card of the same name where a lookup
    // would stop at the first.
    int Count(const std::string& name) const {
        int count = 0;
        for (std::size_t i = 0; i < manager->gameObject()->childCount(); ++i)
            count += manager->gameObject()->child(i)->name() == name;
        return count;
    }
    static float Fill(const Notification* card) {
        return card->Progress->_valueImage->GetComponent<Engine::RectTransform>()->sizeDelta.x;
    }
    // Past every pending step of the stack.
    void Settle(int steps = 1) { world.StepSeconds(manager->animTime * steps + 0.1); }

    RecordingManager* manager = nullptr;
};

TEST_F(NotificationTest, UiInitSetsUpTheManagerAfterTheScreens) {
    Placed("Menu");
    EXPECT_EQ(NotificationManager::instance, nullptr);
    ui->Init();
    EXPECT_EQ(NotificationManager::instance, manager);
    const auto& hooks = manager->hooksAtSetup;
    // Finding the screen's hook in the copy proves the order: the screens were set up before the
    // manager.
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "Menu.Setup"), hooks.end());
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_FALSE(manager->notificationTemplate->gameObject()->activeSelf());
}

TEST_F(NotificationTest, CreateFillsTheCardAndRaisesItFromBelow) {
    Ready();
    auto* card = manager->NotificationCreate("a", "Hello", "", 0.5f);
    EXPECT_NE(card, manager->notificationTemplate);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->gameObject()->name(), "a");
    EXPECT_EQ(card->TitleText->text, "Hello");
    EXPECT_TRUE(card->TitleText->gameObject()->activeSelf());
    EXPECT_FALSE(card->DescriptionText->gameObject()->activeSelf());
    EXPECT_FALSE(card->Window->gameObject()->Find("Row")->activeSelf());
    // A new card starts one card height below its place and rises to 0.
    EXPECT_EQ(card->Position().y, -kCardHeight);
    // Less than the animation time, so position and fill are both caught between start and end.
    world.StepSeconds(0.3);
    EXPECT_GT(card->Position().y, -kCardHeight);
    EXPECT_LT(card->Position().y, 0);
    EXPECT_GT(Fill(card), 0);
    EXPECT_LT(Fill(card), 50);
    Settle();
    EXPECT_EQ(card->Position().y, 0);
    // Half of a bar 100 wide.
    EXPECT_FLOAT_EQ(Fill(card), 50);

    auto* newer = Create("b");
    Settle();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(newer->Position().y, 0);
    EXPECT_EQ(card->Position().y, kCardHeight);
}

TEST_F(NotificationTest, NegativeProgressHidesTheBar) {
    Ready();
    auto* card = Create("a");
    EXPECT_FALSE(card->Progress->gameObject()->activeSelf());
}

// A second create with the same name refills the card in place, whether it is shown or queued.
TEST_F(NotificationTest, CreateWithAKnownNameUpdatesInPlace) {
    for (bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst);
        // With room for one card, "x" keeps "a" waiting; the first pass lets "a" in before the
        // update, the second updates it while queued.
        manager->maxNotifications = 1;
        Ready();
        Create("x");
        auto* card = Create("a", "One");
        if (shownFirst) {
            manager->NotificationHide("x");
            // One step for "x" to leave and one for "a" to come in.
            Settle(2);
            ASSERT_EQ(Shown(), std::vector<std::string>{"a"});
        }
        auto* again = manager->NotificationCreate("a", "Two", "More");
        // The same pointer means that the card was refilled, not replaced.
        EXPECT_EQ(again, card);
        EXPECT_EQ(card->TitleText->text, "Two");
        EXPECT_EQ(card->DescriptionText->text, "More");
        EXPECT_TRUE(card->gameObject()->activeSelf());
        Settle(3);
        EXPECT_EQ(Shown(), std::vector<std::string>{"a"});
        EXPECT_EQ(Count("a"), 1);
        // Empties the stack so that the second pass can create "x" and "a" afresh.
        manager->Clear();
        Settle(2);
    }
}

TEST_F(NotificationTest, TheOldestMakesRoomForASixthCard) {
    Ready();
    for (const char* name : {"n0", "n1", "n2", "n3", "n4"}) Create(name);
    Settle(5);
    ASSERT_EQ(Shown().size(), 5u);
    auto* sixth = Create("n5");
    world.Step();
    // "n0" leaves the list at once, but the sixth card stays inactive until the slide-out is over.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"n1", "n2", "n3", "n4"}));
    EXPECT_FALSE(sixth->gameObject()->activeSelf());
    Settle();
    EXPECT_FALSE(Exists("n0"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5"}));
    Settle();
    EXPECT_EQ(sixth->Position().y, 0);
    // "n1" is now the oldest, with four cards beneath it: 4 * 50 = 200.
    EXPECT_EQ(manager->notifications[0]->Position().y, 4 * kCardHeight);
}

// The auto-hide time counts from the latest create of the card.
TEST_F(NotificationTest, AutoHideCountsFromTheLatestShow) {
    Ready();
    Create("a", "", 3);
    // The second create, at 2 seconds, moves the end from 3 to 5. The card is therefore still
    // there at 4.5 and gone from the list at 5.1.
    world.StepSeconds(2);
    Create("a", "", 3);
    world.StepSeconds(2.5);
    EXPECT_EQ(Shown(), std::vector<std::string>{"a"});
    world.StepSeconds(0.6);
    EXPECT_TRUE(Shown().empty());
    // The object outlasts its place in the list by the slide-out.
    Settle();
    EXPECT_FALSE(Exists("a"));
}

TEST_F(NotificationTest, AHiddenCardSlidesOutWhileTheOlderOnesDrop) {
    Ready();
    auto* a = Create("a");
    auto* b = Create("b");
    auto* c = Create("c");
    // Now "a" is at 100, "b" at 50 and "c" at 0. Taking "b" out drops "a" to 50 and leaves "c"
    // where it is.
    Settle(3);
    EXPECT_TRUE(manager->NotificationHide("b"));
    // The result tells whether a card of that name was there to hide.
    EXPECT_FALSE(manager->NotificationHide("unknown"));
    world.StepSeconds(0.3);
    EXPECT_LT(b->Position().x, 0);
    EXPECT_GT(b->Position().x, -(kCardWidth + kManagerX));
    EXPECT_EQ(c->Position().y, 0);
    Settle();
    EXPECT_FALSE(Exists("b"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FLOAT_EQ(a->Position().y, kCardHeight);
    EXPECT_EQ(c->Position().y, 0);
}

TEST_F(NotificationTest, ClearHidesOneCardPerStepAndThenShowsTheQueued) {
    // A limit of two keeps "c" waiting. Clear affects the shown cards, so the list goes from "b"
    // to empty and then to "c".
    manager->maxNotifications = 2;
    Ready();
    Create("a");
    Create("b");
    Settle(2);
    Create("c");
    manager->Clear();
    world.Step();
    EXPECT_EQ(Shown(), std::vector<std::string>{"b"});
    Settle();
    EXPECT_TRUE(Shown().empty());
    Settle();
    EXPECT_EQ(Shown(), std::vector<std::string>{"c"});
}

struct CountdownCase {
    float seconds;
    const char* first;
    const char* second;
};

// The base is already a gtest fixture, so only the parameter interface is added.
class NotificationCountdownTest : public NotificationTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(NotificationCountdownTest, ShowsMinutesAndSecondsEverySecond) {
    Ready();
    auto* card = manager->NotificationCreate("a", "", "", 1, {}, GetParam().seconds);
    auto* text = card->Progress->ValueText;
    EXPECT_EQ(text->text, GetParam().first);
    // Just past one second, so exactly one tick has run.
    world.StepSeconds(1.05);
    EXPECT_EQ(text->text, GetParam().second);
    EXPECT_LT(Fill(card), 100);
}

// Whole hours drop out: 3605 seconds is an hour and five seconds and shows as 00:05. Fractions are
// cut, so 2.5 shows as 00:02 and, a second later, 1.5 as 00:01.
INSTANTIATE_TEST_SUITE_P(Spans, NotificationCountdownTest,
                         ::testing::Values(CountdownCase{65, "01:05", "01:04"}, CountdownCase{3605, "00:05", "00:04"},
                                           CountdownCase{2.5f, "00:02", "00:01"}));

TEST_F(NotificationTest, CountdownStopsAfterTheLastSecond) {
    Ready();
    auto* card = manager->NotificationCreate("a", "", "", 1, {}, 3);
    world.StepSeconds(2.05);
    EXPECT_EQ(card->Progress->ValueText->text, "00:01");
    // Well past the end of the three seconds: the text stays at 00:01 instead of reaching 00:00,
    // and the fill stays at the matching third, about 33.3 of 100.
    world.StepSeconds(3);
    EXPECT_EQ(card->Progress->ValueText->text, "00:01");
    EXPECT_NEAR(Fill(card), 100.0f / 3, 0.01);
}

TEST_F(NotificationTest, DotsCycleInAValueTextWithoutCountdown) {
    Ready();
    auto* card = manager->NotificationCreate("a", "", "", 1, {}, 0, "Loading...");
    auto* text = card->Progress->ValueText;
    std::vector<std::string> seen;
    // Samples fall between two ticks. The first one, at 1.5 seconds, comes after a single tick,
    // which has taken the three dots back to one; the text is never left without a dot.
    world.StepSeconds(0.5);
    for (int i = 0; i < 4; ++i) {
        world.StepSeconds(1);
        seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading."}));
}

struct ButtonCase {
    bool hideButton;
    bool closeWindow;
    bool rowShown;
    bool cardShown;
};

class NotificationButtonTest : public NotificationTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(NotificationButtonTest, ClickRunsTheActionThenHidesRowOrCard) {
    const auto& c = GetParam();
    Ready();
    int runs = 0;
    // The close flag comes before the hide flag here, the reverse of their order in ButtonCase.
    ButtonData data{"Go", [&] { ++runs; }, c.closeWindow, c.hideButton};
    auto* card = manager->NotificationCreate("a", "", "", -1, {}, 0, "", true, nullptr, data);
    Settle();
    auto* first = card->ActionButtons[0];
    EXPECT_EQ(first->buttonText.mainText->text, "Go");
    EXPECT_FALSE(card->ActionButtons[1]->gameObject()->activeSelf());
    first->onClick();
    EXPECT_EQ(runs, 1);
    // The row is read right after the click, the list only after a frame.
    EXPECT_EQ(first->gameObject()->parent()->activeSelf(), c.rowShown);
    world.Step();
    EXPECT_EQ(!Shown().empty(), c.cardShown);
}

// When both flags are set, closing wins: the card goes and its row is left active.
INSTANTIATE_TEST_SUITE_P(Flags, NotificationButtonTest,
                         ::testing::Values(ButtonCase{false, false, true, true}, ButtonCase{true, false, false, true},
                                           ButtonCase{false, true, true, false}, ButtonCase{true, true, true, false}));

TEST_F(NotificationTest, HidingTheButtonRowLaysTheStackOutOnceTheHeightSettles) {
    Ready();
    auto* older = Create("a");
    // The button has no action, so the click has nothing to do but hide the row.
    auto* card = manager->NotificationCreate("b", "", "", -1, {}, 0, "", true, nullptr,
                                             ButtonData{"Ok", nullptr, false, true});
    Settle(2);
    ASSERT_EQ(older->Position().y, kCardHeight);
    card->ActionButtons[0]->onClick();
    world.Step();
    // The height changes a frame after the click, as a late layout would do it. The older card has
    // to end at 30, the new height of the card beneath, and not at the 50 it had before.
    card->Window->sizeDelta.y = 30;
    world.Step(2);
    EXPECT_EQ(older->Position().y, 30);
    EXPECT_EQ(card->Position().y, 0);
}

TEST_F(NotificationTest, MainButtonTakesTheCallbackAndKeepsItWhenNoneIsGiven) {
    Ready();
    int clicks = 0;
    auto* card = manager->NotificationCreate("a", "", "", -1, {}, 0, "", true, [&] { ++clicks; });
    // Updates the same card without a callback; the earlier one must survive, so the click still
    // counts.
    manager->NotificationCreate("a");
    card->MainButton->onClick();
    EXPECT_EQ(clicks, 1);
}

class ProgressTest : public ControlTest {
protected:
    ProgressTest() {
        auto* o = Box(canvas, "Bar", {}, {100, 10});
        bar = o->AddComponent<Vorn::UI::Progress>();
        bar->_valueImage = Box(o, "Fill", {}, {0, 10})->GetComponent<Engine::Image>();
    }
    float Fill() const { return bar->_valueImage->GetComponent<Engine::RectTransform>()->sizeDelta.x; }
    Vorn::UI::Progress* bar = nullptr;
};

// An inactive bar takes the value and calls back at once; an active one moves there over the duration.
TEST_F(ProgressTest, SetValueWithAnimationIsImmediateOnlyWhenInactive) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        // Takes the bar back to 0 from the 0.3 that the inactive pass leaves behind.
        bar->SetValue(0);
        bar->gameObject()->SetActive(active);
        bool done = false;
        bar->SetValueWithAnimation(0.3f, 1, 0, [&] { done = true; });
        EXPECT_FLOAT_EQ(bar->Value(), active ? 0 : 0.3f);
        EXPECT_FLOAT_EQ(Fill(), active ? 0 : 30);
        EXPECT_EQ(done, !active);
        // A little over the duration of one second; the inactive bar was finished before this
        // step.
        world.StepSeconds(1.1);
        EXPECT_FLOAT_EQ(Fill(), 30);
        EXPECT_TRUE(done);
    }
}

TEST_F(ProgressTest, SetValueIfNoActiveStopsOnceAnAnimationStarted) {
    bar->SetValueIfNoActive(0.4f);
    // The value is stored at once, while the fill has not moved yet.
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
    EXPECT_FLOAT_EQ(Fill(), 0);
    bar->SetValueWithAnimation(0.2f, 0.5f);
    // The half-second animation is over by now, and the later 0.9 is still ignored: having started
    // one is enough to block this call.
    world.StepSeconds(1);
    bar->SetValueIfNoActive(0.9f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.2f);
}

}  // namespace
}  // namespace Testing
