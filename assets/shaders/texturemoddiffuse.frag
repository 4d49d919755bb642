#version 100
// Texture tinted by the vertex colour (tinted text, black shadows).
precision mediump float;

uniform sampler2D u_texture0;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord) * v_color;
}
