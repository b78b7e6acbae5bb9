// The block moment for x86-64 with AVX2 (no FMA: it is never enabled here).
#include "model/moment_kernel.h"

#define MOMENT_KERNEL_NAME avx2
#define MOMENT_KERNEL_WIDTH 4
#include "model/moment_kernel.inc"
