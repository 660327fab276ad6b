// The fog of war over a camera's image: each pixel's world position comes
// from the depth and the ray to its corner of the view, its fog from the
// fog map's cell under it; fogged pixels fade to _FogColor.
#pragma ztest off
#pragma zwrite off
#pragma cull off
uniform mat4 u_ViewProj;
uniform mat4 _FrustumCornersWS;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _FogTex;
uniform float _MapSize;
uniform vec4 _MapOffset;
uniform vec4 _FogColor;
uniform vec4 _CameraWS;
// xyz forward, w the near plane
uniform vec4 _CameraDir;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_UV;
out vec2 v_UV;
out vec3 v_Ray;
void main() {
    v_UV = a_UV;
    // The vertex's z names its row of the corner matrix.
    int corner = int(a_Position.z + 0.5);
    mat4 rows = transpose(_FrustumCornersWS);
    v_Ray = corner == 0 ? rows[0].xyz : corner == 1 ? rows[1].xyz : corner == 2 ? rows[2].xyz : rows[3].xyz;
    gl_Position = u_ViewProj * vec4(a_Position.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec3 v_Ray;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 scene = texture(_MainTex, v_UV);
    float depth = texture(_CameraDepthTexture, v_UV).r;
    vec3 forward = _CameraDir.xyz;
    float near = _CameraDir.w;
    // Every corner ray ends on the far plane.
    float far = dot(v_Ray, forward);
#ifdef CAMERA_PERSPECTIVE
    float z = depth * 2.0 - 1.0;
    float eye = 2.0 * near * far / (far + near - z * (far - near));
    vec3 world = _CameraWS.xyz + v_Ray * (eye / far);
#else
    // An orthographic depth is linear from the near plane to the far one.
    float eye = mix(near, far, depth);
    vec3 world = _CameraWS.xyz + (v_Ray - forward * far) + forward * eye;
#endif
#ifdef MODE2D
    vec2 p = world.xy;
#else
    vec2 p = world.xz;
#endif
    vec2 uv = (p - _MapOffset.xy) / _MapSize + 0.5;
    float fog = texture(_FogTex, uv).a;
    // Off the map is unexplored.
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) fog = 1.0;
    o_Color = vec4(mix(scene.rgb, _FogColor.rgb, fog * _FogColor.a), scene.a);
}
#endif
