# What the resource script resources/windows/vardolin.rc needs to know about
# the picture it carries as the executable's icon: its size in bytes and its
# dimensions, for the icon group's one entry. The icon image is the PNG file
# itself, so no icon file has to be made from it and kept in step.
set(VARDOLIN_EXE_ICON "${PROJECT_SOURCE_DIR}/resources/icon/5.png")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VARDOLIN_EXE_ICON}")

file(SIZE "${VARDOLIN_EXE_ICON}" _icon_bytes)
# The PNG signature, then the IHDR chunk: width, height, bit depth, colour type.
file(READ "${VARDOLIN_EXE_ICON}" _icon_head HEX LIMIT 26)
string(SUBSTRING "${_icon_head}" 0 16 _signature)
string(SUBSTRING "${_icon_head}" 32 8 _width)
string(SUBSTRING "${_icon_head}" 40 8 _height)
string(SUBSTRING "${_icon_head}" 48 4 _depth_and_type)
math(EXPR _width "0x${_width}")
math(EXPR _height "0x${_height}")
if(NOT _signature STREQUAL "89504e470d0a1a0a" OR NOT _depth_and_type STREQUAL "0806"
   OR _width GREATER 256 OR _height GREATER 256)
    message(FATAL_ERROR "${VARDOLIN_EXE_ICON}: the executable's icon must be an 8-bit RGBA PNG "
                        "of at most 256 x 256 pixels")
endif()
# An icon entry gives 256 as 0; width in the low byte, height in the high one.
math(EXPR _dimensions "(${_width} % 256) + (${_height} % 256) * 256" OUTPUT_FORMAT HEXADECIMAL)

add_compile_definitions(
    "$<$<COMPILE_LANGUAGE:RC>:VARDOLIN_ICON_BYTES=${_icon_bytes}L>"
    "$<$<COMPILE_LANGUAGE:RC>:VARDOLIN_ICON_DIMENSIONS=${_dimensions}>")
