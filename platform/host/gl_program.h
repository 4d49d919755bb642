// host::GlProgram: a linked GLSL ES program with the game's fixed attribute
// slots, and host::GlProgramState: the uniform values applied with it.
#pragma once

#include <string>
#include <vector>

#include "platform/host/gl_object.h"

namespace host {

// Vertex attribute slots, bound before linking.
enum AttribSlot {
    kSlotPosition = 0,   // "a_position"
    kSlotColor = 1,      // "a_color": 4 normalised unsigned bytes R, G, B, A
    kSlotTexCoord = 2,   // "a_texCoord"
    kSlotTexCoord1 = 3,  // "a_texCoord1"
    kSlotNormal = 6,     // "a_normal"
};

// Built-in uniforms every program may declare:
//   "u_projection" (mat4), "u_modelView" (mat4), "u_mvp" (mat4),
//   "u_normalMatrix" (mat3), and the samplers "u_texture0" (unit 0) and
//   "u_texture1" (unit 1), set once after linking.
class GlProgram : public GlObject {
public:
    // Reads both files through the shader lookup. A missing file, a compile
    // or a link error is logged and still gives an object (one that draws
    // nothing); null only when the arguments are null.
    static GlProgram* CreateFromFiles(const char* vertexFile, const char* fragmentFile);
    static GlProgram* CreateFromSource(const char* vertexSource, const char* fragmentSource, const char* label);

    unsigned Name() const { return program_; }
    bool IsLinked() const { return linked_; }
    const std::string& Label() const { return label_; }
    // -1 when the program has no such active uniform. GL is asked once per
    // name; the answers are kept.
    int UniformLocation(const char* name) const;
    // Makes the program current (program 0 when it failed to link).
    void Use() const;
    // Uploads a uniform of the current program (which must be this one)
    // unless it already holds those bytes: GL keeps uniform values per
    // program, and this program is the only one to set its own.
    void UploadInt(int location, int value) const;
    void UploadFloats(int location, int count, const float* values) const;  // count 1..4
    void UploadMatrix3(int location, const float* values) const;
    void UploadMatrix4(int location, const float* values) const;

    int projectionLocation;
    int modelViewLocation;
    int mvpLocation;
    int normalMatrixLocation;

private:
    enum { kCachedNames = 16, kNameLength = 32, kCachedValues = 24 };
    struct CachedName {
        char name[kNameLength];
        int location;
    };
    struct CachedValue {
        int location;
        int size;  // bytes
        unsigned char bytes[16 * 4];
    };

    GlProgram();
    ~GlProgram() override;
    bool Build(const char* vertexSource, const char* fragmentSource);
    // False when the location already holds these bytes; remembers them.
    bool ValueChanged(int location, const void* bytes, int size) const;

    unsigned program_;
    unsigned generation_;
    bool linked_;
    std::string label_;
    mutable CachedName names_[kCachedNames];
    mutable int nameCount_;
    mutable CachedValue values_[kCachedValues];
    mutable int valueCount_;
};

// Where CreateFromFiles looks for shader files: "<dir>/<name>" as a plain
// file. Empty (the default) finds them among the assets through the search
// paths (the shell adds "shaders"), never in the pack.
void SetShaderDirectory(const char* dir);
// Full path of a shader file, empty when not found.
std::string FindShaderFile(const char* name);

// Uniform values by location, uploaded when the state is applied. The values
// persist: set once, uploaded with every apply.
class GlProgramState : public GlObject {
public:
    // Holds a reference to the program. Null for a null program.
    static GlProgramState* Create(GlProgram* program);

    GlProgram* Program() const { return program_; }

    // Negative locations are ignored.
    void SetInt(int location, int value);
    void SetFloat(int location, float value);
    void SetVec2(int location, const float* value);
    void SetVec3(int location, const float* value);
    void SetVec4(int location, const float* value);
    void SetMat4(int location, const float* value);
    // A sampler fed by the GL texture name. Applied on the units from 7 down
    // to 2 in the order set: OpenGL ES 2 guarantees eight, and the graphics
    // device's slots 0 and 1 carry the main and the reflection texture. A
    // texture on a unit that a device slot also uses wins for that draw;
    // textures beyond six are not applied.
    void SetTexture(int location, unsigned textureName);

    // Uses the program, uploads the stored values, and the built-ins from the
    // top of the projection stack and the given model-view matrix (16 floats,
    // row-vector convention).
    void Apply(const float* modelView) const;

    int ValueCount() const { return static_cast<int>(values_.size()); }

private:
    enum Type { kInt, kFloat, kVec2, kVec3, kVec4, kMat4, kTexture };
    struct Value {
        int location;
        Type type;
        int i;
        float f[16];
    };

    explicit GlProgramState(GlProgram* program);
    ~GlProgramState() override;
    Value& Slot(int location, Type type);

    GlProgram* program_;
    std::vector<Value> values_;
};

// 4x4 helpers in the row-vector convention (points are rows, multiplied on
// the left; the translation is the fourth row).
// out = a then b (a * b as row-major products). out may alias neither input.
void MultiplyMatrix4(const float* a, const float* b, float* out);
// The 3x3 matrix, column-major for glUniformMatrix3fv, that maps object-space
// normals of the model-view matrix mv into view space: the inverse transpose
// of its upper 3x3. A singular matrix gives its plain 3x3 part.
void NormalMatrix3(const float* mv, float* out);

}  // namespace host
