# The exercise given on the game's command line.
tafolo_add_e2e(e2e_cmdline ${CMAKE_CURRENT_LIST_DIR}/cmdline.sh)
