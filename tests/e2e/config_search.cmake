tafolo_add_e2e(e2e_config_search ${CMAKE_CURRENT_SOURCE_DIR}/config_search.sh)
