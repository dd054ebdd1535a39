# The program on a Wayland desktop (Weston nested in Xvfb): through XWayland, natively, and the drawn
# pointer asked for on X11.
tafolo_add_e2e(e2e_wayland_xwayland ${CMAKE_CURRENT_LIST_DIR}/wayland_xwayland.sh)
tafolo_add_e2e(e2e_wayland_native ${CMAKE_CURRENT_LIST_DIR}/wayland_native.sh)
tafolo_add_e2e(e2e_drawn_pointer_x11 ${CMAKE_CURRENT_LIST_DIR}/drawn_pointer_x11.sh)
