# The week's plan: set in Lernstand, shown on the child's title window, played, counted in the overview.
tafolo_add_e2e(e2e_plan ${CMAKE_CURRENT_LIST_DIR}/plan.sh)
set_property(TEST e2e_plan APPEND PROPERTY ENVIRONMENT "MAKE_CLASS_FOLDER=$<TARGET_FILE:make_class_folder>")
