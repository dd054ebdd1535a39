# The game window and its turn engine, driven through the platform double with a virtual clock.
foreach(name engine paint storm soak)
    tafolo_add_test(NAME tst_bingo_${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_${name}.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_support.h LIBS tafolo_game tafolo_testsupport LABELS gui TIMEOUT 900
                    ENV "TAFOLO_ARTIFACTS=${PROJECT_BINARY_DIR}/artifacts")
    set_target_properties(tst_bingo_${name} PROPERTIES AUTOMOC ON)
endforeach()
