// Textured, vertex-coloured and blended: sprites, particles, lines, text.
// One-channel textures (text atlases) sample as white with alpha.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Common.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec3 v_WorldPos;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Color = a_Color * a_Tint * _Color;
    v_UV = a_UV;
    gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    if (c.a < 0.004) discard;
#ifndef NO_FOG
    c.rgb = ApplyFog(c.rgb, v_WorldPos);
#endif
    o_Color = c;
}
#endif
