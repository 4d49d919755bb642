#version 100
// Vertex colour only (untextured veils).
precision mediump float;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = v_color;
}
