# The learning record of a game played by keys, and the mistakes shown after it.
tafolo_add_e2e(e2e_record_game ${CMAKE_CURRENT_LIST_DIR}/record_game.sh)
