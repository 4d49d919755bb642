// Reference counting of host objects (GL programs, textures, buffers, layers).
//
// An object starts with one reference, held by whoever made it. Retain adds
// one, Release drops one and deletes the object when none is left. Counting is
// atomic; deleting is the last holder's job, so an object must not be used
// after the Release that may have ended it.
#pragma once

#include <atomic>

namespace host {

class RefObject {
public:
    RefObject() : references(1) {}
    RefObject(const RefObject&) = delete;
    RefObject& operator=(const RefObject&) = delete;

    void Retain() { references.fetch_add(1, std::memory_order_relaxed); }
    // True when this call deleted the object.
    bool Release();
    int ReferenceCount() const { return references.load(std::memory_order_relaxed); }

protected:
    virtual ~RefObject();

private:
    std::atomic<int> references;
};

// Null-safe forms for holders of possibly empty pointers.
inline void SafeRetain(RefObject* object) {
    if (object) object->Retain();
}
inline void SafeRelease(RefObject* object) {
    if (object) object->Release();
}

}  // namespace host
