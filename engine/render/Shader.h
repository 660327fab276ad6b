#pragma once
#include "engine/render/GpuResource.h"
#include "engine/render/GraphicsContext.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace furrow {

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };

// One GLSL source with both stages, from assets/shaders/NAME.glsl. The
// stage code sits under "#ifdef VERTEX" and "#ifdef FRAGMENT"; the version
// line is chosen at load time (GL 3.3 core or GLES 3.0) and each material
// keyword becomes a #define, compiled once per keyword set. Render state
// comes from lines like "#pragma blend alpha", "#pragma zwrite off",
// "#pragma ztest off", "#pragma cull off", "#pragma queue 3000".
class Shader : public GpuResource {
public:
    enum class Stage { Vertex, Fragment };

    Shader(std::string name, std::string source);
    ~Shader() override;

    // Loaded once and kept; nullptr when there is no such file.
    static std::shared_ptr<Shader> Find(const std::string& name);

    const std::string& name() const { return name_; }
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
    // Opaque 2000, transparent 3000; higher queues draw later.
    int queue = 2000;

    // The text handed to the compiler for one stage.
    std::string StageSource(Stage stage, const std::vector<std::string>& keywords,
                            GraphicsContext::Api api) const;
    // The linked program for these keywords (sorted), or 0 with the
    // compiler's log; a failed variant is not tried again.
    unsigned Program(const std::vector<std::string>& keywords, std::string* error = nullptr);
    // -1 when the program has no such active uniform.
    int UniformLocation(unsigned program, const std::string& uniform);
    bool UniformIsFloat(unsigned program, const std::string& uniform);

protected:
    void ReleaseGpu() override;

private:
    void ParsePragmas();
    std::string name_, source_;
    struct Variant {
        unsigned program = 0;
        std::string error;
        struct Uniform {
            int location;
            unsigned type;
        };
        std::unordered_map<std::string, Uniform> uniforms;
    };
    const Variant::Uniform* Find(unsigned program, const std::string& uniform);
    std::map<std::string, Variant> variants_;
    std::unordered_map<unsigned, Variant*> byProgram_;
};

} // namespace furrow
