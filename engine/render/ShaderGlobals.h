#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/TextureSource.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Shader;

// Uniforms every pass gets: the camera, the sun, fog, shadows and time,
// set by the renderer, plus whatever game code sets globally. A material's
// own parameter of the same name wins.
class ShaderGlobals {
public:
    static void SetFloat(const std::string& id, float v);
    static void SetVector(const std::string& id, Vector4 v);
    static void SetMatrix(const std::string& id, const Matrix4x4& m);
    static void SetTexture(const std::string& id, TextureSource* t);
    static void SetVectorArray(const std::string& id, const std::vector<Vector4>& v);
    static Matrix4x4 GetMatrix(const std::string& id);
    static void Clear();

    // Keywords every material's variant gets, like POINT_LIGHTS while a
    // point light is near: shaders skip work that is not needed.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static const std::vector<std::string>& keywords();
    // The material's keywords and the global ones, sorted, no repeats.
    static std::vector<std::string> Merge(const std::vector<std::string>& materialKeywords);

    // Uploads the globals into a program that is in use; textures take units
    // from firstUnit on. Returns the next free unit.
    static int Apply(Shader& shader, unsigned program, int firstUnit);

private:
    struct Entry;
    static std::vector<Entry>& Entries();
    static Entry& Slot(const std::string& id);
    static std::vector<std::string>& Keywords();
};

} // namespace furrow
