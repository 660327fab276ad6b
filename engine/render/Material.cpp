/*
 * Keeps a shader, its render state, named parameters and keywords, and makes them current for
 * drawing. Setters only change CPU-side data; SetPass does the GL work, choosing the program for
 * the keywords, applying state, then uploading globals followed by the material's own parameters.
 * Parameters are a small list searched by name, each holding one typed value and perhaps a vector
 * array. version_ grows with changes to shader, parameters and keywords, but not with direct
 * writes to public state such as blend.
 */
#include "engine/render/Material.h"

#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>

namespace furrow {

// Render state starts as a copy of the shader's and may then be changed per material. Without a
// shader it falls back to opaque, depth-tested, back-culled drawing in queue 2000.
Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    blend = shader_ ? shader_->blend : BlendMode::Opaque;
    zWrite = shader_ ? shader_->zWrite : true;
    zTest = shader_ ? shader_->zTest : true;
    cull = shader_ ? shader_->cull : CullMode::Back;
    renderQueue = shader_ ? shader_->queue : 2000;
    // GLSL ES has no uniform defaults: the tints start white.
    SetColor("_Color", Color::white());
    SetColor("_Tint", Color::white());
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

// One shared instance per shader name, made on first request. A change made through it shows
// everywhere the same default is used.
const std::shared_ptr<Material>& Material::Default(const std::string& shaderName) {
    static std::map<std::string, std::shared_ptr<Material>> defaults;
    auto& m = defaults[shaderName];
    if (!m) {
        m = std::make_shared<Material>(shaderName);
        m->name = shaderName;
    }
    return m;
}

// Overwrites any per-material state with the new shader's, but keeps parameters and keywords. A
// null shader leaves the state alone, and SetPass then returns 0.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    if (shader_) {
        blend = shader_->blend;
        zWrite = shader_->zWrite;
        zTest = shader_->zTest;
        cull = shader_->cull;
        renderQueue = shader_->queue;
    }
    ++version_;
}

// Replaces the value in place, even with one of another type, or appends a new entry. Clearing the
// array lets a plain value take over from an earlier SetVectorArray.
void Material::Set(const std::string& id, Value v) {
    ++version_;
    for (auto& p : params_)
        if (p.name == id) {
            p.value = std::move(v);
            p.array.clear();
            return;
        }
    params_.push_back({id, std::move(v), {}});
}

void Material::SetVectorArray(const std::string& id, const std::vector<Vector4>& values) {
    // Set creates the entry and empties its array, so the loop below is sure to find it. An empty
    // input leaves a single zero vector.
    Set(id, values.empty() ? Vector4{} : values.front());
    for (auto& p : params_)
        if (p.name == id)
            p.array.assign(values.begin(), values.begin() + std::min<std::size_t>(values.size(), 16));
}

// The pointer is into params_, so it holds only until a new parameter is added.
const Material::Param* Material::Find(const std::string& id) const {
    for (auto& p : params_)
        if (p.name == id) return &p;
    return nullptr;
}

bool Material::HasProperty(const std::string& id) const { return Find(id) != nullptr; }

// An int is converted; a missing name or another type reads as 0.
float Material::GetFloat(const std::string& id) const {
    const Param* p = Find(id);
    if (!p) return 0;
    if (auto* f = std::get_if<float>(&p->value)) return *f;
    if (auto* i = std::get_if<int>(&p->value)) return static_cast<float>(*i);
    return 0;
}

int Material::GetInt(const std::string& id) const {
    const Param* p = Find(id);
    if (!p) return 0;
    if (auto* i = std::get_if<int>(&p->value)) return *i;
    // The cast truncates towards zero, so 2.9 reads as 2.
    if (auto* f = std::get_if<float>(&p->value)) return static_cast<int>(*f);
    return 0;
}

Vector4 Material::GetVector(const std::string& id) const {
    const Param* p = Find(id);
    auto* v = p ? std::get_if<Vector4>(&p->value) : nullptr;
    return v ? *v : Vector4{};
}

// Colours are read as plain vectors, so a missing one comes back with all four channels 0, alpha
// included.
Color Material::GetColor(const std::string& id) const {
    Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 Material::GetMatrix(const std::string& id) const {
    const Param* p = Find(id);
    auto* m = p ? std::get_if<Matrix4x4>(&p->value) : nullptr;
    // Identity rather than zeros, so a missing matrix leaves points unchanged.
    return m ? *m : Matrix4x4::identity();
}

std::shared_ptr<TextureSource> Material::GetTexture(const std::string& id) const {
    const Param* p = Find(id);
    auto* t = p ? std::get_if<std::shared_ptr<TextureSource>>(&p->value) : nullptr;
    return t ? *t : nullptr;
}

void Material::EnableKeyword(const std::string& keyword) {
    if (IsKeywordEnabled(keyword)) return;
    // Inserted in sorted place because IsKeywordEnabled does a binary search. The early return
    // above keeps the list free of duplicates.
    keywords_.insert(std::lower_bound(keywords_.begin(), keywords_.end(), keyword), keyword);
    ++version_;
}

void Material::DisableKeyword(const std::string& keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    // Disabling a keyword that is not set leaves version_ as it was.
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

namespace {
// Sets each switch both ways, so nothing leaks in from the material drawn before.
void ApplyState(const Material& m) {
    if (m.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (m.blend) {
        case BlendMode::Alpha:
            // Alpha has its own source factor of 1, so coverage adds up properly in the target:
            // 0.5 drawn over 0 stores 0.5, where the colour factors would store 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            // The colour already contains its alpha, so it is not multiplied again.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Opaque:
            break;
        }
    }
    glDepthMask(m.zWrite ? GL_TRUE : GL_FALSE);
    // With the depth test disabled GL writes no depth either, whatever zWrite says.
    if (m.zTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so the same geometry can be drawn again over itself.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(m.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}
} // namespace

// Returns the program now in use, or 0 when nothing can be drawn: a pass other than 0, no shader,
// no context or no program for these keywords. Callers must skip their draw on 0, as the previous
// program may still be current.
unsigned Material::SetPass(int pass) {
    if (pass != 0 || !shader_ || !GraphicsContext::active()) return 0;
    unsigned program = shader_->Program(ShaderGlobals::Merge(keywords_));
    if (!program) return 0;
    glUseProgram(program);
    ApplyState(*this);
    // Globals go first so that a parameter of the same name overrides them. The result is the
    // first texture unit left free: if it is 3, the material's first texture goes to unit 3 and
    // its second to 4.
    int unit = ShaderGlobals::Apply(*shader_, program, 0);
    for (auto& p : params_) {
        int loc = shader_->UniformLocation(program, p.name);
        // The program does not use this name, which is normal when a keyword variant leaves it
        // out.
        if (loc < 0) continue;
        if (auto* f = std::get_if<float>(&p.value)) {
            glUniform1f(loc, *f);
        } else if (auto* i = std::get_if<int>(&p.value)) {
            // Shaders may declare either; GL wants the matching call.
            if (shader_->UniformIsFloat(program, p.name))
                glUniform1f(loc, static_cast<float>(*i));
            else
                glUniform1i(loc, *i);
        } else if (auto* v = std::get_if<Vector4>(&p.value)) {
            // The array's own length is uploaded, and its elements must lie as four packed floats
            // each.
            if (p.array.empty())
                glUniform4f(loc, v->x, v->y, v->z, v->w);
            else
                glUniform4fv(loc, static_cast<GLsizei>(p.array.size()), &p.array[0].x);
        } else if (auto* m = std::get_if<Matrix4x4>(&p.value)) {
            glUniformMatrix4fv(loc, 1, GL_FALSE, m->m.data());
        } else if (auto* t = std::get_if<std::shared_ptr<TextureSource>>(&p.value)) {
            // An empty texture slot samples white, which leaves a tint multiplied by it unchanged.
            TextureSource* src = t->get() ? t->get() : Texture::White().get();
            src->Bind(unit);
            glUniform1i(loc, unit++);
        }
    }
    return program;
}

} // namespace furrow
