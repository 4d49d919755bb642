// UniformData: the named shader uniforms bound with the next draw, in seven
// typed arrays and one name map. One map serves all seven arrays, so a name
// belongs to the type it was first mapped under; a name used with a second
// type is refused.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/hash_map.h"
#include "foundation/transform.h"
#include "foundation/vector.h"

class ITexture;

template <typename T>
struct Uniform {
    CString<char> name;
    T value;
};

class UniformData {
public:
    UniformData();
    UniformData(const UniformData& other);
    UniformData& operator=(const UniformData& other);
    ~UniformData() {}

    // Same names, order and values in all seven arrays (transforms by all 16
    // floats, textures by pointer).
    bool operator==(const UniformData& other) const;
    bool operator!=(const UniformData& other) const { return !(*this == other); }

    // Index of name in array, mapping it (and appending a default element)
    // when new. -1 when the name was first mapped under another type. The map
    // keeps the caller's pointer: names are string literals.
    template <typename T>
    int MapName(const char* name, Nox::Array<Uniform<T> >& array);

    template <typename T>
    void SetUniform(const char* name, const T& value) {
        Nox::Array<Uniform<T> >& array = ArrayFor(static_cast<const T*>(nullptr));
        int index = MapName(name, array);
        if (index < 0) return;
        array[index].name = name;
        array[index].value = value;
    }

    // Sets every uniform on the device's current shader state; names the
    // program lacks are skipped.
    void Bind() const;

    Nox::Array<Uniform<int> > ints;
    Nox::Array<Uniform<float> > floats;
    Nox::Array<Uniform<Vector<float, 2> > > vector2s;
    Nox::Array<Uniform<Vector<float, 3> > > vector3s;
    Nox::Array<Uniform<Vector<float, 4> > > vector4s;
    Nox::Array<Uniform<Nox::Transform> > transforms;
    Nox::Array<Uniform<ITexture*> > textures;
    // Name text -> index * kTypeCount + type.
    HashMap<const char*, int> names;

    static constexpr int kTypeCount = 8;

private:
    Nox::Array<Uniform<int> >& ArrayFor(const int*) { return ints; }
    Nox::Array<Uniform<float> >& ArrayFor(const float*) { return floats; }
    Nox::Array<Uniform<Vector<float, 2> > >& ArrayFor(const Vector<float, 2>*) { return vector2s; }
    Nox::Array<Uniform<Vector<float, 3> > >& ArrayFor(const Vector<float, 3>*) { return vector3s; }
    Nox::Array<Uniform<Vector<float, 4> > >& ArrayFor(const Vector<float, 4>*) { return vector4s; }
    Nox::Array<Uniform<Nox::Transform> >& ArrayFor(const Nox::Transform*) { return transforms; }
    Nox::Array<Uniform<ITexture*> >& ArrayFor(ITexture* const*) { return textures; }

    int TypeOf(const void* array) const;
};

template <typename T>
int UniformData::MapName(const char* name, Nox::Array<Uniform<T> >& array) {
    int type = TypeOf(&array);
    int handle = names.Find(name);
    if (handle != -1) {
        int stored = names.buckets[handle >> 16][handle & 0xFFFF].value;
        if (stored % kTypeCount != type) return -1;
        return stored / kTypeCount;
    }
    int index = array.Count();
    names.Insert(name, index * kTypeCount + type);
    array.Push();
    return index;
}
