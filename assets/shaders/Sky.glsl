// The sky: a gradient from horizon to zenith, the sun's glow, fog at the
// horizon so distant ground melts into it. Drawn behind everything.
#pragma zwrite off
#pragma cull off
#include "Common.glsl"
uniform vec4 _Tint;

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
    vec3 c = y > 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(y, 0.55))
                     : mix(u_SkyHorizon.rgb, u_SkyGround.rgb, pow(-y, 0.4));
    float s = max(dot(dir, -u_SunDir.xyz), 0.0);
    c += u_SunColor.rgb * (pow(s, 900.0) * 1.2 + pow(s, 10.0) * 0.15);
    float haze = 1.0 - smoothstep(0.0, 0.22, abs(y));
    c = mix(c, u_FogColor.rgb, haze * u_FogParams.y * 0.85);
    o_Color = vec4(c * _Tint.rgb, 1.0);
}
#endif
