/*
 * Plays a run of the story: a node's start video, its two choices, the chosen branch's video, then
 * the next node or the result. SetChoice, MakeChoice and AfterChoice form that loop and hand over
 * through the video player's callbacks. _twist is the node being played and NextTwist the one to
 * follow. Closing the screen leaves _twist set, so Open can return to the run; otherwise Open
 * starts a new run, resumes the stored one or backs out.
 */
#include "story/main_screen.h"

#include <algorithm>
#include <random>
#include <string>

#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/music.h"
#include "framework/ui/button.h"
#include "framework/ui/utils_ui.h"
#include "story/core.h"
#include "story/ui.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {

void MainScreen::Fields(Engine::FieldVisitor& v) {
    Screen::Fields(v);
    v("_choiceButtons", _choiceButtons);
    v("_menuButton", _menuButton);
    v("_continueButton", _continueButton);
    v("_resultText", _resultText);
    v("_prevButton", _prevButton);
}

void MainScreen::Setup() {
    Screen::Setup();
    // Outside production the previous button is available and MakeChoice records the history it
    // needs.
    _debugAids = !Configurator::production();
    if (_continueButton) _continueButton->SetCallback([this] { OnEscapeKey(); });
    if (_menuButton) _menuButton->SetCallback([this] { OnEscapeKey(); });
    if (_prevButton) {
        _prevButton->SetCallback([this] { PreviousTwist(); });
        if (!_debugAids) _prevButton->gameObject()->SetActive(false);
    }
    if (_choiceButtons.size() != 2)
        Log::Error("MainScreen - Setup: two choice buttons are needed, " + std::to_string(_choiceButtons.size()) + " are set");
    for (std::size_t i = 0; i < _choiceButtons.size(); ++i)
        _choiceButtons[i]->SetCallback([this, i] { MakeChoice(static_cast<int>(i)); });
    // The source reads NextTwist at each call, so it follows later choices.
    if (Core::UI && Core::UI->VideoPlayer) Video().SetNextTwistSource([this]() -> const Twist* { return NextTwist; });
}

void MainScreen::Open() {
    auto& player = *Core::Player;
    auto* first = Core::DebugSettings ? Core::DebugSettings->FirstChoice : nullptr;
    if (_twist) {
        // Back to a run on: the choices shake again when they are on show.
        if (ChoicesShown()) StartShakeLoop();
    } else if (player.Life && !first) {
        Log::Error("MainScreen - Open: the debug settings name no first node; no run can begin");
        OnEscapeKey();
    } else if (player.Life) {
        player.GameStart();
        SetChoice(first);
    } else if (!player.CurrentTwist.empty()) {
        // Reached only when Life doesn't hold: the stored run resumes at its node, found by name,
        // from that node's start video.
        auto it = std::find_if(Core::Twists.begin(), Core::Twists.end(), [&](const Twist* t) { return t->name() == player.CurrentTwist; });
        if (it != Core::Twists.end()) {
            SetChoice(*it);
        } else {
            // The story changed since the run was saved: the run can't go on, so its life comes back.
            Log::Error("MainScreen - Open: the stored node \"" + player.CurrentTwist +
                       "\" is not in the story; the run ends and its life is given back");
            player.AbandonRun();
            OnEscapeKey();
        }
    } else {
        Log::Error("Fail to start game cause player has no life");
        OnEscapeKey();
    }
    StartMusic();
}

void MainScreen::Close() {
    FadeOutMusic();
    StopShakeLoop();
}

void MainScreen::OnEscapeKey() {
    // Leaving drops the way back but not _twist, so a run returned to starts with an empty
    // history.
    _history.clear();
    Screen::OnEscapeKey();
}

void MainScreen::SetChoice(Twist* twist) {
    _twist = twist;
    // Matters after PreviousTwist, when NextTwist still names the node the player had gone on to.
    NextTwist = twist;
    Core::Player->SetTwist(twist);
    ResultVisibility(std::nullopt);
    ChoicesVisibility(false);
    Video().Play(twist->StartVideo, [this] { ChoicesVisibility(true); });
}

void MainScreen::MakeChoice(int choiceIndex) {
    // After an ending there is no node, so a late press does nothing.
    if (!_twist) return;
    ChoicesVisibility(false);
    if (_debugAids) _history.push_back(_twist);
    const auto& branch = choiceIndex == 0 ? _twist->Choice1_Video : _twist->Choice2_Video;
    NextTwist = choiceIndex == 0 ? _twist->Choice1 : _twist->Choice2;
    // The branch belongs to the node's asset, which outlives the screen.
    Video().Play(branch, [this, &branch] { AfterChoice(branch); });
    // The node the branch leads to opens while the branch plays.
    if (NextTwist && !dynamic_cast<Ending*>(NextTwist) && !NextTwist->StartVideo.empty()) Video().Preload({NextTwist->StartVideo.front()});
}

void MainScreen::AfterChoice(const std::vector<Twist::Video>& branch) {
    // The run goes on only to a node that isn't an Ending. A null NextTwist also ends it, and the
    // text then comes from the branch's last clip: with three clips, the third one's FinaleText.
    auto* ending = dynamic_cast<Ending*>(NextTwist);
    if (NextTwist && !ending) {
        SetChoice(NextTwist);
        return;
    }
    // Cleared so that the next Open doesn't take the finished run for one still going on.
    _twist = nullptr;
    if (ending) {
        Core::Player->GameOver(ending);
        ResultVisibility(ending->FinalText);
    } else {
        Core::Player->GameOver(nullptr);
        ResultVisibility(branch.empty() ? std::string() : branch.back().FinaleText);
    }
    FadeOutMusic();
}

void MainScreen::PreviousTwist() {
    if (_history.empty()) {
        OnEscapeKey();
        return;
    }
    // After choices at A and B the history is A, B: the first press returns to B, the second to A,
    // and the third leaves the screen.
    auto* twist = _history.back();
    _history.pop_back();
    SetChoice(twist);
    std::string names;
    for (auto it = _history.rbegin(); it != _history.rend(); ++it) names += (names.empty() ? "" : ", ") + (*it)->name();
    Log::Info("History: " + names);
}

void MainScreen::ChoicesVisibility(bool value) {
    if (_choiceButtons.size() < 2) return;
    // Both buttons have to sit under the first one's parent, since only that object is switched.
    _choiceButtons[0]->gameObject()->parent()->SetActive(value);
    if (!value) {
        StopShakeLoop();
        return;
    }
    // Needs a current node, so the choices may be shown only while _twist is set.
    _choiceButtons[0]->SetText(_twist->Choice1_Text);
    _choiceButtons[1]->SetText(_twist->Choice2_Text);
    // Whichever the player picks, its first clip is already opening.
    std::vector<Twist::Video> firsts;
    for (auto* branch : {&_twist->Choice1_Video, &_twist->Choice2_Video})
        if (!branch->empty()) firsts.push_back(branch->front());
    Video().Preload(firsts);
    StartShakeLoop();
}

bool MainScreen::ChoicesShown() const {
    // Tests the parent's own flag, which stays set while the screen around it is closed; that is
    // how Open knows to resume the shaking.
    return _choiceButtons.size() >= 2 && _choiceButtons[0]->gameObject()->parent()->activeSelf();
}

void MainScreen::ResultVisibility(const std::optional<std::string>& text) {
    if (!_resultText) return;
    // An empty text still shows the panel; only nullopt hides it.
    _resultText->gameObject()->parent()->SetActive(text.has_value());
    if (text) Utils::SetText(_resultText, *text);
}

void MainScreen::StartShakeLoop() {
    // A screen that is closed doesn't shake; Open starts the loop when it comes back.
    if (_shakeRoutine.IsRunning() || !gameObject()->activeInHierarchy()) return;
    _shakeRoutine = StartRoutine(ShakeLoop());
}

void MainScreen::StopShakeLoop() {
    _shakeRoutine.Stop();
    _shakeRoutine = {};
}

Engine::Routine MainScreen::ShakeLoop() {
    std::random_device device;
    // The random start decides which button shakes first, and then they take turns: from 4, the
    // index goes to 5 and 6, so the second button shakes, then the first.
    int index = std::uniform_int_distribution<int>(0, 9)(device);
    for (;;) {
        co_await Engine::WaitForSeconds{3};
        ++index;
        // Both places that start the loop have checked that there are at least two buttons, so the
        // index stays in range.
        Utils::Shake(_choiceButtons[static_cast<std::size_t>(index % 2)], 15);
    }
}

// Nothing is checked here: Core::UI and its video player must be set before a node is played.
VideoPlayerManager& MainScreen::Video() { return *Core::UI->VideoPlayer; }

// The scene may have no music player.
void MainScreen::StartMusic() {
    if (Core::Music) Core::Music->Play();
}

void MainScreen::FadeOutMusic() {
    if (Core::Music) Core::Music->Stop(1);
}

}  // namespace Vorn::Kelvo
