# Common settings for every target of the project: warnings, sanitizers, src/-relative includes.
function(orvane_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # The last -g option wins over the one of the build type.
  if(ORVANE_DEBUG_INFO STREQUAL "none")
    target_compile_options(${target} PRIVATE -g0)
  elseif(ORVANE_DEBUG_INFO STREQUAL "lines")
    target_compile_options(${target} PRIVATE -g1)
  endif()
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ORVANE_FUZZ)
    # Coverage for the fuzzer and the sanitizers in every library; the harnesses add the
    # fuzzer's main (fuzz/CMakeLists.txt).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(ORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# orvane_library(name SOURCES ... LINKS ...): a static library whose headers are included relative to src/.
function(orvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  orvane_defaults(${name})
endfunction()

# orvane_test(name SOURCES ... LINKS ...): a GoogleTest program run by CTest without a display.
function(orvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} testsupport GTest::gtest GTest::gmock)
  orvane_defaults(${name})
  # Every parameterised suite names its cases; the parameter's byte dump stays out of the name.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
