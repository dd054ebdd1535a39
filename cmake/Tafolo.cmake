# Warnings on our own targets, as errors when TAFOLO_WERROR is on (the developers' and CI builds); sanitizers
# when asked for.
function(tafolo_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TAFOLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Relocations read-only from the start, as in hardened Debian packages.
    if(NOT TAFOLO_SANITIZE AND NOT TAFOLO_FUZZ)
        target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    endif()
    if(TAFOLO_SANITIZE OR TAFOLO_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    # The fuzz build compiles the rooms' own libraries with the fuzzer's coverage, so that the fuzz targets
    # test exactly what the rooms list.
    if(TAFOLO_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# tafolo_library(name sources...): a room's static library; its headers are found from the project root.
function(tafolo_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    tafolo_target_options(${name})
endfunction()

# Tests see no configuration of the machine or of the user who runs them: only a zelbo.cfg they write. Their
# games' learning record goes to the build folder, never into the home of whoever runs them.
set(tafolo_no_config "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/no-config;XDG_CONFIG_DIRS=${PROJECT_BINARY_DIR}/no-config;XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data")

# tafolo_add_test(NAME name SOURCES a.cpp ... LIBS libs... LABELS unit|gui|e2e [TIMEOUT s])
# One QtTest program per unit, run headless.
function(tafolo_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
    tafolo_target_options(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;${tafolo_no_config};${T_ENV}")
endfunction()

# An end-to-end test: a shell script that drives the real binary under its own Xvfb. Each runs in namespaces of
# its own (tests/e2e/lib.sh), with displays and sockets nobody else sees, so they may run side by side.
function(tafolo_add_e2e name script)
    add_test(NAME ${name} COMMAND bash ${script})
    set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 300
        ENVIRONMENT "${tafolo_no_config};TAFOLO_BIN=$<TARGET_FILE:tafolo>;TAFOLO_SOURCE=${PROJECT_SOURCE_DIR};TAFOLO_ARTIFACTS=${PROJECT_BINARY_DIR}/artifacts")
endfunction()
