# Cross-compiles the whole program for 64-bit Windows with mingw-w64 (posix threads) against the Qt
# that scripts/build-qt-windows builds. RAVENDO_QT_WINDOWS names that Qt's folder (default: the
# script's cache, ~/.cache/ravendo2/qt-6.4.2-mingw); Qt's own toolchain file then loads the
# compiler settings kept beside it and points every search at that Qt and the mingw sysroot.
#
#   cmake -S . -B build-windows/program -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-qt.cmake
if(NOT RAVENDO_QT_WINDOWS)
    if(DEFINED ENV{RAVENDO_QT_WINDOWS})
        set(RAVENDO_QT_WINDOWS "$ENV{RAVENDO_QT_WINDOWS}")
    elseif(DEFINED ENV{RAVENDO_CACHE})
        set(RAVENDO_QT_WINDOWS "$ENV{RAVENDO_CACHE}/qt-6.4.2-mingw")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(RAVENDO_QT_WINDOWS "$ENV{XDG_CACHE_HOME}/ravendo2/qt-6.4.2-mingw")
    else()
        set(RAVENDO_QT_WINDOWS "$ENV{HOME}/.cache/ravendo2/qt-6.4.2-mingw")
    endif()
endif()
set(RAVENDO_QT_WINDOWS "${RAVENDO_QT_WINDOWS}" CACHE PATH "Qt for Windows, built by scripts/build-qt-windows")
# try_compile projects inherit the folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RAVENDO_QT_WINDOWS)

if(NOT EXISTS "${RAVENDO_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "No Qt for Windows in ${RAVENDO_QT_WINDOWS}: run scripts/build-qt-windows")
endif()
include("${RAVENDO_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
