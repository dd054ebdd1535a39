# The learning record of a game played by keys, and the mistakes shown after it.
tafolo_add_e2e(e2e_record_game ${CMAKE_CURRENT_LIST_DIR}/record_game.sh)
# Two names that met in one folder before: each its own folder and its own games in the report.
tafolo_add_e2e(e2e_record_names ${CMAKE_CURRENT_LIST_DIR}/record_names.sh)
set_property(TEST e2e_record_names APPEND PROPERTY ENVIRONMENT "TAFOLO_TASKS=$<TARGET_FILE:tafolo-tasks>")
