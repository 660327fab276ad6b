// Engine uniforms and the shared lighting and fog, included by the shaders.
uniform mat4 u_ViewProj;
uniform mat4 u_InvViewProj;
uniform vec4 u_CameraPos;
uniform vec4 u_CameraRight;
uniform vec4 u_CameraUp;
uniform vec4 u_Time;
uniform vec4 u_SunDir;
uniform vec4 u_SunColor;
uniform vec4 u_Ambient;
uniform vec4 u_FogColor;
// x density, y on/off
uniform vec4 u_FogParams;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyGround;
uniform mat4 u_ShadowMatrix;
uniform sampler2DShadow u_ShadowMap;
// x strength, y on/off, z texel size
uniform vec4 u_ShadowParams;
// xyz position, w range; rgb colour times intensity
uniform vec4 u_PointLightPos[4];
uniform vec4 u_PointLightColor[4];
uniform float u_PointLightCount;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in mat4 a_Model;
layout(location = 8) in vec4 a_Tint;

// Where a surface point falls in the sun's shadow map, nudged along its
// normal against acne; per vertex, the fragments interpolate it.
vec4 ShadowCoord(vec3 worldPos, vec3 n) { return u_ShadowMatrix * vec4(worldPos + normalize(n) * 0.04, 1.0); }
#endif

#ifdef FRAGMENT
// SUN_SHADOWS and POINT_LIGHTS are set by the renderer when there is a
// shadow map or a point light near the camera; SOFT_SHADOWS when the
// graphics quality affords more than one tap.
float SunShadow(vec4 shadowCoord) {
#ifndef SUN_SHADOWS
    return 1.0;
#else
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    // Two taps, each filtered over four texels by the comparison sampler.
    float t = u_ShadowParams.z * 0.75;
    float s = texture(u_ShadowMap, vec3(p.xy + vec2(-t, t), p.z));
    s += texture(u_ShadowMap, vec3(p.xy + vec2(t, -t), p.z));
#else
    float s = 2.0 * texture(u_ShadowMap, p);
#endif
    // Soften towards the edge of the shadowed area instead of a hard cut.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
    return mix(1.0, s * 0.5, u_ShadowParams.x * fade);
#endif
}

// Light from point lights (headlights) on a surface, per pixel.
vec3 PointLights(vec3 n, vec3 worldPos) {
    vec3 light = vec3(0.0);
#ifdef POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (float(i) >= u_PointLightCount) break;
        vec3 d = u_PointLightPos[i].xyz - worldPos;
        float dist = length(d);
        float att = clamp(1.0 - dist / u_PointLightPos[i].w, 0.0, 1.0);
        light += u_PointLightColor[i].rgb * att * att * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
#endif
    return light;
}
#endif

// Faces are flat, so sky and sun light are the same over a face and can be
// worked out per vertex; shadows and point lights vary and stay per pixel.
vec3 SkyLight(vec3 n) {
    // Sky light from above, a little bounce from the ground below.
    return u_Ambient.rgb * mix(0.6, 1.0, n.y * 0.5 + 0.5);
}

vec3 SunLight(vec3 n) { return u_SunColor.rgb * max(dot(n, -u_SunDir.xyz), 0.0); }

// How much of the fog colour covers a point: 0 near, towards 1 far away.
float FogAmount(vec3 worldPos) {
    float d = length(worldPos - u_CameraPos.xyz) * u_FogParams.x;
    return (1.0 - exp(-d * d)) * u_FogParams.y;
}

vec3 ApplyFog(vec3 color, vec3 worldPos) { return mix(color, u_FogColor.rgb, FogAmount(worldPos)); }
