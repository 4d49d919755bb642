#include "platform/host/gl_program.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host/asset_manager.h"
#include "platform/host/gl_state.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"

namespace host {

namespace {

std::string& ShaderDirectory() {
    static std::string dir;
    return dir;
}

// Shader files are plain assets (never in the pack) or, with a shader
// directory set, plain files.
bool ReadTextFile(const std::string& path, std::string* out) {
    out->clear();
    if (!ShaderDirectory().empty()) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return false;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out->append(buffer, n);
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
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::string();
    std::fclose(f);
    return path;
}

GlProgram::GlProgram()
    : projectionLocation(-1), modelViewLocation(-1), mvpLocation(-1), normalMatrixLocation(-1), program_(0),
      generation_(GlContextGeneration()), linked_(false) {}

GlProgram::~GlProgram() {
    if (program_ != 0 && generation_ == GlContextGeneration()) glDeleteProgram(program_);
}

GlProgram* GlProgram::CreateFromFiles(const char* vertexFile, const char* fragmentFile) {
    if (vertexFile == nullptr || fragmentFile == nullptr) return nullptr;
    std::string label = std::string(vertexFile) + "+" + fragmentFile;
    std::string vertexPath = FindShaderFile(vertexFile);
    std::string fragmentPath = FindShaderFile(fragmentFile);
    std::string vertexSource, fragmentSource;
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
    linked_ = true;
    projectionLocation = glGetUniformLocation(program, "u_projection");
    modelViewLocation = glGetUniformLocation(program, "u_modelView");
    mvpLocation = glGetUniformLocation(program, "u_mvp");
    normalMatrixLocation = glGetUniformLocation(program, "u_normalMatrix");
    // Nothing in the game sets the samplers: fix them to units 0 and 1 now.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(program);
    GLint t0 = glGetUniformLocation(program, "u_texture0");
    GLint t1 = glGetUniformLocation(program, "u_texture1");
    if (t0 >= 0) glUniform1i(t0, 0);
    if (t1 >= 0) glUniform1i(t1, 1);
    glUseProgram(static_cast<GLuint>(current));
    return true;
}

int GlProgram::UniformLocation(const char* name) const {
    if (!linked_ || name == nullptr) return -1;
    return glGetUniformLocation(program_, name);
}

void GlProgram::Use() const {
    glUseProgram(linked_ ? program_ : 0);
}

GlProgramState* GlProgramState::Create(GlProgram* program) {
    if (program == nullptr) return nullptr;
    return new GlProgramState(program);
}

GlProgramState::GlProgramState(GlProgram* program) : program_(program) {
    program_->Retain();
    values_.reserve(8);
}

GlProgramState::~GlProgramState() {
    program_->Release();
}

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
    Slot(location, kTexture).i = static_cast<int>(textureName);
}

void GlProgramState::Apply(const float* modelView) const {
    program_->Use();
    if (!program_->IsLinked()) return;
    int unit = 8;  // above the device's eight texture slots
    for (const Value& v : values_) {
        switch (v.type) {
            case kInt: glUniform1i(v.location, v.i); break;
            case kFloat: glUniform1f(v.location, v.f[0]); break;
            case kVec2: glUniform2fv(v.location, 1, v.f); break;
            case kVec3: glUniform3fv(v.location, 1, v.f); break;
            case kVec4: glUniform4fv(v.location, 1, v.f); break;
            case kMat4: glUniformMatrix4fv(v.location, 1, GL_FALSE, v.f); break;
            case kTexture:
                if (unit < kMaxTextureUnits) {
                    BindTexture2D(unit, static_cast<unsigned>(v.i));
                    glUniform1i(v.location, unit);
                    ++unit;
                }
                break;
        }
    }
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float* mv = modelView != nullptr ? modelView : kIdentity;
    const float* projection = TopProjection();
    // Row-vector matrices read as column-major are already the transposes GL
    // wants, so they upload untransposed and the shader multiplies M * v.
    if (program_->projectionLocation >= 0) glUniformMatrix4fv(program_->projectionLocation, 1, GL_FALSE, projection);
    if (program_->modelViewLocation >= 0) glUniformMatrix4fv(program_->modelViewLocation, 1, GL_FALSE, mv);
    if (program_->mvpLocation >= 0) {
        float mvp[16];
        MultiplyMatrix4(mv, projection, mvp);
        glUniformMatrix4fv(program_->mvpLocation, 1, GL_FALSE, mvp);
    }
    if (program_->normalMatrixLocation >= 0) {
        float normal[9];
        NormalMatrix3(mv, normal);
        glUniformMatrix3fv(program_->normalMatrixLocation, 1, GL_FALSE, normal);
    }
}

void MultiplyMatrix4(const float* a, const float* b, float* out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
    }
}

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
