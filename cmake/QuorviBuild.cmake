# Shared build settings: ccache, mold, unity batches, warnings, sanitizers, source globbing. No precompiled
# headers: with unity batches, making and loading them cost more than they saved.

find_program(QUORVI_CCACHE ccache)
if(QUORVI_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${QUORVI_CCACHE}")
endif()

add_compile_options(-Wall -Wextra)

# mold links the test programs several times faster than the default linker.
find_program(QUORVI_MOLD mold)
if(QUORVI_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Each target compiles its sources in batches: most of a file's compile time is spent parsing the same Qt
# headers, which a batch parses once. File-local names therefore have to be unique within a target.
option(QUORVI_UNITY_BUILD "Compile each target's sources in batches" ON)
if(QUORVI_UNITY_BUILD)
    set(QUORVI_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one unity batch")
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QUORVI_UNITY_BATCH_SIZE})
endif()

if(QUORVI_FUZZ)
    # Everything the fuzzers link is instrumented for coverage; the fuzzers add the libFuzzer main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1 -gline-tables-only)
    add_link_options(-fsanitize=address,undefined)
elseif(QUORVI_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Sources of one folder (not its subfolders unless RECURSE is given), so that files added by
# parallel work need no edit of a shared list.
function(quorvi_glob_sources out dir)
    cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    else()
        file(GLOB files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# One GoogleTest program per test folder; every test runs headless, fixtures come from the data folder.
# PROPERTIES adds test properties to every test of the program.
function(quorvi_add_test_folder name dir)
    cmake_parse_arguments(ARG "" "" "LIBS;PROPERTIES" ${ARGN})
    quorvi_glob_sources(srcs "${dir}" RECURSE)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvi_fw_testing GTest::gtest GTest::gmock)
    # The repository root: fixtures that several test programs share live under tests/support/.
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE QUORVI_TEST_DATA_DIR="${dir}/data"
                                               QUORVI_STAGE_DIR="${QUORVI_STAGE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()
