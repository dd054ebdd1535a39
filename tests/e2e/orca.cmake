# A game played by keys alone while the Orca screen reader speaks; what Orca said is checked and kept.
tafolo_add_e2e(e2e_orca_game ${CMAKE_CURRENT_SOURCE_DIR}/orca_game.sh)
set_tests_properties(e2e_orca_game PROPERTIES TIMEOUT 600)
