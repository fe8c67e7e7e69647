# Writes the page: index.html with the game's start-up screen, as the first
# frame tool prints it, in place of @FIRST_FRAME@.
#   cmake -DNODE=node -DTOOL=first_frame.js -DPAGE=index.html -DOUT=FILE -P make_page.cmake
execute_process(COMMAND ${NODE} ${TOOL} OUTPUT_VARIABLE FIRST_FRAME RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the game's start-up screen could not be made for the page")
endif()
string(STRIP "${FIRST_FRAME}" FIRST_FRAME)
configure_file(${PAGE} ${OUT} @ONLY)
