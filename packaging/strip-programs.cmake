# Run by cpack on the package's staging tree: strips every program as
# Debian's packages strip theirs, the symbols and also the compiler's notes
# (.comment, .note), which no program needs at run time.
foreach(name IN LISTS CPACK_GUYWORLD_PROGRAMS)
  set(program "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_GUYWORLD_GAMESDIR}/${name}")
  file(READ "${program}" magic LIMIT 4 HEX)
  # The launcher is a shell script; only ELF files are stripped.
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_GUYWORLD_STRIP}" --remove-section=.comment
                            --remove-section=.note "${program}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "cannot strip ${program}")
    endif()
  endif()
endforeach()
