/*
 * Hands each story field to a visitor under its name in the files, so that loading and checking
 * share one list and a renamed member changes for both.
 */
#include "story/twist.h"

namespace Vorn::Kelvo {

void Twist::Video::Fields(Engine::FieldVisitor& v) {
    v("Clip", Clip);
    v("StartFrame", StartFrame);
    v("EndFrame", EndFrame);
    v("FinaleText", FinaleText);
    v("FinaleAudio", FinaleAudio);
}

void Twist::Fields(Engine::FieldVisitor& v) {
    v("StartVideo", StartVideo);
    v("Choice1_Text", Choice1_Text);
    v("Choice1_FinaleText", Choice1_FinaleText);
    v("Choice1", Choice1);
    v("Choice1_Video", Choice1_Video);
    v("Choice2_Text", Choice2_Text);
    v("Choice2_FinaleText", Choice2_FinaleText);
    v("Choice2", Choice2);
    v("Choice2_Video", Choice2_Video);
}

void Ending::Fields(Engine::FieldVisitor& v) {
    // The node's fields come first, so an ending's file may hold every member a node's can, plus
    // FinalText.
    Twist::Fields(v);
    v("FinalText", FinalText);
}

void DebugSettings::Fields(Engine::FieldVisitor& v) {
    v("FinaleShowDuration", FinaleShowDuration);
    v("PlaybackSpeed", PlaybackSpeed);
    v("FirstChoice", FirstChoice);
}

}  // namespace Vorn::Kelvo
