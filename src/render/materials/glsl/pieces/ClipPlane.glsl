// Keeps what lies behind a mirror out of its picture.
void clip_plane() {
    if (renderState.clipPlane && dot(base.worldPosition.xyz, clipPlane.xyz) + clipPlane.w <= 0.0) {
        discard;
    }
}
