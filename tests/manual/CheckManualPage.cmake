# The manual page lists exactly the options `throng --help` prints, and names the version
# `throng --version` prints. Run with -DTHRONG=... -DPAGE=... -P CheckManualPage.cmake
execute_process(COMMAND ${THRONG} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "throng --help failed (${status})")
endif()
execute_process(COMMAND ${THRONG} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ ${PAGE} page)

# --help's options: the first column of its option lines ("  -h,--help   ...", "  --frames INT").
set(from_help)
string(REGEX MATCHALL "\n  (-[a-z],)?--[a-z][a-z-]*" lines "${help}")
foreach(line ${lines})
    string(REGEX MATCH "--[a-z][a-z-]*" option "${line}")
    list(APPEND from_help ${option})
endforeach()

# The page's options: the tagged paragraphs' titles (".B \-\-frames", ".BI \-\-until ...",
# ".BR \-h ", " \-\-help"), with roff's escaped dashes.
set(from_page)
string(REGEX MATCHALL "\n\\.(TP|TQ)\n\\.B[IR]? [^\n]*" titles "${page}")
foreach(title ${titles})
    string(REPLACE "\\-" "-" title "${title}")
    string(REGEX MATCH "--[a-z][a-z-]*" option "${title}")
    if(option)
        list(APPEND from_page ${option})
    endif()
endforeach()

list(SORT from_help)
list(SORT from_page)
if(NOT from_help STREQUAL from_page)
    set(missing ${from_help})
    list(REMOVE_ITEM missing ${from_page})
    set(extra ${from_page})
    list(REMOVE_ITEM extra ${from_help})
    message(FATAL_ERROR "the manual page and --help differ: the page lacks [${missing}], "
        "and lists [${extra}] that --help does not")
endif()
string(REGEX MATCH "\n\\.TH [^\n]*" heading "${page}")
string(FIND "${heading}" "\"${version}\"" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the manual page's heading (${heading}) does not name \"${version}\"")
endif()
list(LENGTH from_help count)
message(STATUS "the manual page lists the ${count} options of --help")
