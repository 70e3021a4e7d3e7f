#pragma once
// A note for whoever edits the object; it does nothing at run time.

#include <string>

#include "engine/scene.h"

namespace Vorn::UI {

class InspectorNotes : public Engine::Component {
public:
    std::string notes;

    void Fields(Engine::FieldVisitor& v) override { v("notes", notes); }
};

}  // namespace Vorn::UI
