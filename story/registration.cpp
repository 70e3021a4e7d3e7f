/*
 * Ties the type names to the C++ classes that implement them, in the given world's registry, and
 * then tells its asset store which type each story folder holds. Assets and components are
 * registered through separate calls.
 */
#include "story/registration.h"

#include "engine/ui/graphic.h"
#include "story/achievements.h"
#include "story/curtain.h"
#include "story/main.h"
#include "story/main_screen.h"
#include "story/menu_screen.h"
#include "story/settings.h"
#include "story/settings_screen.h"
#include "story/twist.h"
#include "story/ui.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {

void RegisterStoryTypes(Engine::World& world) {
    auto& types = world.types();
    types.RegisterAsset<Twist>("Vorn.Kelvo.Twist");
    // Ending is registered under its own name although it is also a Twist: Player::Classify
    // recognises a win by the object's actual class.
    types.RegisterAsset<Ending>("Vorn.Kelvo.Ending");
    types.RegisterAsset<DebugSettings>("Vorn.Kelvo.DebugSettings");
    types.RegisterComponent<Main>("Vorn.Kelvo.Main");
    types.RegisterComponent<MainScreen>("Vorn.Kelvo.MainScreen");
    types.RegisterComponent<MenuScreen>("Vorn.Kelvo.MenuScreen");
    types.RegisterComponent<UI>("Vorn.Kelvo.UI");
    types.RegisterComponent<SettingsScreen>("Vorn.Kelvo.SettingsScreen");
    types.RegisterAsset<Settings>("Vorn.Kelvo.Settings");
    types.RegisterComponent<Curtain>("Vorn.Kelvo.Curtain");
    types.RegisterComponent<VideoPlayerManager>("Vorn.Kelvo.VideoPlayerManager");
    types.RegisterComponent<Achievements>("Vorn.Kelvo.Achievements");
    // These names repeat the ones registered above, so a rename must be made in both places.
    world.assets().SetFolderType("Twists", "Vorn.Kelvo.Twist");
    world.assets().SetFolderType("Endings", "Vorn.Kelvo.Ending");
}

}  // namespace Vorn::Kelvo
