tafolo_add_e2e(e2e_startup ${CMAKE_CURRENT_SOURCE_DIR}/startup.sh)
