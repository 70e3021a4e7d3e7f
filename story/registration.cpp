#include "story/registration.h"

#include "platform/graphic.h"
#include "story/curtain.h"
#include "story/main.h"
#include "story/twist.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {

void RegisterStoryTypes(Engine::World& world) {
    auto& types = world.types();
    types.RegisterAsset<Twist>("Vorn.Kelvo.Twist");
    types.RegisterAsset<Ending>("Vorn.Kelvo.Ending");
    types.RegisterAsset<DebugSettings>("Vorn.Kelvo.DebugSettings");
    types.RegisterComponent<Main>("Vorn.Kelvo.Main");
    types.RegisterComponent<Curtain>("Vorn.Kelvo.Curtain");
    types.RegisterComponent<VideoPlayerManager>("Vorn.Kelvo.VideoPlayerManager");
    world.assets().SetFolderType("Twists", "Vorn.Kelvo.Twist");
    world.assets().SetFolderType("Endings", "Vorn.Kelvo.Ending");
}

}  // namespace Vorn::Kelvo
