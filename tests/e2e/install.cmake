# The installed tree and the Debian package, checked with the desktop's and Debian's own tools. Both reuse the
# programs of this build folder.
foreach(name install package)
    add_test(NAME e2e_${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${name}.sh)
    set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT 600
        ENVIRONMENT "TAFOLO_BUILD=${PROJECT_BINARY_DIR};TAFOLO_ARTIFACTS=${PROJECT_BINARY_DIR}/artifacts")
endforeach()
