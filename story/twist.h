#pragma once
// The story: nodes (Twist) with their segment lists and two choices, endings, and the debug
// settings. Authored assets, loaded by name and never changed by code.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/media_assets.h"

namespace Vorn::Kelvo {

class Twist : public Engine::Asset {
public:
    // One segment: a frame range of a clip, with what to show and play when it ends.
    struct Video {
        Engine::VideoClip* Clip = nullptr;
        std::int64_t StartFrame = 0;
        // The last frame to play; 0 or less means the clip's last frame.
        std::int64_t EndFrame = 0;
        std::string FinaleText;
        Engine::AudioClip* FinaleAudio = nullptr;

        void Fields(Engine::FieldVisitor& v);
    };

    std::vector<Video> StartVideo;
    std::string Choice1_Text;
    std::string Choice1_FinaleText;
    // Another node, an Ending, or none: the run is lost.
    Twist* Choice1 = nullptr;
    std::vector<Video> Choice1_Video;
    std::string Choice2_Text;
    std::string Choice2_FinaleText;
    Twist* Choice2 = nullptr;
    std::vector<Video> Choice2_Video;

    void Fields(Engine::FieldVisitor& v) override;
};

class Ending : public Twist {
public:
    std::string FinalText;

    void Fields(Engine::FieldVisitor& v) override;
};

class DebugSettings : public Engine::Asset {
public:
    float FinaleShowDuration = 3;
    float PlaybackSpeed = 1;
    Twist* FirstChoice = nullptr;

    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace Vorn::Kelvo
