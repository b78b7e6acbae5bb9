// The block moment for x86-64 with AVX-512F (no FMA contraction: the file
// is compiled with -ffp-contract=off).
#include "model/moment_kernel.h"

#define MOMENT_KERNEL_NAME avx512
#define MOMENT_KERNEL_WIDTH 8
#include "model/moment_kernel.inc"
