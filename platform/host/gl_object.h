// host::GlObject: reference-counted base of the host's GL objects. A new
// object holds one reference for its creator; Release drops one and deletes
// the object at zero.
#pragma once

namespace host {

class GlObject {
public:
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    void Retain() { ++refs_; }
    void Release() {
        if (--refs_ == 0) delete this;
    }
    int RefCount() const { return refs_; }

protected:
    GlObject() : refs_(1) {}
    virtual ~GlObject() {}

private:
    int refs_;
};

// Releases *object when set and clears it.
template <typename T>
inline void SafeRelease(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace host
