#include "engine/render/Shader.h"

#include "engine/core/Assets.h"
#include "engine/data/Log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace furrow {

Shader::Shader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {
    ParsePragmas();
}

Shader::~Shader() { DropGpu(); }

namespace {
// Reads the whole file in one go and leaves out untouched when it cannot be opened.
bool ReadShaderFile(const std::string& file, std::string& out) {
    std::ifstream in(Assets::Root() / "shaders" / file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Replaces lines `#include "File.glsl"` with that file from assets/shaders,
// each file once.
std::string ResolveIncludes(const std::string& src, std::vector<std::string>& seen) {
    std::istringstream in(src);
    std::string out, line;
    while (std::getline(in, line)) {
        // Takes the name between the first two quotes. In #include "Fog.glsl" they stand at 9 and
        // 18, so 8 characters from 10 are taken. The directive must start the line; an indented
        // one is passed through as ordinary text.
        auto q1 = line.find('"');
        auto q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        if (line.rfind("#include", 0) != 0 || q2 == std::string::npos) {
            out += line + "\n";
            continue;
        }
        std::string file = line.substr(q1 + 1, q2 - q1 - 1), text;
        if (std::find(seen.begin(), seen.end(), file) != seen.end()) continue;
        // The name is noted before going deeper, so files that include each other do not recurse
        // forever.
        seen.push_back(file);
        // A missing include is logged and its line dropped, while the rest of the shader still
        // loads.
        if (!ReadShaderFile(file, text)) {
            Log::Error("shader include \"" + file + "\" not found");
            continue;
        }
        out += ResolveIncludes(text, seen);
    }
    return out;
}
} // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string text;
    std::shared_ptr<Shader> shader;
    if (ReadShaderFile(name + ".glsl", text)) {
        std::vector<std::string> seen;
        shader = std::make_shared<Shader>(name, ResolveIncludes(text, seen));
    } else {
        Log::Warning("shader \"" + name + "\" not found in assets/shaders");
    }
    // A failed lookup is cached as nullptr too, so a missing shader is warned about once and its
    // file is not tried again.
    cache[name] = shader;
    return shader;
}

void Shader::ParsePragmas() {
    std::istringstream in(source_);
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, key, value;
        words >> hash >> key >> value;
        if (hash != "#pragma" ||
            (key != "blend" && key != "zwrite" && key != "ztest" && key != "cull" && key != "queue")) {
            out += line + "\n";
            continue;
        }
        if (key == "blend")
            blend = value == "alpha"           ? BlendMode::Alpha
                    : value == "add"           ? BlendMode::Additive
                    : value == "premultiplied" ? BlendMode::Premultiplied
                                               : BlendMode::Opaque;
        else if (key == "zwrite")
            zWrite = value != "off";
        else if (key == "ztest")
            zTest = value != "off";
        else if (key == "cull")
            cull = value == "off" ? CullMode::Off : value == "front" ? CullMode::Front : CullMode::Back;
        else
            queue = std::atoi(value.c_str());
        // Keep line numbers of compiler messages right.
        out += "\n";
    }
    source_ = out;
    if (blend != BlendMode::Opaque && queue == 2000) queue = 3000;
}

// Both stages share one source text, and the VERTEX or FRAGMENT define selects the part to
// compile. Keywords become defines ahead of it.
std::string Shader::StageSource(Stage stage, const std::vector<std::string>& keywords,
                                GraphicsContext::Api api) const {
    std::string s = GraphicsContext::ShaderPrefix(api);
    s += stage == Stage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    for (const auto& k : keywords)
        s += "#define " + k + " 1\n";
    // Restarts the numbering so that compiler messages count from the shader text, not from the
    // prefix and defines. Includes are already expanded, so the numbers refer to the expanded
    // text.
    s += "#line 1\n";
    s += source_;
    return s;
}

namespace {
// Adds to the error text rather than replacing it, so failures in both stages are reported
// together. Returns 0 after deleting a shader that failed.
unsigned Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint sh = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        error += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(log);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}
} // namespace

// Returns the program for a keyword list, or 0 on failure with the reason in error. Failures are
// cached like successes, so a broken variant is compiled and logged once until ReleaseGpu clears
// it.
unsigned Shader::Program(const std::vector<std::string>& keywords, std::string* error) {
    if (!GraphicsContext::active()) {
        if (error) *error = "no GL context";
        return 0;
    }
    // The order of keywords counts: A, B gives the key "A B " and B, A gives "B A ", which are
    // separate variants.
    std::string key;
    for (const auto& k : keywords)
        key += k + " ";
    auto [it, fresh] = variants_.try_emplace(key);
    Variant& v = it->second;
    if (fresh) {
        TrackGpu();
        std::string err;
        auto api = GraphicsContext::api();
        unsigned vs = Compile(GL_VERTEX_SHADER, StageSource(Stage::Vertex, keywords, api), err);
        unsigned fs = Compile(GL_FRAGMENT_SHADER, StageSource(Stage::Fragment, keywords, api), err);
        if (vs && fs) {
            GLuint p = glCreateProgram();
            glAttachShader(p, vs);
            glAttachShader(p, fs);
            glLinkProgram(p);
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (ok) {
                v.program = p;
                GLint count = 0;
                glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
                for (GLint i = 0; i < count; ++i) {
                    char buf[256];
                    GLint size = 0;
                    GLenum type = 0;
                    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buf, nullptr, &size, &type, buf);
                    std::string n = buf;
                    // GL reports an array by its first element, such as u_PointLightPos[0];
                    // cutting at the bracket lets callers look it up by its plain name.
                    if (auto b = n.find('['); b != std::string::npos) n.resize(b);
                    v.uniforms[n] = {glGetUniformLocation(p, buf), type};
                }
            } else {
                char log[2048] = {};
                glGetProgramInfoLog(p, sizeof log, nullptr, log);
                err += "link: " + std::string(log);
                glDeleteProgram(p);
            }
        }
        // A linked program no longer needs its shader objects; GL frees them once they are not
        // attached to any program.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        v.error = err;
        if (!v.program)
            Log::Error("shader \"" + name_ + "\" [" + key + "]: " + err);
        else
            byProgram_[v.program] = &v;
    }
    if (error) *error = v.error;
    return v.program;
}

// Gives nullptr both for a program this shader did not build and for a uniform that is not active
// in it, for instance one the GLSL compiler removed as unused.
const Shader::Variant::Uniform* Shader::Find(unsigned program, const std::string& uniform) {
    auto p = byProgram_.find(program);
    if (p == byProgram_.end()) return nullptr;
    auto it = p->second->uniforms.find(uniform);
    return it == p->second->uniforms.end() ? nullptr : &it->second;
}

// GL ignores uniform writes to location -1, so a missing uniform needs no special case when
// setting values.
int Shader::UniformLocation(unsigned program, const std::string& uniform) {
    auto* u = Find(program, uniform);
    return u ? u->location : -1;
}

// True only for a single float; vectors, integers and unknown names give false.
bool Shader::UniformIsFloat(unsigned program, const std::string& uniform) {
    auto* u = Find(program, uniform);
    return u && u->type == GL_FLOAT;
}

// Clears both maps, as byProgram_ would otherwise point at destroyed variants. The source text
// stays, so the next Program call compiles again, including variants that failed before.
void Shader::ReleaseGpu() {
    for (auto& [k, v] : variants_)
        if (v.program) glDeleteProgram(v.program);
    variants_.clear();
    byProgram_.clear();
}

} // namespace furrow
