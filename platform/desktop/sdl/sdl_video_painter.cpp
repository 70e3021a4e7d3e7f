/*
 * Keeps one streaming YUV texture per video surface and copies a picture into it when the picture
 * differs from the last one uploaded. Texture finds or remakes the surface's entry, uploads if
 * needed and marks it used; Sweep then destroys the entries left unmarked since the previous
 * sweep.
 */
#include "platform/desktop/sdl/sdl_video_painter.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/ui/video_surface.h"

namespace Engine {

SdlVideoPainter::~SdlVideoPainter() {
    for (auto& [surface, entry] : _entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlVideoPainter::Texture(const VideoSurface& surface, int& width, int& height) {
    const VideoPicture* picture = surface.player ? surface.player->picture() : nullptr;
    // Leaves width and height unset, so callers must check for null before reading them.
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    auto& entry = _entries[&surface];
    entry.used = true;
    if (!entry.texture || entry.width != picture->width || entry.height != picture->height) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        // Clearing the whole entry also forgets the last picture, frame and clip, which forces an
        // upload into the new, still empty texture.
        entry = {};
        entry.used = true;
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, picture->width, picture->height);
        // The entry stays without a texture, so the next call tries to create it again.
        if (!entry.texture) {
            PlatformLog::Warning(std::string("Can't make a video texture: ") + SDL_GetError());
            return nullptr;
        }
        entry.width = picture->width;
        entry.height = picture->height;
    }
    // A new frame, picture object or clip is uploaded: decoders reuse their picture buffers.
    if (entry.picture != picture || entry.frame != picture->frame || entry.clip != picture->clip) {
        // The null rectangle updates the full texture; the planes go in Y, U, V order, each with
        // its own row pitch.
        SDL_UpdateYUVTexture(entry.texture, nullptr, picture->plane(0), picture->pitches[0], picture->plane(1), picture->pitches[1],
                             picture->plane(2), picture->pitches[2]);
        entry.picture = picture;
        entry.frame = picture->frame;
        entry.clip = picture->clip;
    }
    width = entry.width;
    height = entry.height;
    return entry.texture;
}

void SdlVideoPainter::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            // A surface that is drawn again later gets a new entry and a full upload.
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        }
    }
}

}  // namespace Engine
