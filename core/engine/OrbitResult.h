// What the iteration of one point leaves, and what the kernel did for many points: the types
// the kernel's entry points and its orbit loops share.
#pragma once

#include <cstdint>

// What the iteration leaves for the colour rule: the escape count and the closing values of the
// last iterate, each rounded to double.
struct OrbitResult {
    std::int32_t Count = 0;
    double RR = 0.0; // squared real part
    double II = 0.0; // squared imaginary part
    double MM = 0.0; // squared modulus
    // How the kernel got there: the passes it made until the result was known (fewer than
    // Count when a cycle or a proof ended the orbit early), and whether a proof that the orbit
    // never escapes did (the closing values are then those of an earlier pass).
    std::int32_t Passes = 0;
    bool Proven = false;
};

// What the kernel did for many points: passes made and orbits proven never to escape.
struct KernelTally {
    std::uint64_t Passes = 0;
    std::uint64_t Proofs = 0;
};
