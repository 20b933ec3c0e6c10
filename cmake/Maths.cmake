# One maths library for every build: musl's, compiled from third_party/musl-math into every
# program (the browser's C library is musl too). glibc's sinf, atan2f, hypotf and others differ
# from musl's by a unit in the last place on some inputs, and one such unit sends a seeded
# match into another world.
add_subdirectory(third_party/musl-math)

# Every call stays a call into that library. Compilers otherwise work out sin(0.5f) and the
# like themselves, each its own way (g++ correctly rounded, clang with the building machine's
# libm), and turn pow(x, 2.0) into x * x. clang honours -fno-builtin-<name> for these; g++
# still folds the __builtin_ calls of libstdc++'s <cmath> unless rounding is said to be
# unknown at compile time, which leaves every result computed as the program runs (the
# rounding itself stays the default). One thing g++ does all the same: std::pow(x, 2.0f)
# becomes x * x, which musl's powf can miss by a unit; write a square as x * x.
foreach(fn ${THRONG_MUSL_FUNCTIONS})
    add_compile_options(-fno-builtin-${fn})
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-frounding-math)
endif()

# The engine links the library whole (engine/CMakeLists.txt). CMake knows how to for the
# desktop's linkers; for the browser's (wasm-ld, through emcc) it is said here.
if(EMSCRIPTEN AND NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
    set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
        "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
    set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()
