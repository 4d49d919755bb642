#version 100
// Lit texture; alpha from the texture and the vertex.
precision mediump float;

uniform sampler2D u_texture0;

varying vec4 v_color;
varying vec2 v_texCoord;
varying vec3 v_light;
varying vec2 v_reflectCoord;

void main() {
    vec4 t0 = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(t0.rgb * v_light, t0.a * v_color.a);
}
