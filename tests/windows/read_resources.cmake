# Reads the Windows resources of EXE back with wrestool, as any tool outside
# Windows sees them, and checks them against their sources:
#   cmake -DWRESTOOL=... -DEXE=... -DPNG=... -DMANIFEST=... -DWORK=... -P read_resources.cmake
foreach(_var IN ITEMS WRESTOOL EXE PNG MANIFEST WORK)
    if(NOT DEFINED ${_var})
        message(FATAL_ERROR "${_var} not given")
    endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")
# expect(<what> <condition...>): reports <what> when the condition is false.
function(expect what)
    if(${ARGN})
    else()
        message(SEND_ERROR "FAILED: ${what}")
    endif()
endfunction()

# Extracts one resource raw (as stored) into WORK/<file>.
function(extract type name file)
    execute_process(COMMAND "${WRESTOOL}" -x --raw "--type=${type}" "--name=${name}"
                            "--output=${WORK}/${file}" "${EXE}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/${file}")
        message(FATAL_ERROR "wrestool could not extract type ${type} name ${name}: ${err}")
    endif()
endfunction()

# Little-endian unsigned number of `bytes` bytes at byte `offset` of a hex text.
function(le_number hex offset bytes out)
    set(value 0)
    math(EXPR last "${bytes} - 1")
    foreach(i RANGE ${last} 0 -1)
        math(EXPR at "(${offset} + ${i}) * 2")
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR value "${value} * 256 + 0x${byte}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${WRESTOOL}" -l "${EXE}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
expect("wrestool lists the resources" rc EQUAL 0)
message(STATUS "resources:\n${listing}")

# The manifest, byte for byte as written, with what it must declare.
extract(24 1 manifest.xml)
file(SHA256 "${WORK}/manifest.xml" got)
file(SHA256 "${MANIFEST}" want)
expect("manifest equals ${MANIFEST}" got STREQUAL want)
file(READ "${WORK}/manifest.xml" manifest)
foreach(part IN ITEMS
        [[<assemblyIdentity type="win32" name="src.exe" version="1.0.0.1" processorArchitecture="*"/>]]
        [[<requestedExecutionLevel level="asInvoker" uiAccess="false"/>]]
        [[name="Microsoft.Windows.Common-Controls" version="6.0.0.0"]])
    string(FIND "${manifest}" "${part}" at)
    expect("manifest holds ${part}" at GREATER -1)
endforeach()

# The version block: every number of its fixed part is 0.
extract(16 1 version.bin)
file(READ "${WORK}/version.bin" version HEX)
string(FIND "${version}" "bd04effe" signature)
expect("version block has its fixed part" signature GREATER -1)
if(NOT signature EQUAL -1)
    math(EXPR fixed "${signature} / 2")
    # VS_FIXEDFILEINFO: signature, structure version, then the four numbers.
    foreach(field_offset IN ITEMS FileVersionMS:8 FileVersionLS:12
                                  ProductVersionMS:16 ProductVersionLS:20)
        string(REPLACE ":" ";" field_offset "${field_offset}")
        list(GET field_offset 0 field)
        list(GET field_offset 1 offset)
        math(EXPR at "${fixed} + ${offset}")
        le_number("${version}" ${at} 4 value)
        expect("${field} is 0 (is ${value})" value EQUAL 0)
    endforeach()
endif()

# The icon: one group with one 128 x 128 entry whose image is the PNG itself.
extract(14 1 group.bin)
file(READ "${WORK}/group.bin" group HEX)
le_number("${group}" 2 2 kind)
le_number("${group}" 4 2 count)
expect("icon group of type 1 (is ${kind})" kind EQUAL 1)
expect("icon group with one image (has ${count})" count EQUAL 1)
le_number("${group}" 6 1 width)
le_number("${group}" 7 1 height)
le_number("${group}" 14 4 bytes)
le_number("${group}" 18 2 image)
file(SIZE "${PNG}" png_size)
expect("icon entry is 128 x 128 (is ${width} x ${height})" width EQUAL 128 AND height EQUAL 128)
expect("icon entry size ${bytes} is the PNG's ${png_size}" bytes EQUAL png_size)
extract(3 ${image} image.png)
file(SHA256 "${WORK}/image.png" got)
file(SHA256 "${PNG}" want)
expect("icon image equals ${PNG}" got STREQUAL want)
