# kel_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One test executable per area; CTest sees each test case through gtest_discover_tests.
function(kel_add_test name)
  cmake_parse_arguments(T "" "LABELS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main kel_warnings)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "KEL_RESOURCES=${KEL_RESOURCE_DIR}" LABELS "${T_LABELS}" DISCOVERY_TIMEOUT 60)
endfunction()

# kel_add_bench(NAME SOURCES ... LIBS ...)
function(kel_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main kel_warnings)
endfunction()
