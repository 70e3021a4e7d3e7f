/*
 * Pairs component classes for drawing, layout, input, sound and video with dotted names in the
 * registry it is given. It keeps no state of its own, so a registry needs its own call before it
 * can know these names.
 */
#include "engine/registration.h"

#include "engine/ui/audio_source.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/video_player.h"
#include "engine/ui/video_surface.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& types) {
    // The names are literals, independent of the C++ class names, so renaming a class doesn't
    // break hierarchies that use its name while the literal stays the same.
    types.RegisterComponent<Image>("Engine.Image");
    types.RegisterComponent<Text>("Engine.Text");
    types.RegisterComponent<AudioSource>("Engine.AudioSource");
    types.RegisterComponent<VideoPlayer>("Engine.VideoPlayer");
    types.RegisterComponent<RectTransform>("Engine.RectTransform");
    types.RegisterComponent<Canvas>("Engine.Canvas");
    types.RegisterComponent<CanvasScaler>("Engine.CanvasScaler");
    types.RegisterComponent<CanvasGroup>("Engine.CanvasGroup");
    types.RegisterComponent<GraphicRaycaster>("Engine.GraphicRaycaster");
    types.RegisterComponent<VideoSurface>("Engine.VideoSurface");
    types.RegisterComponent<Slider>("Engine.Slider");
    types.RegisterComponent<InputField>("Engine.InputField");
    types.RegisterComponent<ScrollRect>("Engine.ScrollRect");
    types.RegisterComponent<RectMask2D>("Engine.RectMask2D");
}

}  // namespace Engine
