tafolo_add_e2e(e2e_glide ${CMAKE_CURRENT_LIST_DIR}/glide.sh)
set_property(TEST e2e_glide APPEND PROPERTY ENVIRONMENT "TAFOLO_GLIDE_PROBE=$<TARGET_FILE:glide_probe>")
