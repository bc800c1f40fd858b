// Passes each triangle on with its edge distances.

layout(triangle_strip, max_vertices = 3) out;

void main() {
    emit_triangle(vec4[3](base[0].viewPosition, base[1].viewPosition, base[2].viewPosition), 0);
}
