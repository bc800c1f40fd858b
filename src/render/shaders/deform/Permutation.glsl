// A hash of lattice coordinates whose every step stays exact in 32-bit floats.

float permute(float x) {
    return mod((34.0 * x + 1.0) * x, 289.0);
}
