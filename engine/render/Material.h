#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureSource.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace furrow {

// A shader with named parameters and keywords. Parameters are uniforms of
// the same name; a texture takes the next free unit. Render state starts as
// the shader declares and can be changed per material.
class Material {
public:
    using Value = std::variant<float, int, Vector4, Matrix4x4, std::shared_ptr<TextureSource>>;

    explicit Material(std::shared_ptr<Shader> shader);
    // By shader name from assets/shaders; a missing shader leaves the
    // material unusable (it draws nothing) but safe to use.
    explicit Material(const std::string& shaderName);
    Material(const Material& other) = default;

    // The material every renderer of this shader shares unless given one.
    static const std::shared_ptr<Material>& Default(const std::string& shaderName);

    std::string name;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(const std::string& id, float v) { Set(id, v); }
    void SetInt(const std::string& id, int v) { Set(id, v); }
    void SetVector(const std::string& id, Vector4 v) { Set(id, v); }
    void SetColor(const std::string& id, Color c) { Set(id, Vector4(c)); }
    void SetMatrix(const std::string& id, const Matrix4x4& m) { Set(id, m); }
    void SetTexture(const std::string& id, std::shared_ptr<TextureSource> t) { Set(id, std::move(t)); }
    // Vectors and colours of up to 16 entries, as uniform arrays.
    void SetVectorArray(const std::string& id, const std::vector<Vector4>& values);

    float GetFloat(const std::string& id) const;
    int GetInt(const std::string& id) const;
    Vector4 GetVector(const std::string& id) const;
    Color GetColor(const std::string& id) const;
    Matrix4x4 GetMatrix(const std::string& id) const;
    std::shared_ptr<TextureSource> GetTexture(const std::string& id) const;
    bool HasProperty(const std::string& id) const;

    // "_Color" and "_MainTex", the names most shaders use.
    Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::white(); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetMainTexture(std::shared_ptr<TextureSource> t) { SetTexture("_MainTex", std::move(t)); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }

    BlendMode blend;
    bool zWrite, zTest;
    CullMode cull;
    int renderQueue;
    bool transparent() const { return renderQueue >= 2500; }

    // Makes this material's program current with its parameters and render
    // state, the engine's per-frame values included. Returns the program,
    // 0 when the shader is missing or failed to compile.
    unsigned SetPass(int pass = 0);
    // Counts every change, so a batch can tell two states apart cheaply.
    unsigned version() const { return version_; }

private:
    struct Param {
        std::string name;
        Value value;
        std::vector<Vector4> array;
    };
    void Set(const std::string& id, Value v);
    const Param* Find(const std::string& id) const;
    std::shared_ptr<Shader> shader_;
    std::vector<Param> params_;
    std::vector<std::string> keywords_;
    unsigned version_ = 0;
};

} // namespace furrow
