# The browser build's libraries (preset `web`, Emscripten): SDL2, Box2D, Recast/Detour, Dear
# ImGui and stb's implementations built for the browser from Debian's sources by
# scripts/web-deps.sh into THRONG_WEB_PREFIX; glm, nlohmann-json, CLI11 and stb's headers are
# the Debian packages' own, seen through a folder of links that holds only them (the host's
# whole /usr/include would bring glibc's headers in). The same target names as the desktop's,
# so the libraries' own CMakeLists do not know which build they are in.
set(THRONG_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed the browser build's libraries")
if(NOT EXISTS "${THRONG_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "the browser build's libraries are not in ${THRONG_WEB_PREFIX}; "
        "scripts/web.sh builds them")
endif()

set(THRONG_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder glm nlohmann CLI stb)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} is missing; scripts/deps.sh installs it")
    endif()
    file(MAKE_DIRECTORY "${THRONG_HOST_HEADERS}")
    file(CREATE_LINK "/usr/include/${folder}" "${THRONG_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

function(throng_web_headers target)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()
function(throng_web_library target file)
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${THRONG_WEB_PREFIX}/lib/${file}")
    target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

throng_web_headers(glm::glm "${THRONG_HOST_HEADERS}")
throng_web_headers(nlohmann_json::nlohmann_json "${THRONG_HOST_HEADERS}")
throng_web_headers(CLI11::CLI11 "${THRONG_HOST_HEADERS}")
throng_web_library(stb::stb libstb.a "${THRONG_HOST_HEADERS}/stb")
throng_web_library(SDL2::SDL2 libSDL2.a "${THRONG_WEB_PREFIX}/include/SDL2")
throng_web_library(box2d::box2d libbox2d.a "${THRONG_WEB_PREFIX}/include")
foreach(name Recast Detour DetourCrowd)
    throng_web_library(recast::${name} lib${name}.a "${THRONG_WEB_PREFIX}/include/recastnavigation")
endforeach()
throng_web_library(imgui::imgui libimgui.a
    "${THRONG_WEB_PREFIX}/include/imgui" "${THRONG_WEB_PREFIX}/include/imgui/backends")
target_link_libraries(imgui::imgui INTERFACE SDL2::SDL2)
# WebGL 2 comes with the page; Emscripten's headers declare its calls.
add_library(OpenGL::GL INTERFACE IMPORTED)
# No threads in the page (they would need cross-origin isolation from the server).
add_library(Threads::Threads INTERFACE IMPORTED)
