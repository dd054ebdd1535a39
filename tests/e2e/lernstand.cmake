# The learning overview window over a class folder, read through the accessibility bus.
tafolo_add_e2e(e2e_lernstand ${CMAKE_CURRENT_LIST_DIR}/lernstand.sh)
set_property(TEST e2e_lernstand APPEND PROPERTY ENVIRONMENT "MAKE_CLASS_FOLDER=$<TARGET_FILE:make_class_folder>")
