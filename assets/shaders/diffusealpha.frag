#version 100
// Vertex colour with the texture's alpha: flat-colour silhouettes.
precision mediump float;

uniform sampler2D u_texture0;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    float a = texture2D(u_texture0, v_texCoord).a;
    gl_FragColor = vec4(v_color.rgb, a * v_color.a);
}
