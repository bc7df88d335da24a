// Chromatic aberration over what the layers below drew: red and blue are read a little
// apart from green along the line from the centre, further apart with the hi-hats
// (qvBands[7]) and by the effect's "spread".
uniform float spread;

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 away = (uv - 0.5) * (spread + 0.01 * qvBands[7]);
    float red = texture(iChannel2, uv + away).r;
    float green = texture(iChannel2, uv).g;
    float blue = texture(iChannel2, uv - away).b;
    fragColor = vec4(red, green, blue, 1.0);
}
