#pragma once
// The parameters the application was opened with: the query of the launch URL and of every
// deep link that activates the running application, as a loosely typed map (numbers become
// numbers), with a referrer taken from the first of "ref", "referrer" and "referral".
// A module with no initialisation of its own: it listens when created and reads the launch
// URL when it starts.

#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/value.h"
#include "framework/core/initializable.h"

namespace Vorn::ExternalParameters {

// Known addresses for a developer to try the parsing with; no run-time code reads them.
struct DebugData {
    bool documentReferrerTest = false;
    std::string documentReferrer = "https://example.com/page?utm_source=test_source&utm_medium=test_medium";
    bool absoluteURLTest = false;
    std::string absoluteURL = "https://example.com/tools?number=123&double=1.23&text=abc";
    bool getParameters = false;

    void Fields(Engine::FieldVisitor& v) {
        v("documentReferrerTest", documentReferrerTest);
        v("documentReferrer", documentReferrer);
        v("absoluteURLTest", absoluteURLTest);
        v("absoluteURL", absoluteURL);
        v("getParameters", getParameters);
    }
};

class Manager : public Module {
public:
    // The last non-empty parameter set; none before.
    static inline std::optional<Engine::ValueMap> Parameters;
    static inline Engine::Event<const Engine::ValueMap&> OnGetParameters;
    // The last non-empty referrer; none before.
    static inline std::optional<std::string> Referrer;
    static inline Engine::Event<const std::string&> OnGetReferrer;

    DebugData debug;

    void Fields(Engine::FieldVisitor& v) override { v("debug", debug); }

protected:
    void Awake() override;
    void Start() override;

private:
    void TryGetParameters(const std::string& url);
    static Engine::ValueMap ParseQuery(const std::string& query);
    void GetParameters(const Engine::ValueMap& parameters);
    void OnParameters(const Engine::ValueMap& parameters);
    void GetReferrer(const std::string& referrer);

    Engine::Subscription _deepLink;
    Engine::Subscription _referrer;
};

}  // namespace Vorn::ExternalParameters
