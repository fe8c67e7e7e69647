# The X server and the key typist of the tests that drive the desktop game's
# window (the window tests, and the browser tests that hold the page to the
# window). A missing one fails those tests when they run, with a message,
# rather than the whole configure.
find_program(XVFB_PROGRAM Xvfb NO_CMAKE_FIND_ROOT_PATH)
find_program(XDOTOOL_PROGRAM xdotool NO_CMAKE_FIND_ROOT_PATH)
if(NOT XVFB_PROGRAM)
  set(XVFB_PROGRAM Xvfb)
endif()
if(NOT XDOTOOL_PROGRAM)
  set(XDOTOOL_PROGRAM xdotool)
endif()
