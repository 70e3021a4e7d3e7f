#pragma once
// Where the resources and the player's data live. A command-line value wins over the
// environment, which wins over the default.

#include <optional>
#include <string>

namespace Kelvo {

// --resources DIR, else $KELVO_RESOURCES, else the build's resources folder.
std::string ResolveResourcesFolder(const std::optional<std::string>& fromCommandLine);

// --data-dir DIR, else $KELVO_DATA_DIR, else $XDG_DATA_HOME/kelvo, else ~/.local/share/kelvo.
std::string ResolveDataFolder(const std::optional<std::string>& fromCommandLine);

}  // namespace Kelvo
