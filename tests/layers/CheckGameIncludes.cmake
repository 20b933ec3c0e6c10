# Fails when game code reaches past the engine to a library the engine keeps to itself.
#   cmake -DSOURCE_DIR=... -DGAME_FOLDERS="crowd;ai;..." -DCOMPILE_COMMANDS=... -P this file
# Two checks: every #include in a game folder's files (whatever include path would find it),
# and every include flag on the compile line of a game source in the compile database (so a
# library that leaks its headers through a PUBLIC link shows up before anyone includes them).

cmake_minimum_required(VERSION 3.25)

# Included names, lower-cased, that belong to the libraries behind the engine.
set(forbidden_headers
    "^sdl2?/" "^sdl[_.]"                                # SDL2
    "^(gl|gles[0-9]*|egl|khr|glad)/" "^gl(ew|ext|u)?\\.h$" # OpenGL
    "^imgui/" "(^|/)imgui[^/]*\\.h$"                    # Dear ImGui
    "^stb/" "(^|/)stb_[^/]*\\.h$"                       # stb
    "^box2d/" "(^|/)box2d\\.h$"                         # Box2D
    "^recastnavigation/" "(^|/)(recast|detour)[^/]*\\.h$") # Recast, Detour, DetourCrowd
# Include directories of the same libraries.
set(forbidden_dirs "/sdl2($|/)" "/imgui($|/)" "/stb($|/)" "/box2d($|/)" "/recastnavigation($|/)")

set(problems "")

foreach(folder ${GAME_FOLDERS})
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.hpp"
         "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.inl")
    foreach(file ${files})
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name
                   "${line}")
            string(TOLOWER "${name}" lowered)
            foreach(pattern ${forbidden_headers})
                if(lowered MATCHES "${pattern}")
                    file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
                    string(APPEND problems "  ${where}: #include ${name}\n")
                    break()
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(NOT EXISTS "${COMPILE_COMMANDS}")
    message(FATAL_ERROR "no compile database at ${COMPILE_COMMANDS}")
endif()
file(READ "${COMPILE_COMMANDS}" database)
string(JSON count LENGTH "${database}")
set(game_sources_seen 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON file GET "${database}" ${index} file)
    file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
    string(REGEX MATCH "^[^/]+" top "${where}")
    if(NOT top IN_LIST GAME_FOLDERS)
        continue()
    endif()
    math(EXPR game_sources_seen "${game_sources_seen} + 1")
    string(JSON command GET "${database}" ${index} command)
    string(REGEX MATCHALL "(-I|-isystem|-iquote|-idirafter)[ \t]*[^ \t]+" flags "${command}")
    foreach(flag ${flags})
        string(TOLOWER "${flag}" lowered)
        foreach(pattern ${forbidden_dirs})
            if(lowered MATCHES "${pattern}")
                string(APPEND problems "  ${where} is compiled with ${flag}\n")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()
if(game_sources_seen EQUAL 0)
    message(FATAL_ERROR "the compile database names no game source; is it the right one?")
endif()

if(problems)
    message(FATAL_ERROR "Game code must use only engine/ headers:\n${problems}")
endif()
message(STATUS "${game_sources_seen} game sources: engine headers only")
