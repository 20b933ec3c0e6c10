/* Read before each of musl's maths sources (compiled with -include): what musl's own build
 * gives them and the C library they are compiled against does not.
 *
 * musl's internal "libm.h" declares its kernels under names that glibc's <math.h> already
 * declares with other types (glibc's __sin is its sin). <math.h> is read here first, under its
 * own names, and the kernels are then renamed for musl's code alone. With musl's own headers
 * (the browser build) nothing clashes and the renaming is harmless. */
#ifndef THRONG_MUSL_GLUE_H
#define THRONG_MUSL_GLUE_H

/* sincosf, as musl's sincosf.c asks for it. */
#define _GNU_SOURCE
#include <math.h>

#define __sin musl_kernel_sin
#define __cos musl_kernel_cos
#define __tan musl_kernel_tan
#define __sinl musl_kernel_sinl
#define __cosl musl_kernel_cosl
#define __tanl musl_kernel_tanl
#define __lgamma_r musl_lgamma_r
#define __lgammaf_r musl_lgammaf_r

/* musl's src/include/features.h: its helpers stay inside the program. */
#define hidden __attribute__((__visibility__("hidden")))

#endif
