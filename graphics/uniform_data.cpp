/*
 * Copies, compares and applies a set of named shader values held in seven typed arrays. SetUniform
 * in the header reaches an element through MapName, which asks TypeOf for the array's type code
 * and packs it with the element's index into the name map. Assignment therefore has to carry the
 * arrays and the map over together, while comparison looks at the arrays alone. Bind walks the
 * arrays and hands each value to the state of the device's current shader program.
 */
#include "graphics/uniform_data.h"

#include <cstring>

#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "platform/host/gl_program.h"

namespace {

// Copies element by element so that reused arrays keep their strings'
// storage: the renderer assigns uniforms for every batch of every frame.
template <typename T>
void AssignArray(Nox::Array<Uniform<T> >& to, const Nox::Array<Uniform<T> >& from) {
    // Surplus elements go first, then shared slots are overwritten and missing ones pushed. With 5
    // elements here and 3 in the source, 2 are popped; with 1 here and 3 there, pushes happen at i
    // = 1 and i = 2.
    if (to.Count() > from.Count()) to.Pop(to.Count() - from.Count());
    for (int i = 0; i < from.Count(); ++i) {
        if (i == to.Count()) to.Push();
        to[i].name = from[i].name;
        to[i].value = from[i].value;
    }
}

bool SameName(const CString<char>& a, const CString<char>& b) {
    return a == b;
}

template <typename T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}

template <int N>
bool SameVector(const Vector<float, N>& a, const Vector<float, N>& b) {
    for (int i = 0; i < N; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// For vectors and transforms these plain overloads win over the template above. They must be
// declared before SameArray, or its lookup would not find them and would fall back to the generic
// ==.
bool SameValue(const Vector<float, 2>& a, const Vector<float, 2>& b) {
    return SameVector(a, b);
}
bool SameValue(const Vector<float, 3>& a, const Vector<float, 3>& b) {
    return SameVector(a, b);
}
bool SameValue(const Vector<float, 4>& a, const Vector<float, 4>& b) {
    return SameVector(a, b);
}
// Compares bits, not numbers: 0.0 and -0.0 differ here, though the float and vector comparisons
// treat them as equal.
bool SameValue(const Nox::Transform& a, const Nox::Transform& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

// Compares position by position, so the same uniforms set in another order count as different.
template <typename T>
bool SameArray(const Nox::Array<Uniform<T> >& a, const Nox::Array<Uniform<T> >& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        if (!SameValue(a[i].value, b[i].value) || !SameName(a[i].name, b[i].name)) return false;
    }
    return true;
}

}  // namespace

UniformData::UniformData() : names(64, 0, 0) {}

UniformData::UniformData(const UniformData& other) : names(64, 0, 0) {
    *this = other;
}

UniformData& UniformData::operator=(const UniformData& other) {
    if (this == &other) return *this;
    AssignArray(ints, other.ints);
    AssignArray(floats, other.floats);
    AssignArray(vector2s, other.vector2s);
    AssignArray(vector3s, other.vector3s);
    AssignArray(vector4s, other.vector4s);
    AssignArray(transforms, other.transforms);
    AssignArray(textures, other.textures);
    // The map holds positions in the arrays. They stay right because the arrays were copied in the
    // same order; with a stale map, SetUniform would write to the wrong element.
    names = other.names;
    return *this;
}

bool UniformData::operator==(const UniformData& other) const {
    return SameArray(ints, other.ints) && SameArray(floats, other.floats) && SameArray(vector2s, other.vector2s) &&
           SameArray(vector3s, other.vector3s) && SameArray(vector4s, other.vector4s) &&
           SameArray(transforms, other.transforms) && SameArray(textures, other.textures);
}

// Finds the type by the array's address within this object. MapName stores index * 8 + code: the
// third vector2 has index 2 and code 2, giving 18, and 18 % 8 and 18 / 8 give both back. Codes
// must stay below kTypeCount for this to work.
int UniformData::TypeOf(const void* array) const {
    if (array == &ints) return 0;
    if (array == &floats) return 1;
    if (array == &vector2s) return 2;
    if (array == &vector3s) return 3;
    if (array == &vector4s) return 4;
    if (array == &transforms) return 5;
    if (array == &textures) return 6;
    return 7;  // an array of another object: never matches a stored type
}

// Does nothing without a device, a current shader state or a complete program, so the shader must
// be made current first. Vectors are passed by the address of x, which relies on their components
// lying one after another. A null texture is sent as name 0.
void UniformData::Bind() const {
    Graphics* device = Graphics::Ref();
    if (device == nullptr) return;
    Graphics::ShaderState* state = device->GetCurrentShaderState();
    if (state == nullptr || state->program == nullptr) return;
    host::GlProgram* program = state->program->program;
    host::GlProgramState* values = state->program->state;
    if (program == nullptr || values == nullptr) return;
    for (const Uniform<int>& u : ints) values->SetInt(program->UniformLocation(u.name.c_str()), u.value);
    for (const Uniform<float>& u : floats) values->SetFloat(program->UniformLocation(u.name.c_str()), u.value);
    for (const Uniform<Vector<float, 2> >& u : vector2s) {
        values->SetVec2(program->UniformLocation(u.name.c_str()), &u.value.x);
    }
    for (const Uniform<Vector<float, 3> >& u : vector3s) {
        values->SetVec3(program->UniformLocation(u.name.c_str()), &u.value.x);
    }
    for (const Uniform<Vector<float, 4> >& u : vector4s) {
        values->SetVec4(program->UniformLocation(u.name.c_str()), &u.value.x);
    }
    for (const Uniform<Nox::Transform>& u : transforms) {
        values->SetMat4(program->UniformLocation(u.name.c_str()), u.value.m);
    }
    for (const Uniform<ITexture*>& u : textures) {
        values->SetTexture(program->UniformLocation(u.name.c_str()), u.value != nullptr ? u.value->GetId() : 0);
    }
}
