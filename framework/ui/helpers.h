#pragma once
// Small UI services: opening a web address and the screen's shape.

#include <string>

namespace Vorn::UI::Helpers {

// An empty url is logged as an error and opens nothing.
void OpenLink(const std::string& url);
// Screen width ÷ screen height.
float aspectRatio();

}  // namespace Vorn::UI::Helpers
