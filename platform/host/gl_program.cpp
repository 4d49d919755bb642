/*
 * Builds GLSL ES programs from files or source strings and uploads their uniforms, skipping values
 * GL already holds. A file that cannot be read, or a failed compile or link, still yields an
 * object, but an unlinked one whose Use selects program 0. A GlProgramState keeps values by
 * location; Apply makes its program current first, because glUniform calls act on the current
 * program, and then sends the stored values and the matrices taken from the projection stack.
 * Program changes and texture bindings go through the shared caches of gl_cache.h and gl_state.h,
 * so they stay in step with other drawing code.
 */
#include "platform/host/gl_program.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host/asset_manager.h"
#include "platform/host/gl_cache.h"
#include "platform/host/gl_state.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"

namespace host {

namespace {

// Texture uniforms take the units from the top down to this one; below it
// the graphics device binds the main and the reflection texture.
constexpr int kFirstUniformTextureUnit = 2;

// The function-local static is constructed on first use, so the order in which global objects are
// initialised does not matter.
std::string& ShaderDirectory() {
    static std::string dir;
    return dir;
}

// Shader files are plain assets (never in the pack) or, with a shader
// directory set, plain files.
bool ReadTextFile(const std::string& path, std::string* out) {
    out->clear();
    // The same directory test as in FindShaderFile, so the path is opened by the route that
    // produced it. Changing the directory between the two calls would send an asset path to fopen,
    // or the reverse.
    if (!ShaderDirectory().empty()) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return false;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out->append(buffer, n);
        // fread returns 0 at the end of the file and on an error alike; only ferror tells a
        // complete source from one cut short.
        bool ok = std::ferror(f) == 0;
        std::fclose(f);
        return ok;
    }
    Asset* asset = AssetOpen(path.c_str());
    if (asset == nullptr) return false;
    char buffer[4096];
    int n;
    while ((n = AssetRead(asset, buffer, sizeof(buffer))) > 0) out->append(buffer, size_t(n));
    AssetClose(asset);
    // The loop ends on zero or on a negative result, and only zero counts as success. Text read
    // before a failure stays in out, so callers must check the result.
    return n == 0;
}

void LogShaderLog(const char* label, const char* what, const std::vector<char>& log) {
    Log("gl", "%s: %s failed\n%s", label, what, log.empty() ? "" : log.data());
}

unsigned CompileShader(unsigned type, const char* source, const char* label) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than GL reports, all zeros, so the text passed to %s is terminated
        // whatever GL writes. A reported length of 0 gives a vector holding a single terminator,
        // which prints as an empty string.
        std::vector<char> log(length > 0 ? length + 1 : 1, '\0');
        if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
        LogShaderLog(label, type == GL_VERTEX_SHADER ? "vertex shader compile" : "fragment shader compile", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void SetShaderDirectory(const char* dir) {
    ShaderDirectory() = dir != nullptr ? dir : "";
}

std::string FindShaderFile(const char* name) {
    if (name == nullptr || name[0] == '\0') return std::string();
    if (ShaderDirectory().empty()) return FullPathForFilename(name);
    std::string path = ShaderDirectory() + "/" + name;
    // Opening the file is the existence test; the handle is closed at once and ReadTextFile opens
    // the path again.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::string();
    std::fclose(f);
    return path;
}

// The name and value arrays start uninitialised. Only entries below nameCount_ and valueCount_ are
// read, so both counts must start at zero.
GlProgram::GlProgram()
    : projectionLocation(-1), modelViewLocation(-1), mvpLocation(-1), normalMatrixLocation(-1), program_(0),
      generation_(GlContextGeneration()), linked_(false), nameCount_(0), valueCount_(0) {}

GlProgram::~GlProgram() {
    // After a context rebuild the number in program_ may name someone else's program, so it is
    // deleted only within the generation it was made in. The cache forgets it first; otherwise a
    // new program given the same number could be taken for the current one and never be bound.
    if (program_ != 0 && generation_ == GlContextGeneration()) {
        ForgetProgram(program_);
        glDeleteProgram(program_);
    }
}

GlProgram* GlProgram::CreateFromFiles(const char* vertexFile, const char* fragmentFile) {
    if (vertexFile == nullptr || fragmentFile == nullptr) return nullptr;
    std::string label = std::string(vertexFile) + "+" + fragmentFile;
    std::string vertexPath = FindShaderFile(vertexFile);
    std::string fragmentPath = FindShaderFile(fragmentFile);
    std::string vertexSource, fragmentSource;
    // Both files are tried before giving up, so one run logs both names when both are missing.
    bool found = true;
    if (vertexPath.empty() || !ReadTextFile(vertexPath, &vertexSource)) {
        Log("gl", "shader file \"%s\" not found", vertexFile);
        found = false;
    }
    if (fragmentPath.empty() || !ReadTextFile(fragmentPath, &fragmentSource)) {
        Log("gl", "shader file \"%s\" not found", fragmentFile);
        found = false;
    }
    if (!found) {
        GlProgram* empty = new GlProgram();
        empty->label_ = label;
        return empty;
    }
    return CreateFromSource(vertexSource.c_str(), fragmentSource.c_str(), label.c_str());
}

GlProgram* GlProgram::CreateFromSource(const char* vertexSource, const char* fragmentSource, const char* label) {
    if (vertexSource == nullptr || fragmentSource == nullptr) return nullptr;
    GlProgram* program = new GlProgram();
    program->label_ = label != nullptr ? label : "program";
    program->Build(vertexSource, fragmentSource);
    return program;
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
    unsigned vs = CompileShader(GL_VERTEX_SHADER, vertexSource, label_.c_str());
    unsigned fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, label_.c_str());
    // Both stages are compiled before this test, so errors in each are logged together. The stage
    // that did succeed has to be deleted here, since no program owns it yet.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    if (program == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect only at the next link, so these calls must come before
    // glLinkProgram. Vertex data set up by slot number then fits each program without asking it
    // for locations.
    glBindAttribLocation(program, kSlotPosition, "a_position");
    glBindAttribLocation(program, kSlotColor, "a_color");
    glBindAttribLocation(program, kSlotTexCoord, "a_texCoord");
    glBindAttribLocation(program, kSlotTexCoord1, "a_texCoord1");
    glBindAttribLocation(program, kSlotNormal, "a_normal");
    glLinkProgram(program);
    // The shaders live on in the program only as long as it needs them.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(length > 0 ? length + 1 : 1, '\0');
        if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
        LogShaderLog(label_.c_str(), "link", log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // Must be set before the sampler setup below: UniformLocation returns -1 while linked_ is
    // false, and UploadInt would then silently skip both samplers.
    linked_ = true;
    projectionLocation = glGetUniformLocation(program, "u_projection");
    modelViewLocation = glGetUniformLocation(program, "u_modelView");
    mvpLocation = glGetUniformLocation(program, "u_mvp");
    normalMatrixLocation = glGetUniformLocation(program, "u_normalMatrix");
    // Nothing in the game sets the samplers: fix them to units 0 and 1 now,
    // and leave the current program as it was.
    unsigned current = 0;
    // When the cache does not know the current program, GL is asked, so that the second UseProgram
    // below restores the real one instead of program 0.
    bool known = CurrentProgram(&current);
    if (!known) {
        GLint name = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &name);
        current = static_cast<unsigned>(name);
    }
    UseProgram(program);
    UploadInt(UniformLocation("u_texture0"), 0);
    UploadInt(UniformLocation("u_texture1"), 1);
    UseProgram(current);
    return true;
}

// Looks through the names asked so far, then asks GL. A -1 is remembered like any other answer, so
// asking again for an absent uniform costs no GL call. An unlinked program answers -1 without
// asking.
int GlProgram::UniformLocation(const char* name) const {
    if (!linked_ || name == nullptr) return -1;
    for (int i = 0; i < nameCount_; ++i)
        if (std::strcmp(names_[i].name, name) == 0) return names_[i].location;
    int location = glGetUniformLocation(program_, name);
    size_t length = std::strlen(name);
    // A name needs room for its terminator: 31 characters fit the 32-byte field, 32 do not. Longer
    // names, and new ones after the sixteenth, still get the right answer but go to GL each time.
    if (nameCount_ < kCachedNames && length < size_t(kNameLength)) {
        CachedName& n = names_[nameCount_++];
        std::memcpy(n.name, name, length + 1);
        n.location = location;
    }
    return location;
}

void GlProgram::Use() const {
    UseProgram(linked_ ? program_ : 0);
}

// Records the bytes as already sent, so a caller that gets true must make the GL call; skipping it
// would leave the record ahead of GL and suppress later uploads of the same value.
bool GlProgram::ValueChanged(int location, const void* bytes, int size) const {
    for (int i = 0; i < valueCount_; ++i) {
        CachedValue& v = values_[i];
        if (v.location != location) continue;
        // The comparison is on bits, not numbers: 0.0 and -0.0 count as different and cause an
        // upload, which costs a call but is never wrong.
        if (v.size == size && std::memcmp(v.bytes, bytes, size_t(size)) == 0) return false;
        v.size = size;
        std::memcpy(v.bytes, bytes, size_t(size));
        return true;
    }
    // With the table full, further locations are not recorded and return true each time, so their
    // uniforms are uploaded on every call.
    if (valueCount_ < kCachedValues && size <= int(sizeof(values_[0].bytes))) {
        CachedValue& v = values_[valueCount_++];
        v.location = location;
        v.size = size;
        std::memcpy(v.bytes, bytes, size_t(size));
    }
    return true;
}

void GlProgram::UploadInt(int location, int value) const {
    if (location < 0 || !ValueChanged(location, &value, int(sizeof(value)))) return;
    glUniform1i(location, value);
}

void GlProgram::UploadFloats(int location, int count, const float* values) const {
    // A location of -1 means the program lacks the uniform, so callers may pass lookup results
    // unchecked. The same holds for the other uploads.
    if (location < 0 || count < 1 || count > 4) return;
    if (!ValueChanged(location, values, count * int(sizeof(float)))) return;
    switch (count) {
        case 1: glUniform1f(location, values[0]); break;
        case 2: glUniform2fv(location, 1, values); break;
        case 3: glUniform3fv(location, 1, values); break;
        default: glUniform4fv(location, 1, values); break;
    }
}

void GlProgram::UploadMatrix3(int location, const float* values) const {
    if (location < 0 || !ValueChanged(location, values, 9 * int(sizeof(float)))) return;
    glUniformMatrix3fv(location, 1, GL_FALSE, values);
}

void GlProgram::UploadMatrix4(int location, const float* values) const {
    if (location < 0 || !ValueChanged(location, values, 16 * int(sizeof(float)))) return;
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

GlProgramState* GlProgramState::Create(GlProgram* program) {
    if (program == nullptr) return nullptr;
    return new GlProgramState(program);
}

// The reference keeps the program alive as long as this state, so Apply can use the pointer
// unchecked. The reserve below only saves early reallocations; it is no limit.
GlProgramState::GlProgramState(GlProgram* program) : program_(program) {
    program_->Retain();
    values_.reserve(8);
}

GlProgramState::~GlProgramState() {
    program_->Release();
}

// Finds the entry for the location or appends a zeroed one. Setting a location again keeps its
// place in the list, which matters for textures because Apply hands out units in list order. The
// reference is valid only until the next append, which may move the vector's storage, so callers
// write through it at once.
GlProgramState::Value& GlProgramState::Slot(int location, Type type) {
    for (Value& v : values_) {
        if (v.location == location) {
            v.type = type;
            return v;
        }
    }
    Value v;
    std::memset(&v, 0, sizeof(v));
    v.location = location;
    v.type = type;
    values_.push_back(v);
    return values_.back();
}

void GlProgramState::SetInt(int location, int value) {
    if (location < 0) return;
    Slot(location, kInt).i = value;
}

void GlProgramState::SetFloat(int location, float value) {
    if (location < 0) return;
    Slot(location, kFloat).f[0] = value;
}

void GlProgramState::SetVec2(int location, const float* value) {
    if (location < 0 || value == nullptr) return;
    std::memcpy(Slot(location, kVec2).f, value, 2 * sizeof(float));
}

void GlProgramState::SetVec3(int location, const float* value) {
    if (location < 0 || value == nullptr) return;
    std::memcpy(Slot(location, kVec3).f, value, 3 * sizeof(float));
}

void GlProgramState::SetVec4(int location, const float* value) {
    if (location < 0 || value == nullptr) return;
    std::memcpy(Slot(location, kVec4).f, value, 4 * sizeof(float));
}

void GlProgramState::SetMat4(int location, const float* value) {
    if (location < 0 || value == nullptr) return;
    std::memcpy(Slot(location, kMat4).f, value, 16 * sizeof(float));
}

void GlProgramState::SetTexture(int location, unsigned textureName) {
    if (location < 0) return;
    // The name is kept bit for bit in the int field; Apply casts it back to unsigned.
    Slot(location, kTexture).i = static_cast<int>(textureName);
}

void GlProgramState::Apply(const float* modelView) const {
    program_->Use();
    if (!program_->IsLinked()) return;
    // Units count down from 7. With three textures set, the first gets unit 7, the second 6 and
    // the third 5; the sixth gets 2, and a seventh finds unit at 1 and is skipped.
    int unit = kMaxTextureUnits - 1;
    for (const Value& v : values_) {
        switch (v.type) {
            case kInt: program_->UploadInt(v.location, v.i); break;
            case kFloat: program_->UploadFloats(v.location, 1, v.f); break;
            case kVec2: program_->UploadFloats(v.location, 2, v.f); break;
            case kVec3: program_->UploadFloats(v.location, 3, v.f); break;
            case kVec4: program_->UploadFloats(v.location, 4, v.f); break;
            case kMat4: program_->UploadMatrix4(v.location, v.f); break;
            case kTexture:
                if (unit >= kFirstUniformTextureUnit) {
                    BindTexture2D(unit, static_cast<unsigned>(v.i));
                    // The sampler uniform holds the unit number, not the texture name, so swapping
                    // textures in the same order rebinds units without a new upload.
                    program_->UploadInt(v.location, unit);
                    --unit;
                }
                break;
        }
    }
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float* mv = modelView != nullptr ? modelView : kIdentity;
    const float* projection = TopProjection();
    // Row-vector matrices read as column-major are already the transposes GL
    // wants, so they upload untransposed and the shader multiplies M * v.
    program_->UploadMatrix4(program_->projectionLocation, projection);
    program_->UploadMatrix4(program_->modelViewLocation, mv);
    // The product and the normal matrix are computed only for programs that use them; the two
    // uploads above need no test because UploadMatrix4 ignores -1.
    if (program_->mvpLocation >= 0) {
        float mvp[16];
        MultiplyMatrix4(mv, projection, mvp);
        program_->UploadMatrix4(program_->mvpLocation, mvp);
    }
    if (program_->normalMatrixLocation >= 0) {
        float normal[9];
        NormalMatrix3(mv, normal);
        program_->UploadMatrix3(program_->normalMatrixLocation, normal);
    }
}

// The result applies a first. If a moves by 5 in x (a[12] = 5) and b doubles x (b[0] = 2), out[12]
// is 5 * 2 = 10: moved, then scaled. Elements of out are written while a and b are still being
// read, hence the ban on aliasing.
void MultiplyMatrix4(const float* a, const float* b, float* out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
    }
}

// Example: a scale of 2 in x alone gives det = 2 and cofactors 1, 2, 2 on the diagonal, so out has
// 0.5, 1, 1 there. Lengths are not restored, so a shader that needs unit normals must normalise.
void NormalMatrix3(const float* mv, float* out) {
    // A = upper 3x3 of the row-vector matrix; GL's matrix is A transposed,
    // so its inverse transpose is inverse(A). Written column-major.
    const float a = mv[0], b = mv[1], c = mv[2];
    const float d = mv[4], e = mv[5], f = mv[6];
    const float g = mv[8], h = mv[9], i = mv[10];
    float cof[9] = {e * i - f * h, -(d * i - f * g), d * h - e * g,
                    -(b * i - c * h), a * i - c * g, -(a * h - b * g),
                    b * f - c * e, -(a * f - c * d), a * e - b * d};
    float det = a * cof[0] + b * cof[1] + c * cof[2];
    // Avoids dividing by zero or nearly so. The determinant grows with the cube of a uniform
    // scale, so scales below about 0.0001 also take this branch.
    if (std::fabs(det) < 1e-12f) {
        // Column-major of A transposed is A's row-major order.
        const float plain[9] = {a, b, c, d, e, f, g, h, i};
        std::memcpy(out, plain, sizeof(plain));
        return;
    }
    float inv = 1.0f / det;
    // inverse(A)(r, c) = cof(c, r) / det; column-major puts (r, c) at [c * 3 + r],
    // so out[c * 3 + r] = cof[c * 3 + r] / det.
    for (int k = 0; k < 9; ++k) out[k] = cof[k] * inv;
}

}  // namespace host
