// The block moment for the baseline instruction set of the target.
#include "model/moment_kernel.h"

#define MOMENT_KERNEL_NAME portable
#define MOMENT_KERNEL_WIDTH 2
#include "model/moment_kernel.inc"
