// Shows the clear-fog camera's image (_SkyboxTex) over the fogged one
// wherever that camera drew something.
#pragma ztest off
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;
uniform sampler2D _SkyboxTex;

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
void main() {
    vec4 fogged = texture(_MainTex, v_UV);
    vec4 clear = texture(_SkyboxTex, v_UV);
    o_Color = vec4(mix(fogged.rgb, clear.rgb, clear.a), fogged.a);
}
#endif
