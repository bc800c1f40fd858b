const float kTwoPi = 6.28318531;

// Stands in for a divisor or a base that a setting has made 0.
const float kTiny = 1e-12;

float saturate(float x) { return clamp(x, 0.0, 1.0); }
float square(float x) { return x * x; }

// A pseudo-random number in [0, 1).
float rand(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
