# The game read and played through the accessibility bus, as a screen reader does.
tafolo_add_e2e(e2e_a11y_game ${CMAKE_CURRENT_LIST_DIR}/a11y_game.sh)
