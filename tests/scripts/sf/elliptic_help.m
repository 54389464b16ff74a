help wigner_3j
help wigner_9j
help debye
help ellipke
help mx_computeQuasiRand
help ellint_F
