/*
 * Keeps a touch's start, previous and current points; Begin makes all three equal.
 */
#include "platform/host/touch.h"

namespace host {

void Touch::Begin(int id, Point p, float force) {
    id_ = id;
    location_ = previous_ = start_ = p;
    force_ = force;
}

void Touch::MoveTo(Point p, float force) {
    previous_ = location_;
    location_ = p;
    force_ = force;
}

}  // namespace host
