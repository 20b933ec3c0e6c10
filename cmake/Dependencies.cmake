# Every dependency is a Debian 12 package; scripts/deps.sh installs them. The browser build
# has its own (cmake/WebDependencies.cmake) and builds neither tests nor benchmarks.
if(EMSCRIPTEN)
    include(cmake/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(Threads REQUIRED)

# glm's Debian config names its target glm::glm; older ones only "glm".
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
    target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIRS})
endif()

# librecast-dev ships neither a CMake nor a pkg-config file.
function(throng_import_recast_lib name header)
    find_library(THRONG_${name}_LIB NAMES ${name} REQUIRED)
    find_path(THRONG_${name}_INCLUDE NAMES ${header} PATH_SUFFIXES recastnavigation REQUIRED)
    add_library(recast::${name} UNKNOWN IMPORTED)
    set_target_properties(recast::${name} PROPERTIES
        IMPORTED_LOCATION "${THRONG_${name}_LIB}"
        INTERFACE_INCLUDE_DIRECTORIES "${THRONG_${name}_INCLUDE}")
endfunction()
throng_import_recast_lib(Recast Recast.h)
throng_import_recast_lib(Detour DetourNavMesh.h)
throng_import_recast_lib(DetourCrowd DetourCrowd.h)

# libimgui-dev: headers under /usr/include/imgui, one static library that already holds the
# SDL2 and OpenGL3 backends.
find_library(THRONG_IMGUI_LIB NAMES imgui REQUIRED)
find_path(THRONG_IMGUI_INCLUDE NAMES imgui.h PATH_SUFFIXES imgui REQUIRED)
add_library(imgui::imgui UNKNOWN IMPORTED)
set_target_properties(imgui::imgui PROPERTIES
    IMPORTED_LOCATION "${THRONG_IMGUI_LIB}"
    INTERFACE_INCLUDE_DIRECTORIES "${THRONG_IMGUI_INCLUDE};${THRONG_IMGUI_INCLUDE}/backends"
    INTERFACE_LINK_LIBRARIES "SDL2::SDL2;OpenGL::GL;${CMAKE_DL_LIBS}")

# libstb-dev: the stb headers and libstb, which holds their implementations (stb_image_write,
# and the stb_truetype and stb_rect_pack that Debian's libimgui.a is built against).
find_path(THRONG_STB_INCLUDE NAMES stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(THRONG_STB_LIB NAMES stb REQUIRED)
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb INTERFACE "${THRONG_STB_INCLUDE}")
target_link_libraries(stb::stb INTERFACE "${THRONG_STB_LIB}")
set_property(TARGET imgui::imgui APPEND PROPERTY INTERFACE_LINK_LIBRARIES stb::stb)

if(THRONG_TESTS)
    find_package(GTest REQUIRED)
endif()
if(THRONG_BENCH)
    find_package(benchmark REQUIRED)
endif()
