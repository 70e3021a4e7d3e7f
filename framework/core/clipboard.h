#pragma once
// A module that puts text into the system's copy buffer.

#include <string>

#include "framework/core/initializable.h"

namespace Vorn {

class Clipboard : public Module {
public:
    static void Copy(const std::string& text);
};

}  // namespace Vorn
