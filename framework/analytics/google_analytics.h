#pragma once
// Web builds only: the page-head script that loads the vendor's web analytics and sends the
// loading page view. It is not an analytics provider of the manager.

#include <string>

#include "framework/core/initializable.h"

namespace Vorn::Analytics {

class GoogleAnalytics : public Provider {
public:
    void Fields(Engine::FieldVisitor& v) override;
    std::string SetupIndexHTML_Head() override;

    // The release id in a production build, else the debug id.
    const std::string& Id() const;

    std::string releaseId;
    std::string debugId;
    // Kept with the component; the page-head script sends its page view regardless.
    bool sendPageViewOnLoadingScreen = true;

private:
    bool open = false;
};

}  // namespace Vorn::Analytics
