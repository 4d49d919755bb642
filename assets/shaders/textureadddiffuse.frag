#version 100
// Texture plus vertex colour (a flash that starts black and fades to white); alpha from the texture and the vertex.
precision mediump float;

uniform sampler2D u_texture0;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 t0 = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(t0.rgb + v_color.rgb, t0.a * v_color.a);
}
