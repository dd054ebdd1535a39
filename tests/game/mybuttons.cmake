tafolo_add_test(NAME tst_mybuttons SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mybuttons.cpp
                LIBS tafolo_game tafolo_platform LABELS gui)
tafolo_add_test(NAME tst_glide SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_glide.cpp
                LIBS tafolo_game tafolo_testsupport LABELS unit)
