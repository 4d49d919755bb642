#version 100
// Two textures added; alpha from the first texture and the vertex.
precision mediump float;

uniform sampler2D u_texture0;
uniform sampler2D u_texture1;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 t0 = texture2D(u_texture0, v_texCoord);
    vec4 t1 = texture2D(u_texture1, v_texCoord);
    gl_FragColor = vec4(t0.rgb + t1.rgb, t0.a * v_color.a);
}
