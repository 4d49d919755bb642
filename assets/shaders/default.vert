#version 100
// Unlit vertices: position, colour and one texture coordinate. Vertices
// arrive in world space, so u_mvp is normally view then projection.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_mvp;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_mvp * a_position;
}
