#pragma once
// The screen on which a run is played: it starts or continues the run, plays each node's start
// segments, offers the node's two choices, plays the chosen branch and moves the run on to the
// next node, to an ending (a win) or to nothing (a loss), keeping the player's record in step.

#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "framework/ui/screen.h"
#include "story/twist.h"

namespace Vorn::UI {
class Button;
}

namespace Vorn::Kelvo {

class VideoPlayerManager;

class MainScreen : public Vorn::UI::Screen {
public:
    // Where the run goes when the segments now playing are done: the node itself while its
    // start segments play, the chosen branch's target after a choice.
    Twist* NextTwist = nullptr;

    void Setup() override;
    void Open() override;
    void Close() override;
    void OnEscapeKey() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void SetChoice(Twist* twist);
    void MakeChoice(int choiceIndex);
    void AfterChoice(const std::vector<Twist::Video>& branch);
    void PreviousTwist();
    void ChoicesVisibility(bool value);
    bool ChoicesShown() const;
    void ResultVisibility(const std::optional<std::string>& text);
    void StartShakeLoop();
    void StopShakeLoop();
    Engine::Routine ShakeLoop();
    // The game UI's video manager.
    static VideoPlayerManager& Video();
    static void StartMusic();
    static void FadeOutMusic();

    // Exactly two, sharing one parent: index 0 for the first choice, 1 for the second.
    std::vector<Vorn::UI::Button*> _choiceButtons;
    Vorn::UI::Button* _menuButton = nullptr;
    Vorn::UI::Button* _continueButton = nullptr;
    // Its parent object is the result panel.
    Engine::Text* _resultText = nullptr;
    // Outside production only: replays the node whose choice was taken last.
    Vorn::UI::Button* _prevButton = nullptr;

    Twist* _twist = nullptr;
    // Outside production: the previous-node button and its history.
    bool _debugAids = false;
    // Nodes whose choice was taken during this visit of the screen, most recent last.
    std::vector<Twist*> _history;
    Engine::RoutineHandle _shakeRoutine;
};

}  // namespace Vorn::Kelvo
