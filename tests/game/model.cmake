# The game's rules without a window: linked against the widget-free model alone.
tafolo_add_test(NAME tst_bingo_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_model.cpp LIBS tafolo_model
                LABELS unit)
set_target_properties(tst_bingo_model PROPERTIES AUTOMOC ON)
