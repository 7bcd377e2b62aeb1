# The header-only libraries (Asio, nlohmann_json) reach a cross compiler
# through a staging directory in the build tree that holds only their
# headers and nlohmann_json's package files, never the rest of the build
# machine's include directory, whose system headers would clash with the
# target's.
set(VARDOLIN_HOST_PREFIX "/usr" CACHE PATH
    "Prefix of the build machine's Asio and nlohmann_json installation")
set(_stage "${CMAKE_BINARY_DIR}/header-staging")
set(_host "${VARDOLIN_HOST_PREFIX}")

foreach(_needed IN ITEMS include/asio.hpp include/asio include/nlohmann/json.hpp)
    if(NOT EXISTS "${_host}/${_needed}")
        message(FATAL_ERROR "${_host}/${_needed} is missing (Debian: libasio-dev, nlohmann-json3-dev)")
    endif()
endforeach()
file(COPY "${_host}/include/asio.hpp" "${_host}/include/asio" "${_host}/include/nlohmann"
     DESTINATION "${_stage}/include")

# nlohmann_json's package files locate the headers relative to themselves, so
# copied to the same place in the staging tree they point at the staged copy.
set(_json_config "")
foreach(_dir IN ITEMS share/cmake/nlohmann_json lib/cmake/nlohmann_json
                      lib/x86_64-linux-gnu/cmake/nlohmann_json)
    if(EXISTS "${_host}/${_dir}/nlohmann_jsonConfig.cmake")
        set(_json_config "${_dir}")
        break()
    endif()
endforeach()
if(NOT _json_config)
    message(FATAL_ERROR "nlohmann_jsonConfig.cmake not found under ${_host}")
endif()
file(GLOB _json_files "${_host}/${_json_config}/*.cmake")
file(COPY ${_json_files} DESTINATION "${_stage}/${_json_config}")

list(PREPEND CMAKE_FIND_ROOT_PATH "${_stage}")
unset(_stage)
unset(_host)
