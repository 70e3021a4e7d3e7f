/*
 * Runs the choice screen through whole playthroughs of a small test story, with a simulated video
 * decoder and a clock stepped by hand. The fixture writes the layout and fakes the clips, Start
 * loads the story and the player record into the static Core and shows the menu, and the tests
 * then press buttons and step the world until choices or a result appear. Results are read from
 * the screen's objects, from Core::Player, from the stored preference and from the log, which
 * serves as a trace of saves and prepared clips. Start has to come first, because ui, menu and
 * screen are null until it has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends.h"
#include "framework/core/music.h"
#include "framework/ui/button.h"
#include "framework/ui/screen.h"
#include "framework/ui/shaker.h"
#include "framework/ui/ui_root.h"
#include "platform/prefs.h"
#include "platform/sim/sim_video.h"
#include "story/core.h"
#include "story/main_screen.h"
#include "story/ui.h"
#include "story/video_player_manager.h"
#include "tests/support/story_fixture.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Kelvo::Core;
using Vorn::Kelvo::Twist;
using Vorn::UI::Button;
using Preloads = std::vector<std::vector<std::pair<const Engine::VideoClip*, std::int64_t>>>;

// The world's step and the clips share this rate, so at normal speed one Step is one clip frame
// and a 60-frame clip takes about 60 steps.
constexpr double kFps = 30;

// The menu the choice screen returns to.
class MenuScreen : public Vorn::UI::Screen {};

// The simulated decoder, writing down every preload it is asked for.
class RecordingVideo : public Engine::VideoBackend {
public:
    // Takes over the wrapped decoder but only shares the list, because the world owns this backend
    // while the test reads the list from outside.
    RecordingVideo(std::unique_ptr<Engine::VideoBackend> inner, std::shared_ptr<Preloads> preloads)
        : _inner(std::move(inner)), _preloads(std::move(preloads)) {}
    // The callbacks go straight to the wrapped decoder, so its events reach the player without
    // passing through here. Apart from Preload, the overrides forward their arguments unchanged
    // and add nothing.
    void SetCallbacks(Callbacks callbacks) override { _inner->SetCallbacks(std::move(callbacks)); }
    void Open(const Engine::VideoClip& clip, std::int64_t startFrame) override { _inner->Open(clip, startFrame); }
    void Close() override { _inner->Close(); }
    void Seek(std::int64_t frame) override { _inner->Seek(frame); }
    void SetPlaying(bool playing) override { _inner->SetPlaying(playing); }
    void SetSpeed(double speed) override { _inner->SetSpeed(speed); }
    void Advance(double realSeconds) override { _inner->Advance(realSeconds); }
    std::int64_t frame() const override { return _inner->frame(); }
    const Engine::VideoPicture* picture() const override { return _inner->picture(); }
    void SetAudioVoice(int voice) override { _inner->SetAudioVoice(voice); }
    // Each call adds one entry, even for an empty request, so back() is the latest request as a
    // whole. The entries hold clip pointers, so comparing two requests compares clip identity and
    // start frame.
    void Preload(const std::vector<std::pair<const Engine::VideoClip*, std::int64_t>>& clips) override {
        _preloads->push_back(clips);
        _inner->Preload(clips);
    }

private:
    std::unique_ptr<Engine::VideoBackend> _inner;
    std::shared_ptr<Preloads> _preloads;
};

// The game's video player beside a canvas with the menu and the choice screen.
constexpr const char* kLayout = R"({ "name": "Game", "children": [
  { "name": "Video", "components": [
      { "type": "Vorn.Kelvo.VideoPlayerManager", "fields": { "_player": "Video", "_audio": "Video", "_curtain": "Video/Curtain" } },
      { "type": "Engine.VideoPlayer" }, { "type": "Engine.AudioSource" } ],
    "children": [ { "name": "Curtain", "components": [ { "type": "Vorn.Kelvo.Curtain", "fields": { "_image": "Video/Curtain/Image", "_text": "Video/Curtain/Text" } } ],
      "children": [ { "name": "Image", "components": [ { "type": "Engine.Image", "fields": { "color": { "r": 0, "g": 0, "b": 0, "a": 1 } } } ] },
                    { "name": "Text", "components": [ { "type": "Engine.Text", "enabled": false } ] } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Canvas" }, { "type": "Engine.GraphicRaycaster" } ],
    "children": [
      { "name": "Menu", "active": false, "components": [ { "type": "Engine.RectTransform" },
          { "type": "Test.MenuScreen", "fields": { "settings": { "blinds": false } } } ] },
      { "name": "Main", "active": false, "components": [ { "type": "Engine.RectTransform" },
          { "type": "Vorn.Kelvo.MainScreen", "fields": { "settings": { "blinds": false },
              "_choiceButtons": ["Canvas/Main/Choices/Choice1", "Canvas/Main/Choices/Choice2"],
              "_menuButton": "Canvas/Main/Result/Menu", "_continueButton": "Canvas/Main/Result/Continue",
              "_resultText": "Canvas/Main/Result/Text", "_prevButton": "Canvas/Main/Prev" } } ],
        "children": [
          { "name": "Choices", "active": false, "components": [ { "type": "Engine.RectTransform" } ], "children": [
              { "name": "Choice1", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" },
                  { "type": "Vorn.UI.Button", "fields": { "buttonText": { "mainText": "Canvas/Main/Choices/Choice1/Text" } } } ],
                "children": [ { "name": "Text", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] } ] },
              { "name": "Choice2", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" },
                  { "type": "Vorn.UI.Button", "fields": { "buttonText": { "mainText": "Canvas/Main/Choices/Choice2/Text" } } } ],
                "children": [ { "name": "Text", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] } ] } ] },
          { "name": "Result", "active": false, "components": [ { "type": "Engine.RectTransform" } ], "children": [
              { "name": "Text", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] },
              { "name": "Continue", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" }, { "type": "Vorn.UI.Button" } ] },
              { "name": "Menu", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" }, { "type": "Vorn.UI.Button" } ] } ] },
          { "name": "Prev", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Image" }, { "type": "Vorn.UI.Button" } ] } ] } ] } ] })";

// Shared setup for the screen tests. The constructor prepares files, clips and types only; the
// record is loaded and the screens are built in Start, so that each test can choose its own stored
// record first.
class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest()
        : world({.resources = story.path(), .step = 1 / kFps, .customize = [this](Engine::Backends& backends) {
                     // The original factory is copied out before it is replaced. Calling
                     // backends.makeVideo from inside the new lambda would make it call itself.
                     auto make = backends.makeVideo;
                     // The lambda holds its own reference to the list instead of the fixture, so
                     // the recorder stays valid however late the backend is made.
                     backends.makeVideo = [make, preloads = preloads] { return std::make_unique<RecordingVideo>(make(), preloads); };
                 }}) {
        // Every clip lasts two seconds.
        for (auto clip : {"shore", "stairs-a", "stairs-b", "leave", "lamp", "down"})
            world.videos().Set(std::string("Clips/") + clip + ".mp4", {60, kFps, 2, 640, 360, true});
        // Both the layout file and the Test.MenuScreen type it names have to be in place before
        // Start loads and instantiates "Layout".
        story.folder().Write("Layout.json", kLayout);
        world.world().types().RegisterComponent<MenuScreen>("Test.MenuScreen");
    }
    // The body of a destructor runs before the members are destroyed, so the static UI pointer is
    // dropped while the world it points into still exists, and the next test does not inherit it.
    ~MainScreenTest() override {
        Vorn::UI::UI::Instance = nullptr;
        Core::Reset();
    }

    // Loads the story and the stored record (none: a first launch), and lays the game out.
    void Start(const std::string& stored = "") {
        // The record has to be in the preferences before Player::Load reads them. With no argument
        // the key stays unset, which is what makes Load treat the run as a first launch.
        if (!stored.empty()) prefs().SetString("player", stored);
        Core::DebugSettings = assets().Load<Vorn::Kelvo::DebugSettings>("DebugSettings");
        Core::Twists = assets().LoadAll<Twist>("Twists");
        Core::Endings = assets().LoadAll<Twist>("Endings");
        Vorn::Kelvo::Player::Load();
        root = Engine::GameObject::Instantiate(*assets().LoadHierarchy("Layout"));
        auto* canvas = root->Find("Canvas");
        // The UI component is added in code and not by the layout, so its references are filled in
        // by hand, and all of them before Init.
        ui = canvas->AddComponent<Vorn::Kelvo::UI>();
        ui->canvases = {canvas->GetComponent<Engine::Canvas>()};
        ui->graphicRaycasters = {canvas->GetComponent<Engine::GraphicRaycaster>()};
        ui->VideoPlayer = root->Find("Video")->GetComponent<Vorn::Kelvo::VideoPlayerManager>();
        Vorn::UI::UI::Instance = ui;
        Core::UI = ui;
        ui->Init();
        menu = root->Find("Canvas/Menu")->GetComponent<MenuScreen>();
        screen = root->Find("Canvas/Main")->GetComponent<Vorn::Kelvo::MainScreen>();
        world.Step();
        // The menu is shown first so that leaving the choice screen has somewhere to go; several
        // tests check that ui->current is the menu again.
        menu->Show();
        // Drops what loading wrote, such as the save of a first launch, so that the tests can
        // compare the full list of saves they cause themselves.
        world.log().Clear();
    }
    // Opens the choice screen and plays until its choices are offered; false when they never come.
    bool OpenToChoices() {
        screen->Show();
        return StepUntilChoices();
    }
    // The limit is in simulated seconds: 30 allows about 900 steps. If the choices are already on
    // show it returns true without stepping, so after Choose it works only because the old choices
    // are hidden at once.
    bool StepUntilChoices(double limit = 30) {
        for (double t = 0; t < limit && !ChoicesShown(); t += 1 / kFps) world.Step();
        return ChoicesShown();
    }
    // Gives up silently at the limit, so callers check ResultShown themselves.
    void StepUntilResult(double limit = 30) {
        for (double t = 0; t < limit && !ResultShown(); t += 1 / kFps) world.Step();
    }
    // Submits the button directly, with no pointer or raycast involved. Index 0 is the first
    // button; any other index means the second.
    void Choose(int index) { Choice(index)->OnSubmit(); }
    Button* Choice(int index) { return Find<Button>(index == 0 ? "Choices/Choice1" : "Choices/Choice2"); }
    std::string Caption(int index) { return Find<Engine::Text>(index == 0 ? "Choices/Choice1/Text" : "Choices/Choice2/Text")->text; }
    // Looks at the whole chain of parents, so the choices also count as hidden while the screen
    // itself is inactive.
    bool ChoicesShown() { return screen->gameObject()->Find("Choices")->activeInHierarchy(); }
    bool ResultShown() { return screen->gameObject()->Find("Result")->activeInHierarchy(); }
    std::string ResultText() { return Find<Engine::Text>("Result/Text")->text; }
    // A shake counts as under way while either button carries a Shaker component.
    bool Shaking() { return Choice(0)->GetComponent<Vorn::UI::Shaker>() || Choice(1)->GetComponent<Vorn::UI::Shaker>(); }
    template <class T>
    T* Find(const char* path) {
        // Paths start at the Main object: "Result/Text" is Canvas/Main/Result/Text in the layout.
        return screen->gameObject()->Find(path)->GetComponent<T>();
    }
    // Tests compare this pointer with the clip in play, which relies on the assets returning the
    // same object for the same path.
    Engine::VideoClip* Clip(const std::string& name) { return assets().Load<Engine::VideoClip>("Clips/" + name + ".mp4"); }
    Engine::Assets& assets() { return world.world().assets(); }
    Engine::Prefs& prefs() { return world.world().prefs(); }

    // The order of these members matters: the world is built from story.path() and its customize
    // callback reads preloads, so both are declared before it. They are also destroyed after it,
    // so the story's folder outlives the world.
    Testing::StoryFixture story;
    std::shared_ptr<Preloads> preloads = std::make_shared<Preloads>();
    Testing::TestWorld world;
    Engine::GameObject* root = nullptr;
    Vorn::Kelvo::UI* ui = nullptr;
    MenuScreen* menu = nullptr;
    Vorn::Kelvo::MainScreen* screen = nullptr;
};

TEST_F(MainScreenTest, ANewRunSpendsTheLifeThenEntersTheFirstNodeSavingTwice) {
    Start();
    screen->Show();
    // Both saves happen inside Show, before any step. The first spends the life while no node is
    // current; the second enters Shore, which becomes the current node and joins the revealed
    // ones. Stopping between them would leave a record with neither life nor node.
    EXPECT_EQ(world.log().Matching("Player - Save: "),
              (std::vector<std::string>{R"(Player - Save: {"Life":false,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})",
                                        R"(Player - Save: {"Life":false,"Lives":1,"CurrentTwist":"Shore","Twists":["Shore"],"Endings":[]})"}));
    EXPECT_EQ(screen->NextTwist, assets().Load<Twist>("Twists/Shore"));
    EXPECT_FALSE(ChoicesShown());
    ASSERT_TRUE(StepUntilChoices());
    EXPECT_EQ(Caption(0), "Climb");
    EXPECT_EQ(Caption(1), "Leave");
    EXPECT_FALSE(ResultShown());
}

TEST_F(MainScreenTest, TheMusicPlaysDuringARunAndFadesOutOverASecondOnItsResult) {
    Start();
    // The file is empty; it only has to exist for the clip to load, since the test looks at the
    // source's state and volume and not at sound.
    story.folder().Write("Sounds/theme.wav", "");
    auto* object = Engine::GameObject::Create("Music");
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->clip = assets().Load<Engine::AudioClip>("Sounds/theme.wav");
    source->loop = true;
    auto* music = object->AddComponent<Vorn::Music>();
    music->_source = source;
    Core::Music = music;
    ASSERT_TRUE(OpenToChoices());
    EXPECT_TRUE(source->isPlaying());
    Choose(1);
    StepUntilResult();
    ASSERT_TRUE(ResultShown());
    // Halfway through the fade the source must still play but at under a quarter of full volume. A
    // straight line down from 1 would still be at 0.5 here, so the bound asks for a steeper start.
    world.StepSeconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->volume(), 0.25f);
    // The two waits add up to 1.1 seconds, just past the one-second fade, by which time the source
    // has to be stopped and not merely silent.
    world.StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MainScreenTest, ContinuingSpendsNoLifeAndRestartsTheStoredNodeFromItsFirstSegment) {
    // Life is false, yet the run can go on because a current node is stored.
    Start(R"({"Life":false,"Lives":2,"CurrentTwist":"Stairs","Twists":["Shore","Stairs"],"Endings":[]})");
    auto* player = root->Find("Video")->GetComponent<Engine::VideoPlayer>();
    ASSERT_TRUE(OpenToChoices());
    // No save at all is expected: no life is spent, and entering the node that is already current
    // changes nothing in the record.
    EXPECT_TRUE(world.log().Matching("Player - Save: ").empty());
    EXPECT_FALSE(Core::Player->Life);
    EXPECT_EQ(Core::Player->Lives, 2);
    // rfind with position 0 tests for a prefix. The space after the name keeps a clip with a
    // longer name from matching, and front() picks the first clip prepared.
    EXPECT_EQ(world.log().Matching("Preparing video: ").front().rfind("Preparing video: stairs-b ", 0), 0u);
    EXPECT_EQ(player->clip(), Clip("stairs-b"));
    EXPECT_EQ(Caption(0), "Light the lamp");
    EXPECT_EQ(Caption(1), "Go down");
}

// One run: the buttons to press in order, then the result text and the lists the record should
// hold at its end. The last choice must be one that ends the run, and there must be at least one,
// since the test calls back() on the list.
struct RunCase {
    const char* name;
    std::vector<int> choices;
    const char* result;
    std::vector<std::string> twists;
    std::vector<std::string> endings;
};
// Lets googletest print the case's name in its messages in place of the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class MainScreenRunTest : public MainScreenTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MainScreenRunTest, TheChoicesLeadTheRunToItsResult) {
    auto& c = GetParam();
    Start();
    ASSERT_TRUE(OpenToChoices());
    // Goes through all choices but the last, which leads to a result and not to new choices.
    // Writing i + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < c.choices.size(); ++i) {
        Choose(c.choices[i]);
        EXPECT_FALSE(ChoicesShown());
        ASSERT_TRUE(StepUntilChoices()) << i;
    }
    Choose(c.choices.back());
    StepUntilResult();
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(ResultText(), c.result);
    EXPECT_FALSE(ChoicesShown());
    // The ending leaves neither a life nor a current node, so a new run has to wait for a life.
    EXPECT_FALSE(Core::Player->CanPlay());
    EXPECT_EQ(Core::Player->Endings, c.endings);
    EXPECT_EQ(Core::Player->Twists, c.twists);

    // Either button of the result panel goes back to the menu.
    Find<Button>("Result/Continue")->OnSubmit();
    EXPECT_EQ(ui->current, menu);
}

// In the third case 0 goes from Shore to Stairs, 1 goes back to Shore and the last 1 leaves. Shore
// is visited twice but listed once, because the list holds revealed nodes and not the path taken.
INSTANTIATE_TEST_SUITE_P(Cases, MainScreenRunTest,
                         ::testing::Values(RunCase{"SecondChoiceLoses", {1}, "You left the light behind.", {"Shore"}, {}},
                                           RunCase{"FirstChoiceThenFirstWins", {0, 0}, "Dawn.", {"Shore", "Stairs"}, {"Dawn"}},
                                           RunCase{"BackToARevealedNodeThenLose", {0, 1, 1}, "You left the light behind.", {"Shore", "Stairs"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainScreenTest, TheSecondChoiceTakesTheSecondBranch) {
    Start();
    ASSERT_TRUE(OpenToChoices());
    // Cleared so that the first "Preparing video" line found below belongs to the chosen branch
    // and not to the start segment.
    world.log().Clear();
    Choose(1);
    // This branch leads to no node, so there is none to enter after its clip, unlike in a new run,
    // where NextTwist is the first node.
    EXPECT_EQ(screen->NextTwist, nullptr);
    EXPECT_EQ(world.log().Matching("Preparing video: ").front().rfind("Preparing video: leave ", 0), 0u);
}

TEST_F(MainScreenTest, ABranchToARevealedNodeGoesOnWithoutARevealOrANewLife) {
    Start();
    ASSERT_TRUE(OpenToChoices());
    Choose(0);
    ASSERT_TRUE(StepUntilChoices());
    int revealed = 0;
    // Subscribed only after Stairs has been revealed, so the counter covers just the way back to
    // Shore.
    auto sub = Core::Player->OnTwistRevealed.Subscribe([&] { ++revealed; });
    Choose(1);
    ASSERT_TRUE(StepUntilChoices());
    EXPECT_EQ(revealed, 0);
    EXPECT_EQ(Core::Player->CurrentTwist, "Shore");
    EXPECT_EQ(Caption(0), "Climb");
}

TEST_F(MainScreenTest, PreviousWithAnEmptyHistoryActsAsContinue) {
    Start();
    ASSERT_TRUE(OpenToChoices());
    Find<Button>("Prev")->OnSubmit();
    EXPECT_EQ(ui->current, menu);
    // The run stays: coming back offers the same node's choices without a new start.
    world.log().Clear();
    screen->Show();
    // The choices are back within Show itself, without a step, so the node's start segment is not
    // played again.
    EXPECT_TRUE(world.log().Matching("Player - Save: ").empty());
    EXPECT_TRUE(ChoicesShown());
}

TEST_F(MainScreenTest, PreviousWithTwoEntriesReplaysTheMostRecentNodeAndLogsTheRest) {
    Start();
    ASSERT_TRUE(OpenToChoices());
    Choose(0);  // Shore -> Stairs
    ASSERT_TRUE(StepUntilChoices());
    Choose(1);  // Stairs -> Shore
    ASSERT_TRUE(StepUntilChoices());
    ASSERT_EQ(Core::Player->CurrentTwist, "Shore");
    world.log().Clear();
    Find<Button>("Prev")->OnSubmit();
    // After Shore, Stairs, Shore the history holds Shore and Stairs. Previous takes off Stairs,
    // the latest, and logs what is left, which is Shore alone.
    EXPECT_EQ(world.log().Matching("History: "), (std::vector<std::string>{"History: Shore"}));
    EXPECT_EQ(Core::Player->CurrentTwist, "Stairs");
    EXPECT_EQ(world.log().Matching("Preparing video: ").front().rfind("Preparing video: stairs-b ", 0), 0u);
    ASSERT_TRUE(StepUntilChoices());
    EXPECT_EQ(Caption(0), "Light the lamp");
}

TEST_F(MainScreenTest, TheChoicesShakeOnlyWhileOnShow) {
    Start();
    screen->Show();
    // Not while the start segment plays behind the opening curtain.
    for (double t = 0; t < 30 && !ChoicesShown(); t += 1 / kFps) {
        world.Step();
        ASSERT_FALSE(Shaking());
    }
    ASSERT_TRUE(ChoicesShown());
    // A shake comes and goes, so the loop only asks that one was seen at some step within 3.2
    // seconds.
    bool shook = false;
    for (double t = 0; t < 3.2; t += 1 / kFps) {
        world.Step();
        shook = shook || Shaking();
    }
    EXPECT_TRUE(shook);
    // A shake under way stops with the choices.
    Choose(1);
    // Eight seconds are more than the two-second clip of this branch needs, so the check covers
    // both the branch and the result panel after it.
    for (double t = 0; t < 8; t += 1 / kFps) {
        world.Step();
        ASSERT_FALSE(Shaking()) << t;
    }
    EXPECT_TRUE(ResultShown());
}

TEST_F(MainScreenTest, TheChoicesFirstSegmentsArePreloadedWhileTheChoicesAreOnShow) {
    Start();
    ASSERT_TRUE(OpenToChoices());
    ASSERT_FALSE(preloads->empty());
    // One entry per choice in button order, each at frame 0: whichever button is pressed, its
    // first clip has already been asked for.
    EXPECT_EQ(preloads->back(), (Preloads::value_type{{Clip("stairs-a"), 0}, {Clip("leave"), 0}}));
    // Once the way up is taken, the node it leads to opens at its first frame while the branch plays.
    Choose(0);
    world.Step();
    // One step after the choice the newest request names a single clip at frame 10, so the clip of
    // the branch not taken is no longer asked for.
    EXPECT_EQ(preloads->back(), (Preloads::value_type{{Clip("stairs-b"), 10}}));
}

TEST_F(MainScreenTest, AStoredNodeMissingFromTheStoryEndsTheRunAndGivesItsLifeBack) {
    Start(R"({"Life":false,"Lives":3,"CurrentTwist":"Gone","Twists":["Shore","Gone"],"Endings":["Dawn"]})");
    int endings = 0;
    auto sub = Core::Player->OnEnding.Subscribe([&](int) { ++endings; });
    screen->Show();
    auto errors = world.log().Lines(Engine::LogLevel::Error);
    // Exactly one error, and it must name the missing node.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Gone\""), std::string::npos) << errors[0];
    EXPECT_EQ(ui->current, menu);
    EXPECT_EQ(endings, 0);
    // The life is back but Lives stays at 3, and the revealed nodes and endings are kept, even the
    // name that no longer exists in the story.
    EXPECT_EQ(prefs().GetString("player"), R"({"Life":true,"Lives":3,"CurrentTwist":"","Twists":["Shore","Gone"],"Endings":["Dawn"]})");

    // The menu's "Begin Life" starts a new run at the first node.
    ASSERT_TRUE(OpenToChoices());
    EXPECT_EQ(Core::Player->CurrentTwist, "Shore");
    EXPECT_FALSE(Core::Player->Life);
}

TEST_F(MainScreenTest, AbandoningARunGivesItsLifeBackWithoutEventsAndKeepsTheProgress) {
    Start(R"({"Life":false,"Lives":2,"CurrentTwist":"Stairs","Twists":["Shore","Stairs"],"Endings":["Dawn"]})");
    int events = 0;
    auto lives = Core::Player->OnGetLife.Subscribe([&](int) { ++events; });
    auto ended = Core::Player->OnEnding.Subscribe([&](int) { ++events; });
    // Called on the player directly. Unlike an ending followed by GetLife, which raises Lives by
    // one, this leaves Lives at 2 and tells no listener.
    Core::Player->AbandonRun();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(Core::Player->CanPlay());
    EXPECT_EQ(prefs().GetString("player"), R"({"Life":true,"Lives":2,"CurrentTwist":"","Twists":["Shore","Stairs"],"Endings":["Dawn"]})");
}

TEST_F(MainScreenTest, WithoutALifeOrARunTheScreenLeavesAtOnce) {
    // Neither a life nor a current node: the one combination in which CanPlay is false.
    Start(R"({"Life":false,"Lives":1,"CurrentTwist":"","Twists":["Shore"],"Endings":[]})");
    screen->Show();
    EXPECT_EQ(world.log().Lines(Engine::LogLevel::Error), (std::vector<std::string>{"Fail to start game cause player has no life"}));
    EXPECT_EQ(ui->current, menu);
    EXPECT_TRUE(world.log().Matching("Preparing video: ").empty());
}

}  // namespace
