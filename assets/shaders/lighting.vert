#version 100
// Per-vertex point light in view space. Full strength up to u_lightRange.x,
// falling linearly to nothing at u_lightRange.y. Also passes a sphere-map
// coordinate for the reflecting fragment programs.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec3 a_normal;

uniform mat4 u_mvp;
uniform mat4 u_modelView;
uniform mat3 u_normalMatrix;
uniform vec3 u_lightPos;
uniform vec3 u_lightAmbient;
uniform vec3 u_lightDiffuse;
uniform vec2 u_lightRange;

varying vec4 v_color;
varying vec2 v_texCoord;
varying vec3 v_light;
varying vec2 v_reflectCoord;

void main() {
    vec3 viewPos = (u_modelView * a_position).xyz;
    vec3 n = u_normalMatrix * a_normal;
    float nn = dot(n, n);
    vec3 toLight = u_lightPos - viewPos;
    float dist = length(toLight);

    // Meshes may send a zero normal: it gets ambient light only.
    float lambert = 0.0;
    if (nn > 1e-12) {
        n *= inversesqrt(nn);
        if (dist > 1e-6) lambert = max(dot(n, toLight / dist), 0.0);
    }
    float span = u_lightRange.y - u_lightRange.x;
    float falloff = span > 0.0 ? clamp((u_lightRange.y - dist) / span, 0.0, 1.0)
                               : (dist <= u_lightRange.x ? 1.0 : 0.0);
    v_light = min(u_lightAmbient + u_lightDiffuse * (lambert * falloff), vec3(1.0));

    // The view looks along +z: a surface facing the eye reflects to -z, the
    // middle of the sphere map.
    float ee = dot(viewPos, viewPos);
    vec3 eye = ee > 1e-12 ? viewPos * inversesqrt(ee) : vec3(0.0, 0.0, 1.0);
    vec3 r = reflect(eye, n);
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (1.0 - r.z) * (1.0 - r.z));
    v_reflectCoord = m > 1e-6 ? r.xy / m + 0.5 : vec2(0.5);

    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_mvp * a_position;
}
