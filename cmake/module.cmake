enable_testing()
include(GoogleTest)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Everything that qvwin needs at run time, without the tests.
add_custom_target(product)

# Debian ships OpenCV's CMake and pkg-config files only with the whole of it; we need three libraries.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(opencv INTERFACE)
target_include_directories(opencv SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
target_link_libraries(opencv INTERFACE opencv_imgproc opencv_core)

# Adds every folder with a CMakeLists.txt in or below the given top-level folders.
function(qv_add_layers)
    foreach(layer ${ARGN})
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${layer}/CMakeLists.txt)
        foreach(list ${lists})
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# Declares the module of the current folder, and the program <name>_test from its tests/*.cpp.
#
#   qv_module(<name> [STATIC | PLATFORM | PROGRAM] ...)
#
# A module is build/lib/<name>.so and shows only its upper-case C exports. STATIC code is compiled into
# its users, a PLATFORM library shows the C++ names marked QV_PLATFORM, a PROGRAM lands in build/bin. A
# TASK is a program module, which defines WINMAIN, and gets an executable build/bin/<name> that starts it.
#
#   SOURCES       default: every .cpp in and below the folder, apart from tests/ and fuzz/
#   IMPORTS       modules it links against; kernel and common need no mention
#   LIBRARIES     outside libraries
#   LOADS         modules it loads by name at run time
#   SHARED_NAME   the module name of which this is one of several builds; with CHOSEN, the one installed
#   EXPORT_MAP    a linker version script in place of cmake/exports.map
#   TEST_IMPORTS  further modules and libraries that its tests link against
#   TEST_LOADS    further modules that its tests load by name
#   LOADED        its tests load it by name instead of linking against it
#   NO_TESTS      another build in this folder owns tests/
#   TEST_ONLY     it is no part of the product
function(qv_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "STATIC;PLATFORM;PROGRAM;TASK;CHOSEN;LOADED;NO_TESTS;TEST_ONLY" "SHARED_NAME;EXPORT_MAP"
                          "SOURCES;IMPORTS;LIBRARIES;LOADS;TEST_IMPORTS;TEST_LOADS")
    if(NOT ARG_SOURCES)
        file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
        list(FILTER ARG_SOURCES EXCLUDE REGEX "(^|/)(tests|fuzz)/")
    endif()

    if(ARG_STATIC)
        add_library(${name} STATIC ${ARG_SOURCES})
    elseif(ARG_PROGRAM)
        add_executable(${name} ${ARG_SOURCES})
    else()
        add_library(${name} SHARED ${ARG_SOURCES})
        set_target_properties(${name} PROPERTIES PREFIX "")
        target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
        if(NOT ARG_EXPORT_MAP)
            set(ARG_EXPORT_MAP ${PROJECT_SOURCE_DIR}/cmake/exports.map)
        endif()
        if(NOT ARG_PLATFORM)
            target_link_options(${name} PRIVATE LINKER:--version-script=${ARG_EXPORT_MAP})
            set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORT_MAP})
        endif()
    endif()
    if(NOT ARG_STATIC AND NOT ARG_TEST_ONLY)
        add_dependencies(product ${name})
    endif()
    if(ARG_TASK)
        qv_task_executable(${name} ${ARG_TEST_ONLY})
    endif()

    if(NOT ARG_PLATFORM AND NOT name STREQUAL "common")
        list(APPEND ARG_IMPORTS common)
    endif()
    if(NOT name STREQUAL "kernel")
        list(APPEND ARG_IMPORTS kernel)
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_IMPORTS} PRIVATE ${ARG_LIBRARIES})
    if(ARG_LOADS)
        add_dependencies(${name} ${ARG_LOADS})
    endif()
    set(linkable ${name})
    if(ARG_SHARED_NAME)
        qv_share_name(${name} ${ARG_SHARED_NAME} ${ARG_CHOSEN})
        set(linkable ${name}_file)
    endif()

    file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
    if(tests AND NOT ARG_NO_TESTS)
        if(NOT ARG_LOADED AND NOT ARG_PROGRAM)
            list(PREPEND ARG_TEST_IMPORTS ${linkable})
        endif()
        qv_test(${name} SOURCES ${tests} IMPORTS ${ARG_TEST_IMPORTS} LOADS ${name} ${ARG_TEST_LOADS})
    endif()
endfunction()

function(qv_task_executable name test_only)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program_main.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp
                   @ONLY)
    add_executable(${name}_program ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
    set_target_properties(${name}_program PROPERTIES OUTPUT_NAME ${name})
    target_link_libraries(${name}_program PRIVATE user)
    add_dependencies(${name}_program ${name})
    if(NOT test_only)
        add_dependencies(product ${name}_program)
    endif()
endfunction()

# Importers of <shared> ask for <shared>.so, which is a link to the chosen build. No build carries a name
# of its own inside, so a program gets whichever file it was linked against: <name>_file is this one.
function(qv_share_name name shared chosen)
    set_target_properties(${name} PROPERTIES NO_SONAME ON)
    qv_link_by_file(${name}_file ${name}.so ${name})
    if(chosen)
        file(MAKE_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
        file(CREATE_LINK ${name}.so ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${shared}.so SYMBOLIC)
        qv_link_by_file(${shared} ${shared}.so ${name})
    endif()
endfunction()

function(qv_link_by_file library file module)
    add_library(${library} INTERFACE)
    add_dependencies(${library} ${module})
    target_link_directories(${library} INTERFACE ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    target_link_libraries(${library} INTERFACE -l:${file})
endfunction()

# Declares build/tests/<name>_test; its tests carry the label <name>.
function(qv_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;IMPORTS;LOADS")
    add_executable(${name}_test ${ARG_SOURCES})
    set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${name}_test PRIVATE ${ARG_IMPORTS} testing)
    # Test code is compiled far more often than it is waited for.
    target_compile_options(${name}_test PRIVATE -O0)
    if(ARG_LOADS)
        add_dependencies(${name}_test ${ARG_LOADS})
    endif()
    gtest_discover_tests(${name}_test TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES LABELS ${name})
endfunction()
