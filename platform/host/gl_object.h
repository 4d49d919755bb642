// host::GlObject: the base of the host's GL objects (programs, states,
// buffers, textures), reference-counted like every host object: a new object
// holds one reference for its creator; Release drops one and deletes the
// object at zero.
#pragma once

#include "platform/host/ref_object.h"

namespace host {

class GlObject : public RefObject {
protected:
    GlObject() {}
};

}  // namespace host
