// The block moment for x86-64 with AVX2 (no FMA contraction: the engine is
// compiled with -ffp-contract=off).
#include "model/moment_kernel.h"

#define MOMENT_KERNEL_NAME avx2
#define MOMENT_KERNEL_WIDTH 4
#include "model/moment_kernel.inc"
