// Calls f with a run of the entries of kOffsets, for compilers that fail on the loop.
#define TAPS_2(f, i) f(kOffsets[i]); f(kOffsets[i + 1]);
#define TAPS_8(f, i) TAPS_2(f, i) TAPS_2(f, i + 2) TAPS_2(f, i + 4) TAPS_2(f, i + 6)
#define TAPS_16(f, i) TAPS_8(f, i) TAPS_8(f, i + 8)
#define TAPS_64(f, i) TAPS_16(f, i) TAPS_16(f, i + 16) TAPS_16(f, i + 32) TAPS_16(f, i + 48)
