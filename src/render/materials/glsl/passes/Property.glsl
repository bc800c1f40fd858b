// What ambient occlusion, depth of field and picking need to know about the surface.

out vec4 fragData[3];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    fragData[0] = vec4(get_normal(), -1.0 / base.viewPosition.z);
    fragData[1] = vec4(float(objectId), base.viewPosition.xyz);
}
