# Declares the libFuzzer target <name> of the current module, for scripts/fuzz.sh, which only the preset
# `fuzz` builds; every other build makes the test fuzz.<name> of it instead, a short seeded run of the same
# target (testing/fuzz). The module's fuzz/ folder holds:
#
#   <name>.cpp    defines LLVMFuzzerTestOneInput, unless SOURCES does
#   <name>.sh     optional: writes the first inputs into the current directory
#   <name>.dict   optional: words for the fuzzer to insert
#
#   qv_fuzzer(<name> [SOURCES ...] [IMPORTS ...] [OPTIONS ...] [ROUNDS n])
#
#   SOURCES   further files, such as those of a module's insides, which its exports do not reach
#   IMPORTS   modules it links against; kernel and common need no mention
#   OPTIONS   libFuzzer's own, such as -max_len=100000
#   ROUNDS    the mutations of the seeded run, 2000 unless given
function(qv_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ROUNDS" "SOURCES;IMPORTS;OPTIONS")
    set(stem ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name})
    set(home ${PROJECT_BINARY_DIR}/fuzz/${name})
    file(GLOB source CONFIGURE_DEPENDS ${stem}.cpp)
    file(GLOB seeds CONFIGURE_DEPENDS ${stem}.sh)
    file(GLOB dictionary CONFIGURE_DEPENDS ${stem}.dict)

    add_executable(${name}_fuzzer ${source} ${ARG_SOURCES})
    set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${home})
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_IMPORTS} common kernel)
    file(MAKE_DIRECTORY ${home}/corpus)
    if(seeds)
        add_custom_command(OUTPUT ${home}/seeded DEPENDS ${seeds} WORKING_DIRECTORY ${home}/corpus
                           COMMAND bash -euo pipefail ${seeds} COMMAND touch ${home}/seeded)
        target_sources(${name}_fuzzer PRIVATE ${home}/seeded)
    endif()

    if(QV_FUZZ)
        set_target_properties(${name}_fuzzer PROPERTIES OUTPUT_NAME fuzzer)
        target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
        list(TRANSFORM dictionary PREPEND -dict=)
        string(JOIN "\n" options ${ARG_OPTIONS} ${dictionary})
        file(WRITE ${home}/options "${options}")
    else()
        set_target_properties(${name}_fuzzer PROPERTIES OUTPUT_NAME seeded_run)
        target_link_libraries(${name}_fuzzer PRIVATE seeded_run)
        if(NOT ARG_ROUNDS)
            set(ARG_ROUNDS 2000)
        endif()
        add_test(NAME fuzz.${name} COMMAND ${name}_fuzzer ${home}/corpus ${ARG_ROUNDS})
        set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    endif()
endfunction()
