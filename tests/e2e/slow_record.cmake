# The record folder on a slow and then silent FUSE file system while a game is played by keys.
tafolo_add_e2e(e2e_slow_record ${CMAKE_CURRENT_LIST_DIR}/slow_record.sh)
set_tests_properties(e2e_slow_record PROPERTIES SKIP_RETURN_CODE 77)
