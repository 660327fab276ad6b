/*
 * Keeps one process-wide table of named uniform values and one sorted keyword list, both static
 * and shared by all callers. The setters write a value and its kind into the entry for that name,
 * and Apply walks the table to upload the names a given program uses. Merge joins the keyword list
 * with a material's own. There is no locking, so calls must not overlap across threads.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>

namespace furrow {

// kind tells which value field is current; the others may hold leftovers from an earlier setter.
// tex is not owned, so the texture must outlive the entry or be replaced first.
struct ShaderGlobals::Entry {
    std::string name;
    int kind = 0; // 0 float, 1 vector, 2 matrix, 3 texture, 4 vector array
    float f = 0;
    Vector4 v;
    Matrix4x4 m;
    TextureSource* tex = nullptr;
    std::vector<Vector4> array;
};

std::vector<ShaderGlobals::Entry>& ShaderGlobals::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The reference holds only until the next new name is added, since push_back may move the entries.
ShaderGlobals::Entry& ShaderGlobals::Slot(const std::string& id) {
    for (auto& e : Entries())
        if (e.name == id) return e;
    Entries().push_back({});
    Entries().back().name = id;
    return Entries().back();
}

void ShaderGlobals::SetFloat(const std::string& id, float v) {
    auto& e = Slot(id);
    e.kind = 0;
    e.f = v;
}
void ShaderGlobals::SetVector(const std::string& id, Vector4 v) {
    auto& e = Slot(id);
    e.kind = 1;
    e.v = v;
}
void ShaderGlobals::SetMatrix(const std::string& id, const Matrix4x4& m) {
    auto& e = Slot(id);
    e.kind = 2;
    e.m = m;
}
void ShaderGlobals::SetTexture(const std::string& id, TextureSource* t) {
    auto& e = Slot(id);
    e.kind = 3;
    e.tex = t;
}
void ShaderGlobals::SetVectorArray(const std::string& id, const std::vector<Vector4>& v) {
    auto& e = Slot(id);
    e.kind = 4;
    e.array = v;
}

Matrix4x4 ShaderGlobals::GetMatrix(const std::string& id) {
    for (auto& e : Entries())
        if (e.name == id && e.kind == 2) return e.m;
    return Matrix4x4::identity();
}

void ShaderGlobals::Clear() {
    Entries().clear();
    Keywords().clear();
}

std::vector<std::string>& ShaderGlobals::Keywords() {
    static std::vector<std::string> k;
    return k;
}

void ShaderGlobals::EnableKeyword(const std::string& keyword) {
    auto& k = Keywords();
    // Inserting at the lower bound keeps the list sorted and free of repeats, which Merge relies
    // on.
    auto it = std::lower_bound(k.begin(), k.end(), keyword);
    if (it == k.end() || *it != keyword) k.insert(it, keyword);
}

void ShaderGlobals::DisableKeyword(const std::string& keyword) { std::erase(Keywords(), keyword); }

const std::vector<std::string>& ShaderGlobals::keywords() { return Keywords(); }

std::vector<std::string> ShaderGlobals::Merge(const std::vector<std::string>& materialKeywords) {
    const auto& g = Keywords();
    if (g.empty()) return materialKeywords;
    std::vector<std::string> out;
    // Both inputs must be sorted: {A, C} with {B, C} gives {A, B, C}.
    std::set_union(materialKeywords.begin(), materialKeywords.end(), g.begin(), g.end(),
                   std::back_inserter(out));
    return out;
}

int ShaderGlobals::Apply(Shader& shader, unsigned program, int unit) {
    for (auto& e : Entries()) {
        int loc = shader.UniformLocation(program, e.name);
        if (loc < 0) continue;
        switch (e.kind) {
        case 0:
            glUniform1f(loc, e.f);
            break;
        case 1:
            glUniform4f(loc, e.v.x, e.v.y, e.v.z, e.v.w);
            break;
        case 2:
            glUniformMatrix4fv(loc, 1, GL_FALSE, e.m.m.data());
            break;
        case 3:
            // A null texture takes no unit. Starting at unit 3, two bound textures use 3 and 4,
            // and 5 is returned.
            if (!e.tex) break;
            e.tex->Bind(unit);
            glUniform1i(loc, unit++);
            break;
        case 4:
            // The upload reads consecutive floats, so Vector4 must be exactly four packed floats.
            if (!e.array.empty()) glUniform4fv(loc, static_cast<GLsizei>(e.array.size()), &e.array[0].x);
            break;
        }
    }
    return unit;
}

} // namespace furrow
