# Reading aloud through the real speech-dispatcher, and the game without it.
tafolo_add_e2e(e2e_vorlesen ${CMAKE_CURRENT_SOURCE_DIR}/vorlesen.sh)
set_tests_properties(e2e_vorlesen PROPERTIES TIMEOUT 300)
