// Tints a sprite by adding u_color.rgb where the sprite is opaque, so enemy kinds can share one
// light body drawn in a neutral palette. Weighting by the texel's alpha keeps soft edges and
// transparent pixels untouched; black (0, 0, 0) leaves the sprite exactly as drawn.
// u_color is declared here only: a uniform shared by both stages would need the same precision.
uniform sampler2D u_texture;
uniform vec4 u_color;

varying vec2 v_texCoord;
varying vec4 v_color;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 tinted = texel.rgb + u_color.rgb * texel.a;
    // v_color is white with the sprite's opacity: it fades the sprite (the hit blink) and
    // nothing else.
    gl_FragColor = vec4(tinted, texel.a) * v_color;
}
