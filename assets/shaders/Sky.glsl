// The sky: a gradient from horizon to zenith, the sun's glow, fog at the
// horizon so distant ground melts into it. Drawn behind everything. With
// SKYBOX the colours and stars are the material's and its tint is a grey
// at which 0.5 is neutral; otherwise the colours are the scene's.
#pragma zwrite off
#pragma cull off
#include "Common.glsl"
uniform vec4 _Tint;
#ifdef SKYBOX
uniform vec4 _SkyTop;
uniform vec4 _SkyHorizon;
uniform vec4 _SkyGround;
uniform float _Stars;
#define SKY_TOP _SkyTop
#define SKY_HORIZON _SkyHorizon
#define SKY_GROUND _SkyGround
#define TINT_SCALE 2.0
#else
#define SKY_TOP u_SkyTop
#define SKY_HORIZON u_SkyHorizon
#define SKY_GROUND u_SkyGround
#define TINT_SCALE 1.0
#endif

#ifdef VERTEX
out vec3 v_Dir;
void main() {
    // Far-plane points are linear across the screen, so the view ray can be
    // made per vertex and interpolated.
    vec4 p = u_InvViewProj * vec4(a_Position.xy, 1.0, 1.0);
    v_Dir = p.xyz / p.w - u_CameraPos.xyz;
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_Dir;
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 dir = normalize(v_Dir);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(SKY_HORIZON.rgb, SKY_TOP.rgb, pow(y, 0.55))
                     : mix(SKY_HORIZON.rgb, SKY_GROUND.rgb, pow(-y, 0.4));
#ifdef SKYBOX
    // Stars on a fixed grid of directions, brighter towards the zenith.
    if (_Stars > 0.0 && y > 0.0) {
        vec3 cell = floor(dir * 180.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        c += vec3(smoothstep(0.996, 1.0, h) * _Stars * smoothstep(0.0, 0.3, y));
    }
#endif
    float s = max(dot(dir, -u_SunDir.xyz), 0.0);
    c += u_SunColor.rgb * (pow(s, 900.0) * 1.2 + pow(s, 10.0) * 0.15);
    float haze = 1.0 - smoothstep(0.0, 0.22, abs(y));
    c = mix(c, u_FogColor.rgb, haze * u_FogParams.y * 0.85);
    o_Color = vec4(c * _Tint.rgb * TINT_SCALE, 1.0);
}
#endif
