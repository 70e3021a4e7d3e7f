/*
 * Runs the shipped story through the checker with the FFmpeg probe, then loads the same twists
 * through a test world and looks over their segment lists for features the sample has to contain.
 * One pass over the twists gathers five flags that are asserted after it, so each feature may come
 * from a different twist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "story/story_check.h"
#include "story/twist.h"
#include "tests/support/paths.h"
#include "tests/support/test_world.h"

namespace {

// The shipped story, with its generated clips, as the checker and the game's loader see it.
TEST(SampleStoryTest, PassesTheChecksAndHasWhatTheSampleMustShow) {
    Engine::FfmpegProbe probe;
    auto report = Vorn::Kelvo::CheckStory(Testing::Resources(), probe);
    for (auto& problem : report.problems) ADD_FAILURE() << Vorn::Kelvo::FormatProblem(problem);
    EXPECT_GE(report.summary.nodes, 8u);
    EXPECT_GE(report.summary.endings, 3u);
    EXPECT_EQ(report.summary.reachableEndings, report.summary.endings);

    Testing::TestWorld world;
    auto twists = world.world().assets().LoadAll<Vorn::Kelvo::Twist>("Twists");
    bool loss = false, sameClipTwice = false, innerRange = false, sound = false, textBetween = false;
    for (auto* t : twists) {
        for (auto* list : {&t->StartVideo, &t->Choice1_Video, &t->Choice2_Video}) {
            std::set<const Engine::VideoClip*> clips;
            for (std::size_t i = 0; i < list->size(); ++i) {
                auto& v = (*list)[i];
                // Insert gives false when the clip is already in this list; the set is new for
                // each list, so a clip shared by two lists doesn't count.
                sameClipTwice = sameClipTwice || !clips.insert(v.Clip).second;
                innerRange = innerRange || v.StartFrame > 0 || v.EndFrame > 0;
                sound = sound || v.FinaleAudio;
                // Only text with another segment after it counts, so a one-segment list can't set
                // this.
                textBetween = textBetween || (i + 1 < list->size() && !v.FinaleText.empty());
            }
        }
        // A loss is a choice with no next node whose clips end in a text.
        loss = loss || (!t->Choice1 && !t->Choice1_Video.empty() && !t->Choice1_Video.back().FinaleText.empty()) ||
               (!t->Choice2 && !t->Choice2_Video.empty() && !t->Choice2_Video.back().FinaleText.empty());
    }
    EXPECT_TRUE(loss);
    EXPECT_TRUE(sameClipTwice);
    EXPECT_TRUE(innerRange);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(textBetween);
}

}  // namespace
