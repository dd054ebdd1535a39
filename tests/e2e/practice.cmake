# Practising missed facts and playing chosen times tables, both opened by keys from the title window's menu.
# record_lines writes the record a practice game starts from through the program's own writer.
add_executable(record_lines ${CMAKE_CURRENT_LIST_DIR}/record_lines.cpp)
target_link_libraries(record_lines PRIVATE tafolo_record)
tafolo_target_options(record_lines)

tafolo_add_e2e(e2e_practice_game ${CMAKE_CURRENT_LIST_DIR}/practice_game.sh)
set_property(TEST e2e_practice_game APPEND PROPERTY ENVIRONMENT "TAFOLO_RECORD_LINES=$<TARGET_FILE:record_lines>")
tafolo_add_e2e(e2e_tables_game ${CMAKE_CURRENT_LIST_DIR}/tables_game.sh)
# Practice over a record folder that stops answering: the wait is shown and can be given up.
tafolo_add_e2e(e2e_practice_slow ${CMAKE_CURRENT_LIST_DIR}/practice_slow.sh)
set_property(TEST e2e_practice_slow APPEND PROPERTY ENVIRONMENT "TAFOLO_RECORD_LINES=$<TARGET_FILE:record_lines>")
