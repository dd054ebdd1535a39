# The behaviour of many whole games, written down turn by turn and compared with the transcript kept in data/.
tafolo_add_test(NAME tst_bingo_transcript SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_transcript.cpp
                ${CMAKE_CURRENT_LIST_DIR}/tst_bingo_support.h LIBS tafolo_game tafolo_testsupport LABELS gui TIMEOUT 900
                ENV "TAFOLO_ARTIFACTS=${PROJECT_BINARY_DIR}/artifacts")
set_target_properties(tst_bingo_transcript PROPERTIES AUTOMOC ON)
target_compile_definitions(tst_bingo_transcript PRIVATE
                           TAFOLO_TRANSCRIPT="${CMAKE_CURRENT_LIST_DIR}/data/transcript.txt")
