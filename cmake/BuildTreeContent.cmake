# A build tree's programs find the game's content the way an unpacked copy of the game does:
# in a "content" folder beside them, here a link to the source tree's. So a developer build
# plays what the source holds, and no build path is compiled into any program.
function(throng_link_content)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/content SYMBOLIC)
endfunction()
