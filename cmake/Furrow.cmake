# A library made of every source in a folder (new files are picked up on
# the next build without editing any CMake file).
function(furrow_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE furrow_warnings)
  if(FURROW_DEV)
    target_compile_definitions(${name} PUBLIC FURROW_DEV=1)
  endif()
endfunction()

# What a library made by furrow_library uses, for it and for its users.
function(furrow_link name)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# A GoogleTest executable made of every test source in a folder. A folder
# whose tests play the game in a window may set FURROW_TEST_TIMEOUT first.
function(furrow_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock furrow_warnings)
  target_compile_definitions(${name} PRIVATE
    FURROW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FURROW_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  if(NOT DEFINED FURROW_TEST_TIMEOUT)
    set(FURROW_TEST_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${FURROW_TEST_TIMEOUT})
endfunction()
