# Tests that need a display: they run under a virtual X server (Mesa's software rasteriser
# draws the frames), with no sound device.
find_program(THRONG_XVFB_RUN xvfb-run)
if(THRONG_XVFB_RUN)
    add_test(NAME platform_sandbox_screenshot
        COMMAND ${THRONG_XVFB_RUN} -a $<TARGET_FILE:platform_tests>
                --gtest_filter=SandboxWindow.*)
    set_tests_properties(platform_sandbox_screenshot PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;THRONG_REQUIRE_DISPLAY=1;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()

# Without a display the game says so in one line and stops.
add_test(NAME throng_says_when_there_is_no_display
    COMMAND sh -c "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $<TARGET_FILE:throng> --frames 1 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/nodisplay-data 2>&1; test $? -eq 1")
set_tests_properties(throng_says_when_there_is_no_display PROPERTIES
    PASS_REGULAR_EXPRESSION "no display to open a window on")
