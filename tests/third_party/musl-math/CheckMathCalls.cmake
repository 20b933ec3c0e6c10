# Fails when the game, or a shared library it calls, would take a maths function from the
# system's libm whose answer another C library may round otherwise (third_party/musl-math
# says why that matters).
#   cmake -DPROGRAM=throng -DLIBM=libm.so.6 -DLIBRARIES="libbox2d.so;..." -P this file
# A function left to the system must be one IEEE 754 fixes to the bit (a square root, a
# rounding, a remainder); any other belongs in third_party/musl-math.

cmake_minimum_required(VERSION 3.25)

set(exact "^(sqrt|floor|ceil|trunc|round|lround|llround|rint|lrint|llrint|nearbyint|fmod|remainder|remquo|fabs|copysign|fmin|fmax|fdim|ldexp|scalbn|scalbln|frexp|modf|ilogb|logb|nextafter|nexttoward)[fl]?$|^__(fpclassify|isnan|isinf|finite|signbit|iseqsig)[fl]?$")

# The names (no versions) nm lists for FILE with OPTION: --undefined-only, or --defined-only
# and then only the functions (T, W, i), not libm's signgam, which a sanitizer's runtime reads.
function(dynamic_symbols file option out)
    execute_process(COMMAND nm -D ${option} "${file}" OUTPUT_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "nm could not read ${file}")
    endif()
    if(option STREQUAL "--defined-only")
        string(REGEX MATCHALL "[TWi] [^ \n]+\n" lines "${text}")
    else()
        string(REGEX MATCHALL "[^ \n]+\n" lines "${text}")
    endif()
    set(names "")
    foreach(line ${lines})
        string(REGEX REPLACE "^[TWi] |@.*|\n" "" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

dynamic_symbols("${LIBM}" --defined-only libm_functions)
dynamic_symbols("${PROGRAM}" --defined-only ours)
set(problems "")
foreach(file "${PROGRAM}" ${LIBRARIES})
    dynamic_symbols("${file}" --undefined-only wanted)
    foreach(name ${wanted})
        if(name IN_LIST libm_functions AND NOT name MATCHES "${exact}"
           AND NOT name IN_LIST ours)
            get_filename_component(where "${file}" NAME)
            string(APPEND problems "  ${where} calls the system's ${name}\n")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "maths functions that do not come from third_party/musl-math:\n"
                        "${problems}add them there (third_party/musl-math/README.md)")
endif()
message(STATUS "every maths function the game and its libraries call is musl's or exact")
