// A domain-warped sky: layered noise whose coordinates are pushed by more of the same
// noise. The low band (qvBands[0], about 0.01 to 0.06) stretches the warp, the sound texture's spectrum
// colours the bands of light and its waveform draws a thin line across the middle.
uniform float warp;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * noise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        amplitude *= 0.5;
    }
    return sum;
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = (2.0 * fragCoord - iResolution.xy) / iResolution.y;
    float t = iTime * 0.15;
    vec2 q = vec2(fbm(uv + t), fbm(uv + vec2(5.2, 1.3) - t));
    vec2 r = vec2(fbm(uv + warp * q + vec2(1.7, 9.2) + 0.3 * t), fbm(uv + warp * q + vec2(8.3, 2.8)));
    float f = fbm(uv + (warp + 20.0 * qvBands[0]) * r);

    // Spectrum: low bins left, high bins right, sampled along the warp.
    float spectrum = texture(iChannel0, vec2(clamp(f, 0.0, 1.0) * 0.5, 0.25)).x;
    vec3 colour = mix(vec3(0.02, 0.03, 0.10), vec3(0.10, 0.35, 0.60), clamp(f * f * 2.2, 0.0, 1.0));
    colour = mix(colour, vec3(0.95, 0.55, 0.25), clamp(length(q) * spectrum, 0.0, 1.0) * 0.6);

    float wave = texture(iChannel0, vec2(fragCoord.x / iResolution.x, 0.75)).x;
    float line = smoothstep(0.006, 0.0, abs(fragCoord.y / iResolution.y - 0.3 - 0.4 * wave));
    colour += vec3(0.6, 0.8, 1.0) * line * 0.5;

    // A pulse on every beat.
    colour *= 1.0 + 0.25 * exp(-6.0 * fract(qvBeat));
    fragColor = vec4(colour, 1.0);
}
