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
    int RefCount() const { return references.load(std::memory_order_relaxed); }

protected:
    virtual ~RefObject();

private:
    std::atomic<int> references;
};

// Retains object when set.
inline void SafeRetain(RefObject* object) {
    if (object) object->Retain();
}

// Releases *object when set and clears the holder's pointer.
template <typename T>
inline void SafeRelease(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace host
