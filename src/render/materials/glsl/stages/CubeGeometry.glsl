// Sends each triangle to the six layers of a cube map.

layout(triangle_strip, max_vertices = 18) out;

void main() {
    for (int face = 0; face < 6; ++face) {
        mat4 faceView = viewMatrix * cubeViewMatrix[face];
        emit_triangle(vec4[3](faceView * base[0].worldPosition, faceView * base[1].worldPosition,
                              faceView * base[2].worldPosition),
                      face);
    }
}
