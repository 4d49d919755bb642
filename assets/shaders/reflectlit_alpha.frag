#version 100
// Lit texture plus the sphere-mapped reflection (unit 1) at u_reflectOpacity; alpha from the texture and the vertex.
precision mediump float;

uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform float u_reflectOpacity;

varying vec4 v_color;
varying vec2 v_texCoord;
varying vec3 v_light;
varying vec2 v_reflectCoord;

void main() {
    vec4 t0 = texture2D(u_texture0, v_texCoord);
    vec3 reflection = texture2D(u_texture1, v_reflectCoord).rgb * u_reflectOpacity;
    gl_FragColor = vec4(t0.rgb * v_light + reflection, t0.a * v_color.a);
}
