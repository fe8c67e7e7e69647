# Packs the shipped Worlds into one file for the page, which reads it while
# the game's first frame already shows: a first line of names and lengths
# ("A.dat 11600 B.dat 11600"), then their bytes one after the other.
#   cmake -DOUT=FILE -DWORLDS="A.dat;B.dat" -P pack_worlds.cmake
set(index "")
foreach(world IN LISTS WORLDS)
  get_filename_component(name ${world} NAME)
  file(SIZE ${world} size)
  list(APPEND index "${name} ${size}")
endforeach()
list(JOIN index " " index)
file(WRITE ${OUT}.index "${index}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${OUT}.index ${WORLDS} OUTPUT_FILE ${OUT}
                RESULT_VARIABLE failed)
file(REMOVE ${OUT}.index)
if(failed)
  message(FATAL_ERROR "the Worlds could not be packed into ${OUT}")
endif()
