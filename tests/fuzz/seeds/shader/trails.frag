// Feedback: the last frame of this effect, zoomed in a little and turned, fades under what
// the layers below drew now, so bright things leave spiralling trails. The kick (qvBands[0])
// turns it further.
uniform float fade;

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 centred = uv - 0.5;
    float angle = 0.01 + 0.4 * qvBands[0];
    mat2 turn = mat2(cos(angle), -sin(angle), sin(angle), cos(angle));
    vec2 before = turn * centred * 0.985 + 0.5;
    vec3 earlier = texture(iChannel3, before).rgb * fade;
    vec3 now = texture(iChannel2, uv).rgb;
    fragColor = vec4(max(now, earlier), 1.0);
}
