// Takes the place of Shadows.glsl while no light casts. A software driver pays for code that a
// fragment skips, and the shadows are half of a program.
void get_shadow_sss(int shadowId, vec3 lightVector, mat4 shadowMatrix, mat4 projectionMatrix,
                    float bias, float sssBias, float diffusion, float darkness, out float shadow,
                    out float subSurface, bool isPointLight) {
    shadow = 1.0;
    subSurface = 0.0;
}
