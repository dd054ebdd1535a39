tafolo_add_test(NAME tst_drawnpointer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drawnpointer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_support.h LIBS tafolo_game tafolo_testsupport LABELS gui)
set_target_properties(tst_drawnpointer PROPERTIES AUTOMOC ON)
