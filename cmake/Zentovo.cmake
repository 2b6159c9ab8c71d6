# zen_library(NAME zentovo_engine_core SOURCES ... DEPS ...): one static library per folder,
# includes from the repository root.
function(zen_library)
  cmake_parse_arguments(ZL "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${ZL_NAME} STATIC ${ZL_SOURCES})
  target_include_directories(${ZL_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ZL_NAME} PUBLIC ${ZL_DEPS} PRIVATE ${ZL_PRIVATE_DEPS})
endfunction()

# zen_test(NAME test_engine_core SOURCES ... DEPS ...): one GoogleTest binary per library; CTest
# sees every test case so `ctest -j` spreads them over the cores.
function(zen_test)
  cmake_parse_arguments(ZT "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ZT_NAME} ${ZT_SOURCES})
  set_target_properties(${ZT_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${ZT_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ZT_NAME} PRIVATE ${ZT_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ZT_NAME} PRIVATE ZEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${ZT_NAME} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    # One value per property: discovery flattens the properties into one list, so a two-entry
    # ENVIRONMENT would lose its second entry.
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

function(zen_bench)
  cmake_parse_arguments(ZB "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ZB_NAME} ${ZB_SOURCES})
  set_target_properties(${ZB_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${ZB_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ZB_NAME} PRIVATE ${ZB_DEPS} benchmark::benchmark)
endfunction()
