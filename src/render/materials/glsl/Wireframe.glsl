// Lines along the triangles' edges, from the distances that stages/EdgeDistances.glsl hands over.

in vec4 edgeA;
in vec4 edgeB;
flat in int wireframeCase;

const int WIREFRAME_LINES_ONLY = 1;
const int WIREFRAME_COLOR_FROM_MATERIAL = 1;
const int TRANSFER_SCREEN = 1;
const int TRANSFER_ADD = 2;
const int TRANSFER_MULTIPLY = 3;

float squared_line_distance(vec2 position, vec2 origin, vec2 direction) {
    vec2 offset = position - origin;
    float along = dot(offset, direction);
    return abs(dot(offset, offset) - along * along);
}

// In pixels, to the nearest edge.
float get_edge_distance() {
    if (wireframeCase == 0) return min_component(edgeA.xyz) * gl_FragCoord.w;

    vec2 position = to_screen(projectionMatrix * base.viewPosition);
    float nearest = min(squared_line_distance(position, edgeA.xy, edgeA.zw),
                        squared_line_distance(position, edgeB.xy, edgeB.zw));
    bool twoCornersVisible = wireframeCase < 3 || wireframeCase == 4;
    if (twoCornersVisible) {
        vec2 direction = normalize(edgeB.xy - edgeA.xy);
        nearest = min(nearest, squared_line_distance(position, edgeA.xy, direction));
    }
    return sqrt(nearest);
}

float get_line_scale() {
    return renderState.wireframeSupersample ? render.lineWidthMultiplicator : 2.0;
}

// Discards what lies between the lines where only lines are drawn. Returns the edge distance.
float process_wireframe_fragments() {
    float edgeDistance = get_edge_distance();
    bool linesOnly = material.wireframe.enabled
                         ? material.wireframe.drawMode == WIREFRAME_LINES_ONLY
                         : renderState.globalWireframe;
    float width =
        material.wireframe.enabled ? material.wireframe.lineWidth : render.globalWireframeWidth;
    if (linesOnly && edgeDistance > width * get_line_scale()) discard;
    return edgeDistance;
}

vec3 get_line_color(vec3 surface, float fogOpacity, float incident) {
    // The surface already carries the model's tint.
    vec3 line = material.wireframe.colorMode == WIREFRAME_COLOR_FROM_MATERIAL
                    ? surface
                    : material.wireframe.color.rgb * modelColor.rgb;
    if (material.wireframe.transferMode == TRANSFER_SCREEN) {
        line = max(1.0 - (1.0 - surface) * (1.0 - line), 0.0);
    } else if (material.wireframe.transferMode == TRANSFER_ADD) {
        line += surface;
    } else if (material.wireframe.transferMode == TRANSFER_MULTIPLY) {
        line *= surface;
    }
    if (material.wireframe.hasFogInfluence) line = mix(line, surface, fogOpacity);
    return mix(surface, line,
               fresnel(incident, material.wireframe.fresnel, material.wireframe.bias));
}

vec4 apply_wireframe_rendering(vec4 color, float fogOpacity, float incident) {
    float edgeDistance = process_wireframe_fragments();
    // Showing only wireframes blacks out the surfaces that have none of their own.
    if (!material.wireframe.enabled) {
        return vec4(color.rgb * (1.0 - render.outputProperties.wireframeOnly), color.a);
    }

    float beyondLine =
        clamp(edgeDistance - material.wireframe.lineWidth * get_line_scale(), 0.0, 1.0);
    return vec4(mix(get_line_color(color.rgb, fogOpacity, incident), color.rgb, beyondLine),
                color.a);
}
