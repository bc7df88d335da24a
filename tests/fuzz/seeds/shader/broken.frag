uniform float speed, zoom;
void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    fragColor = vec4(undeclared * speed, 1.0;
}
