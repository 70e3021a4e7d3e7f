#pragma once
// The parameters a screen is opened with: named values of any type. A callback travels as a
// std::function<void()> under the name "callback".

#include <any>
#include <map>
#include <string>

namespace Vorn::UI {

using OpenParams = std::map<std::string, std::any>;

}  // namespace Vorn::UI
