# Cross build for 64-bit Windows with MinGW-w64 (posix thread model: the
# win32 model has no std::thread). Everything is linked statically, so the
# executables need no MinGW DLLs beside them. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_mingw}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_mingw}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
# Programs come from the build machine; headers, libraries and packages only
# from the MinGW tree and from the staging directory the build adds.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++ 12's own semaphores (std::counting_semaphore, and through it the
# wait in std::stop_callback's destructor for a callback that another thread
# is running) can miss their wake-up where there is no futex, and the waiter
# sleeps for ever: a condition_variable_any wait with a stop token hangs now
# and then when the stop comes. The C library's semaphores have no such fault.
# Every translation unit must agree on this, so it is set here for all.
set(CMAKE_CXX_FLAGS_INIT "-D_GLIBCXX_USE_POSIX_SEMAPHORE=1")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# The 64-bit loader directly: Debian's wine wrapper looks for a 32-bit Wine
# first and complains when it is missing.
find_program(VARDOLIN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VARDOLIN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${VARDOLIN_WINE}")
endif()
