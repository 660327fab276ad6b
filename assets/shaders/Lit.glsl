// Flat-shaded vertex colours (or dents, with DENTS) under the sun, point lights, shadows and fog.
#include "Common.glsl"
uniform vec4 _Color;

#ifdef VERTEX
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec3 v_Sky;
out vec3 v_Sun;
out float v_Fog;
out vec4 v_ShadowCoord;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    // The inverse transpose of a rotation-and-scale matrix, without the
    // inverse: dividing by the squared scale keeps sloped faces right.
    mat3 m = mat3(a_Model);
    vec3 n = normalize(m * (a_Normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    v_Normal = n;
#ifdef DENTS
    // A dented surface's vertex colours hold no paint, only the dent: alpha 1 is smooth.
    vec4 vertexColor = vec4(vec3(mix(0.7, 1.0, a_Color.a)), 1.0);
#else
    vec4 vertexColor = a_Color;
#endif
    v_Color = vertexColor * a_Tint * _Color;
    v_Sky = SkyLight(n) * v_Color.rgb;
    v_Sun = SunLight(n) * v_Color.rgb;
    v_Fog = FogAmount(v_WorldPos);
    v_ShadowCoord = ShadowCoord(v_WorldPos, n);
    gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec3 v_Sky;
in vec3 v_Sun;
in float v_Fog;
in vec4 v_ShadowCoord;
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 c = v_Sky + v_Sun * SunShadow(v_ShadowCoord);
#ifdef POINT_LIGHTS
    vec3 n = normalize(v_Normal);
    c += PointLights(gl_FrontFacing ? n : -n, v_WorldPos) * v_Color.rgb;
#endif
    o_Color = vec4(mix(c, u_FogColor.rgb, v_Fog), v_Color.a);
}
#endif
