// The falloff is 1 for linear and 2 for exponential fog; 3 tapers off on both sides of the start.
float get_fog_opacity() {
    float offset = length(base.viewPosition) - render.fog.start;
    if (render.fog.falloff < 2.5) {
        float depth = clamp(offset * render.fog.invDistance, 0.0, 1.0);
        return power(depth * render.fog.color.a, render.fog.falloff);
    }
    float nearness = 1.0 - clamp(abs(offset) * render.fog.invDistance, 0.0, 1.0);
    return power(nearness * render.fog.color.a, 2.0);
}
