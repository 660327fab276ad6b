// Copies _MainTex over the whole target.
#pragma ztest off
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
