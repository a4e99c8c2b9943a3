# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows build adds to the programs: the GUI subsystem (no console
# window) for Windows 10 and later, the icon, the manifest and the version
# resource; the runtime DLLs they load; and, in a cross build, Wine to run
# the tests with.

# A Windows program keeps its DLLs and plugins beside it: one flat folder.
# Plain variables, in front of the cache entries that Qt's package has made
# by the time this runs.
set(CMAKE_INSTALL_BINDIR .)
set(CMAKE_INSTALL_DOCDIR licenses)

set(TARNEL_WINDOWS_COPYRIGHT "Copyright (C) 2026 Tarnel developers")

# tarnel_windows_program(TARGET DESCRIPTION): a windowed program with the
# panel's icon, its manifest and a version resource naming it. Qt 6 runs on
# Windows 10 and later only: the headers say so, so an older Windows refuses
# the program with its own message instead of a missing-DLL error.
function(tarnel_windows_program target description)
    set(TARNEL_WINDOWS_PROGRAM ${target})
    set(TARNEL_WINDOWS_DESCRIPTION "${description}")
    set(TARNEL_WINDOWS_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/tarnel-panel.ico)
    set(TARNEL_WINDOWS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.manifest.in
                   ${TARNEL_WINDOWS_MANIFEST} @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
                                OBJECT_DEPENDS ${TARNEL_WINDOWS_MANIFEST})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${target} PRIVATE
        -Wl,--major-subsystem-version,10,--minor-subsystem-version,0
        -Wl,--major-os-version,10,--minor-os-version,0)
endfunction()

# The MinGW runtime the programs and Qt's DLLs are linked against.
set(TARNEL_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        find_file(path ${dll} PATHS /usr/${TARNEL_MINGW_TRIPLET}/lib NO_DEFAULT_PATH)
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
    endif()
    list(APPEND TARNEL_MINGW_RUNTIME_DLLS ${path})
    unset(path CACHE)
endforeach()

if(CMAKE_CROSSCOMPILING)
    # The tests (and their discovery, when ctest runs) go through Wine with
    # the folders of every DLL they load on its search path.
    get_target_property(TARNEL_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_target_property(TARNEL_HIDAPI_DLL hidapi::winapi IMPORTED_LOCATION_RELEASE)
    set(TARNEL_WINE_DLL_DIRS)
    foreach(file ${TARNEL_QT_CORE_DLL} ${TARNEL_HIDAPI_DLL} ${TARNEL_MINGW_RUNTIME_DLLS})
        get_filename_component(folder ${file} DIRECTORY)
        list(APPEND TARNEL_WINE_DLL_DIRS ${folder})
    endforeach()
    get_filename_component(folder ${TARNEL_QT_CORE_DLL} DIRECTORY)
    get_filename_component(TARNEL_QT_PLUGIN_DIR ${folder}/../plugins ABSOLUTE)
    list(REMOVE_DUPLICATES TARNEL_WINE_DLL_DIRS)
    # Wine's drive Z: is the host's root.
    list(JOIN TARNEL_WINE_DLL_DIRS ";" TARNEL_WINE_DLL_PATH)
    string(REPLACE ";" ";Z:" TARNEL_WINE_DLL_PATH "Z:${TARNEL_WINE_DLL_PATH}")
    string(REPLACE "/" "\\" TARNEL_WINE_DLL_PATH "${TARNEL_WINE_DLL_PATH}")
    string(REPLACE "/" "\\" TARNEL_QT_PLUGIN_DIR "Z:${TARNEL_QT_PLUGIN_DIR}")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
    # Discovered when ctest runs, under Wine, not while building.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
