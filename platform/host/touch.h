// A touch object: stays the same object (same address, same id) from the
// touch going down until it ends or is cancelled.
#pragma once

#include "platform/host/geometry.h"

namespace host {

class Touch {
public:
    // Small id, unique among the touches that are down at the same time.
    int GetId() const { return id_; }
    // Location in view pixels, origin top-left, y down.
    Point GetLocation() const { return location_; }
    Point GetPreviousLocation() const { return previous_; }
    Point GetStartLocation() const { return start_; }
    // Pressure from 0 to GetMaxForce(); 0 when the device reports none.
    float GetForce() const { return force_; }
    float GetMaxForce() const { return 1.0f; }

    // Host side.
    void Begin(int id, Point p, float force);
    void MoveTo(Point p, float force);

private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
    float force_ = 0.0f;
};

}  // namespace host
