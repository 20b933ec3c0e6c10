# The game's icon is drawn once, as app/desktop/throng.svg; the build renders the PNG sizes
# that menus, docks and the window's title bar ask for with rsvg-convert (librsvg2-bin).
find_program(THRONG_RSVG_CONVERT rsvg-convert REQUIRED)
set(THRONG_ICON_SVG ${PROJECT_SOURCE_DIR}/app/desktop/throng.svg)

# A custom command that renders the icon at SIZE x SIZE pixels into OUTPUT.
function(throng_render_icon size output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${THRONG_RSVG_CONVERT} --width ${size} --height ${size} --format png
            --output ${output} ${THRONG_ICON_SVG}
        DEPENDS ${THRONG_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
endfunction()

# A custom command that writes the bytes of INPUT as a C++ source defining NAME (an array of
# unsigned char) and NAMESize, in namespace throng.
function(throng_embed_file input output name)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake VERBATIM)
endfunction()
