# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# that std::thread and the C++ runtime's locks work as Qt expects).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARNEL_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TARNEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNEL_MINGW_TRIPLET}-windres)

# Libraries and headers only from the MinGW sysroot and the prefixes given
# (the Qt, hidapi and GoogleTest built for Windows), never from the host;
# programs (moc, rcc, uic) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARNEL_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# No host .pc file may describe a Windows library.
set(ENV{PKG_CONFIG_LIBDIR} "")
