# Shared helpers: one static library per subsystem, one test binary per subsystem.

# The project's own code: warnings on, and errors where PALMORIA_WERROR asks (CI does).
set(PALMORIA_WARNINGS -Wall -Wextra)
if(PALMORIA_WERROR)
  list(APPEND PALMORIA_WARNINGS -Werror)
endif()
# In a unity batch a type from a file's anonymous namespace is no longer in the main file, which
# GCC's -Wsubobject-linkage takes for a header's type.
if(CMAKE_UNITY_BUILD)
  list(APPEND PALMORIA_WARNINGS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# Full debug information in a Debug build; the other build types keep line tables only (-g1),
# which still name every frame's function, file and line and compile a fifth faster.
set(PALMORIA_LINE_TABLES $<$<NOT:$<CONFIG:Debug>>:-g1>)

if(PALMORIA_SANITIZE)
  # -O1 after the build type's flags: enough for the sanitizers' reports, and a much shorter
  # compile of the build CI makes twice.
  add_compile_options(-O1 ${PALMORIA_LINE_TABLES} -fsanitize=${PALMORIA_SANITIZE} -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${PALMORIA_SANITIZE})
endif()

# The compiler cache, when installed: paths are taken relative to the source folder and the
# build folder is left out of its keys, so a clone in another folder finds what an earlier clone
# compiled.
find_program(PALMORIA_CCACHE ccache)
if(PALMORIA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${PALMORIA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# lld, when installed, links the large test programs in a third of ld's time (the sanitizer
# build's most of all).
find_program(PALMORIA_LLD ld.lld)
if(PALMORIA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# palmoria_build_paths(target NAME FOLDER ...): the folders of tools/common/BuildPaths.h that
# the target reads, defined in one generated file of its own.
function(palmoria_build_paths target)
  set(text "#include \"tools/common/BuildPaths.h\"\n")
  while(ARGN)
    list(POP_FRONT ARGN name folder)
    string(APPEND text "const char ${name}[] = \"${folder}\";\n")
  endwhile()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(file ${binary_dir}/paths/${target}/BuildPaths.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${file})
  target_link_libraries(${target} PRIVATE palmoria_tool_common)
endfunction()

# palmoria_library(name SOURCES ... DEPS ... [PUBLIC_DEPS ...])
function(palmoria_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PALMORIA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(PALMORIA_FUZZ)
    # The fuzzers' coverage counters: in the libraries the fuzz targets exercise, not in the
    # tests and tools of the same build.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# palmoria_test_units(name [EACH_TEST]): registers a GoogleTest program with CTest, one unit per
# test suite as the program lists its tests after each build, or one per test with EACH_TEST (for
# a program whose every test starts the whole game): a unit stays small whatever a program grows
# to, and a suite or a test added needs no setting. A process per test everywhere would spend
# more than the tests' own time starting processes (half a second each under the sanitizers).
# Every program also gets the tests' defaults (tests/support/TestDefaults.cpp).
function(palmoria_test_units name)
  cmake_parse_arguments(ARG "EACH_TEST" "" "" ${ARGN})
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestDefaults.cpp)
  set(units ${CMAKE_CURRENT_BINARY_DIR}/${name}_units_list.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DNAME=${name} -DOUT=${units}
            -DEACH_TEST=${ARG_EACH_TEST} "-DENVIRONMENT=PALMORIA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
            -P ${PROJECT_SOURCE_DIR}/cmake/TestUnits.cmake
    BYPRODUCTS ${units} VERBATIM)
  # CTest reads the units when it runs; a program not built yet is one unit that fails.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_units.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
    "if(EXISTS \"${units}\")\n  include(\"${units}\")\nelse()\n  add_test(${name}.not_built \"$<TARGET_FILE:${name}>\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# palmoria_test(name [EACH_TEST] SOURCES ... DEPS ...): a GoogleTest binary registered with CTest
# (palmoria_test_units).
function(palmoria_test name)
  cmake_parse_arguments(ARG "EACH_TEST" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PALMORIA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Test code is compiled for the shortest compile (the code under test keeps the build type's
  # optimisation): GCC's -Og, or clang's -O0 (its -Og optimises as -O1, which takes three times
  # as long under the sanitizers). The test build dominates a cold CI run. A Debug build keeps
  # its own -O0 -g, so a debugger shows the tests' variables too.
  target_compile_options(${name} PRIVATE
    $<$<NOT:$<CONFIG:Debug>>:$<IF:$<CXX_COMPILER_ID:GNU>,-Og,-O0>> ${PALMORIA_LINE_TABLES})
  if(ARG_EACH_TEST)
    palmoria_test_units(${name} EACH_TEST)
  else()
    palmoria_test_units(${name})
  endif()
endfunction()

# palmoria_bench(name SOURCES ... DEPS ...): a Google Benchmark program (not run by CTest).
function(palmoria_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PALMORIA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# palmoria_fuzz(name SOURCES ... DEPS ...): a libFuzzer target; corpus in fuzz/corpus/<name>.
function(palmoria_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PALMORIA_FUZZ_TARGETS ${name})
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(palmoria_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# palmoria_unity_by_folder(TARGET ...): each target's sources are batched folder by folder (CMake's
# unity build in its group mode), in batches of at most CMAKE_UNITY_BUILD_BATCH_SIZE sources of
# one folder, in the order of their names: a file added to or changed in a folder recompiles only
# that folder's batches, not every batch after it in the target's list. With a batch size of 0
# the whole target stays one batch.
function(palmoria_unity_by_folder)
  if(NOT CMAKE_UNITY_BUILD OR CMAKE_UNITY_BUILD_BATCH_SIZE LESS_EQUAL 0)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR NOT unity)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders "")
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE file)
      # Generated sources (the build paths) are compiled alone.
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${file}" NORMALIZE generated)
      if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR generated)
        continue()
      endif()
      cmake_path(GET file PARENT_PATH folder)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      if(NOT DEFINED files_${key})
        list(APPEND folders ${folder})
      endif()
      list(APPEND files_${key} ${file})
    endforeach()
    foreach(folder IN LISTS folders)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      # The group's name: the folder below the target's own ("guests_states"), "top" for its own.
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE name)
      string(MAKE_C_IDENTIFIER "${name}" name)
      if(name STREQUAL "_")
        set(name top)
      endif()
      list(SORT files_${key})
      set(batch 0)
      set(count 0)
      foreach(file IN LISTS files_${key})
        if(count EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE)
          math(EXPR batch "${batch} + 1")
          set(count 0)
        endif()
        set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${name}_${batch})
        math(EXPR count "${count} + 1")
      endforeach()
      unset(files_${key})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

# The project's targets in the folder and below it.
function(palmoria_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    palmoria_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# palmoria_header_check(FOLDER ...): every header under the folders compiles on its own, and never
# only thanks to what a batch included before it. In a build without batches, a header whose own
# source file (X.cpp beside X.h) includes it first is compiled alone with that source; every
# other header gets a source file of its own that includes it twice (the second include checks
# its guard), compiled by the target palmoria_headers, part of that build. In a batched build
# (the default) sources are not compiled alone, so palmoria_headers has such a file for every
# header; it is built by name there (cmake --build <dir> --target palmoria_headers), as CI does.
function(palmoria_header_check)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      string(REGEX REPLACE "\\.h$" ".cpp" own ${header})
      if(NOT CMAKE_UNITY_BUILD AND EXISTS ${PROJECT_SOURCE_DIR}/${own})
        file(STRINGS ${PROJECT_SOURCE_DIR}/${own} first REGEX "^#include " LIMIT_COUNT 1)
        cmake_path(GET header FILENAME name)
        if(first STREQUAL "#include \"${header}\"" OR first STREQUAL "#include \"${name}\"")
          continue()
        endif()
      endif()
      set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  set(all "")
  if(CMAKE_UNITY_BUILD)
    set(all EXCLUDE_FROM_ALL)
  endif()
  add_library(palmoria_headers OBJECT ${all} ${sources})
  set_target_properties(palmoria_headers PROPERTIES UNITY_BUILD OFF)
  target_include_directories(palmoria_headers PRIVATE ${PROJECT_SOURCE_DIR})
  # Only whether it compiles counts: no optimising, no debug information.
  target_compile_options(palmoria_headers PRIVATE ${PALMORIA_WARNINGS} -O0 -g0)
  # The include folders of what the test and benchmark headers use.
  if(PALMORIA_TESTS)
    target_link_libraries(palmoria_headers PRIVATE GTest::gmock)
  endif()
  if(PALMORIA_BENCH)
    target_link_libraries(palmoria_headers PRIVATE benchmark::benchmark)
  endif()
endfunction()

# palmoria_picture_test(NAME PICTURE CHECKS ... COMMAND ...): a test that runs COMMAND, which must
# exit 0 and write PICTURE, then checks the picture with picture_check's CHECKS (its size, that
# it is not blank, pixels it must have).
function(palmoria_picture_test name)
  cmake_parse_arguments(ARG "" "PICTURE" "CHECKS;COMMAND" ${ARGN})
  add_test(NAME ${name}
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/picture_test ${ARG_PICTURE} $<TARGET_FILE:picture_check>
            ${ARG_CHECKS} -- ${ARG_COMMAND})
endfunction()
