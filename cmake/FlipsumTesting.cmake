# Test helpers shared by every folder.
#
#   flipsum_host_test(NAME n SOURCES ... [LIBS ...] [TIMEOUT s])
#                                                     native GoogleTest executable (120 s a test)
#   flipsum_win_test(NAME n SOURCES ... [LIBS ...] [RESOURCES ...])
#                                                     Win32 GoogleTest executable run under Wine
#   flipsum_e2e_test(NAME n SCRIPT path [DEPENDS targets...])
#                                                     shell script driving the real program on
#                                                     the private X display (win64 build only)
#   flipsum_fuzz_target(NAME n SOURCES ... [LIBS ...] CORPUS dir [DICTIONARY file])
#                                                     libFuzzer target, run by CTest for
#                                                     FLIPSUM_FUZZ_SECONDS (default 20)

include(GoogleTest)

macro(flipsum_use_googletest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    # GoogleTest's own sources are not held to our warning level.
    set(_flipsum_saved_options "${CMAKE_CXX_FLAGS}")
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(t gtest gtest_main gmock gmock_main)
        target_compile_options(${t} PRIVATE -w)
    endforeach()
endmacro()

function(flipsum_host_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

function(flipsum_win_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;RESOURCES" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES} ${T_RESOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    # Tests run one at a time: they share one X display, clipboard and registry.
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endfunction()

function(flipsum_e2e_test)
    cmake_parse_arguments(T "" "NAME;SCRIPT" "DEPENDS" ${ARGN})
    add_test(NAME ${T_NAME} COMMAND bash ${T_SCRIPT} ${CMAKE_BINARY_DIR})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE LABELS e2e)
endfunction()

function(flipsum_fuzz_target)
    cmake_parse_arguments(T "" "NAME;CORPUS;DICTIONARY" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_compile_options(${T_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${T_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    add_test(NAME ${T_NAME}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/run-fuzz.sh $<TARGET_FILE:${T_NAME}>
                     ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-corpus ${T_CORPUS} ${T_DICTIONARY})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 3600)
endfunction()
