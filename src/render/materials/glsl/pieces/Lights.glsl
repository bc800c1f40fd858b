// Direct light.

void get_shadow_sss(int shadowId, vec3 lightVector, mat4 shadowMatrix, mat4 projectionMatrix,
                    float bias, float sssBias, float diffusion, float darkness, out float shadow,
                    out float subSurface, bool isPointLight);

const vec4 lumaCoefficient = vec4(0.2126, 0.7152, 0.0722, 0.0);

// What one light brings to the fragment.
struct LightSample {
    vec3 color;
    vec3 direction;    // Toward the light.
    float ndotl;
    float luminosity;  // What the distance leaves.
    float cone;        // What a spot's cone leaves.
    float shadow;      // 1 where nothing is in the way.
    float diffuse;     // All of the above, as a matte surface takes it.
    vec3 subSurface;
};

float get_spot_factor(Light light, vec3 toLight) {
    float cosine = dot(light.direction.xyz, -toLight);
    if (cosine <= light.cosCone) return 0.0;
    if (light.feather <= 0.0) return 1.0;

    float coneAngle = acos(light.cosCone);
    float inside = (coneAngle - acos(min(cosine, 1.0))) / coneAngle;
    float edge = smoothstep(0.0, 1.0, inside / light.feather);
    return edge * edge;
}

vec3 get_scatter_color(vec4 lightColor) {
    vec4 color = material.subSurface.color;
    float tint = dot(color, lumaCoefficient) * render.subSurface.tintFactor;
    return max(mix(color.rgb, color.rgb * lightColor.rgb, tint), 0.0) *
           material.subSurface.intensity * render.subSurface.intensity *
           dot(lightColor, lumaCoefficient);
}

LightSample sample_light(Light light, vec3 normal) {
    vec3 lightVector = light.position.xyz - base.worldPosition.xyz;
    float range = length(lightVector);

    LightSample s;
    s.color = light.diffuse.rgb;
    s.direction = light.type == LIGHT_PARALLEL ? light.direction.xyz : safe_normalize(lightVector);
    s.luminosity = 1.0 / (1.0 + range * light.falloff + range * range * light.falloff * 0.2);
    s.cone = light.type == LIGHT_SPOT ? get_spot_factor(light, s.direction) : 1.0;

    // Outside a spot's cone every term below is multiplied by 0, so the shadow's grids, the
    // dearest part of a lit fragment, are left unread there.
    s.shadow = 1.0;
    float scattered = 0.0;
    if (s.cone > 0.0) {
        get_shadow_sss(light.shadowId, lightVector, light.shadowMatrix, light.projectionMatrix,
                       light.shadowBias, render.subSurface.sssBias, light.diffusion,
                       light.darkness, s.shadow, scattered, light.type == LIGHT_POINT);
    }

    float cosine = dot(normal, s.direction);
    float exponent = has_subsurface() ? material.subSurface.penetrationExponent : 1.0;
    float arriving = s.shadow * s.luminosity * s.cone;
    s.ndotl = max(0.0, cosine);
    s.diffuse = power(cosine, exponent) * arriving;

    // Scattered light shows only where it exceeds the direct light.
    float direct = power(min(1.0, cosine - render.subSurface.lightBlending), exponent) * arriving;
    s.subSurface = get_scatter_color(light.diffuse) * clamp(scattered * s.cone - direct, 0.0, 1.0);
    s.shadow = mix(1.0, s.shadow, s.cone);
    return s;
}

float get_visibility(float cosine, float k) {
    return 1.0 / (cosine * (1.0 - k) + k);
}

// The GGX distribution with Schlick's form of the Smith visibility.
float get_physical_specular(LightSample light, vec3 normal, vec3 eye, float roughness) {
    float r = roughness * 0.875 + 0.125;
    float alpha = r * r * r;
    float ndoth = clamp(dot(normal, safe_normalize(light.direction + eye)), 0.0, 1.0);
    float ndotv = clamp(dot(normal, eye), 0.0, 1.0);
    float spread = ndoth * ndoth * (alpha * alpha - 1.0) + 1.0;
    float distribution = alpha * alpha / (PI * spread * spread);
    float value = distribution * get_visibility(ndotv, alpha * 0.5) *
                  get_visibility(light.ndotl, alpha * 0.5) * 0.25 * ndotv;

    float compression =
        render.outputProperties.specularCompression * clamp((value - 1.0) * 100.0, 0.0, 1.0);
    return mix(value, log2(value + 1.0), compression) * light.diffuse;
}

float get_standard_specular(LightSample light, vec3 normal, vec3 eye, float shininess, float size) {
    float alignment = min(1.0, dot(reflect(-light.direction, normal), eye) * size);
    return power(alignment, shininess * 640.0) * light.luminosity * light.cone *
           min(1.0, light.ndotl * 10.0) * light.shadow;
}

// Sums all lights. A negative roughness selects the standard highlight.
void calculate_lights(vec3 normal, vec3 eye, float roughness, float shininess, float size,
                      out float totalShadow, out vec3 diffuseLight, out vec3 specularLight) {
    totalShadow = 0.0;
    diffuseLight = vec3(0.0);
    specularLight = vec3(0.0);
    float lightInfluence = mix(1.0, render.matteShadow.lightInfluence, material.matteShadow);
    float matteOpacity = mix(1.0, render.matteShadow.opacity, material.matteShadow);

    for (int i = 0; i < numLights; ++i) {
        LightSample light = sample_light(lights[i], normal);
        float strength = mix(1.0, light.luminosity * mean(light.color), lightInfluence);
        // The matte's opacity thins the shadows gathered so far with each light, so the first
        // lights' shadows fade most.
        totalShadow = (totalShadow + min(1.0, strength * (1.0 - light.shadow))) * matteOpacity;
        diffuseLight +=
            light.color * light.diffuse * render.mixer.diffuse * material.diffuseAmount +
            light.subSurface;
        specularLight += light.color *
                         (roughness >= 0.0
                              ? get_physical_specular(light, normal, eye, roughness)
                              : get_standard_specular(light, normal, eye, shininess, size));
    }
}

vec3 get_ambient_light() {
    return ambientLights.rgb * render.mixer.ambient * material.ambientAmount;
}

// The mean shadow of all lights, which ambient light fills in except on a matte.
float normalize_shadow(float totalShadow, vec3 ambientLight) {
    if (numLights == 0) return 0.0;
    float fill = mean(ambientLight) * (1.0 - material.matteShadow);
    return clamp(totalShadow / float(numLights) - fill, 0.0, 1.0);
}

Lighting gather_lighting(vec3 normal, vec3 eye, float roughness, float shininess, float size) {
    Lighting lighting;
    calculate_lights(normal, eye, roughness, shininess, size, lighting.totalShadow,
                     lighting.diffuse, lighting.specular);
    lighting.ambient = get_ambient_light();
    lighting.specular *= render.mixer.specular * material.specularAmount;
    lighting.totalShadow = normalize_shadow(lighting.totalShadow, lighting.ambient);
    return lighting;
}

// The lighting of a standard material.
Lighting calculate_lighting(vec3 normal, vec3 eye) {
    return gather_lighting(normal, eye, -1.0, material.specularShininess, material.specularSize);
}
