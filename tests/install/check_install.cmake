# Installs the build tree BUILD_DIR into PREFIX, checks that the program is in
# PREFIX/BINDIR and the stand-ins in PREFIX/LIBEXECDIR/vardolin, and that
# PROBE, copied beside the installed program, finds the stand-ins there.
foreach(var BUILD_DIR PREFIX BINDIR LIBEXECDIR PROBE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()

set(program "${PREFIX}/${BINDIR}/vardolin")
set(standins "${PREFIX}/${LIBEXECDIR}/vardolin")
foreach(file "${program}" "${standins}/route" "${standins}/netsh")
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
        message(FATAL_ERROR "not installed: ${file}\n${out}")
    endif()
endforeach()

get_filename_component(probeName "${PROBE}" NAME)
file(COPY "${PROBE}" DESTINATION "${PREFIX}/${BINDIR}")
execute_process(COMMAND "${PREFIX}/${BINDIR}/${probeName}"
    RESULT_VARIABLE status OUTPUT_VARIABLE found ERROR_VARIABLE error)
file(REAL_PATH "${standins}" expected)
if(NOT status EQUAL 0 OR NOT found STREQUAL expected)
    message(FATAL_ERROR
        "from ${PREFIX}/${BINDIR} the stand-ins are found in '${found}' (${status}${error}), "
        "not in ${expected}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed: ${program}, ${standins}/route, ${standins}/netsh")
