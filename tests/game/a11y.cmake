# Keyboard play and what a screen reader finds of the game window.
foreach(name keys accessible)
    tafolo_add_test(NAME tst_bingo_${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_${name}.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_support.h LIBS tafolo_game tafolo_testsupport LABELS gui)
    set_target_properties(tst_bingo_${name} PROPERTIES AUTOMOC ON)
endforeach()
# Qt delivers accessibility events only while a screen reader listens; without a display server the test
# switches listening on through Qt's platform layer, as Qt's own accessibility tests do.
target_link_libraries(tst_bingo_accessible PRIVATE Qt6::GuiPrivate)
