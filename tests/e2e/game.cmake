# The game played through the real program under Xvfb + openbox.
tafolo_add_e2e(e2e_game_pc ${CMAKE_CURRENT_LIST_DIR}/game_pc.sh)
tafolo_add_e2e(e2e_game_human ${CMAKE_CURRENT_LIST_DIR}/game_human.sh)
