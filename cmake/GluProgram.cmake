# glu_program(NAME <executable> LIBRARY <library> SOURCES <file>... [TERMINAL]
#             [LINKS <library>...] [TEST_LINKS <library>...])
#
# The shape of every program folder: the program's code in a library (its
# SOURCES, linked with the common library and LINKS), the executable from the
# folder's main.cpp, installed, and one test executable of every *_test.cpp
# of the folder, registered with CTest. A screen program says TERMINAL: its
# executable, and only that, links the terminal console and ncurses. A test
# finds the folder's fixtures at GLU_TESTDATA (the folder's testdata/) and
# the project at GLU_SOURCE_DIR.
function(glu_program)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "TERMINAL" "NAME;LIBRARY" "SOURCES;LINKS;TEST_LINKS")
  add_library(${ARG_LIBRARY} STATIC ${ARG_SOURCES})
  target_link_libraries(${ARG_LIBRARY} PUBLIC glucommon ${ARG_LINKS})

  add_executable(${ARG_NAME} main.cpp)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARY})
  if(ARG_TERMINAL)
    target_link_libraries(${ARG_NAME} PRIVATE gluterminal)
  endif()
  install(TARGETS ${ARG_NAME} RUNTIME DESTINATION bin)

  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${folder}_test ${tests})
  target_link_libraries(${folder}_test PRIVATE ${ARG_LIBRARY} ${ARG_TEST_LINKS} glutesting
                                               GTest::gtest_main GTest::gmock)
  target_compile_definitions(${folder}_test PRIVATE
    GLU_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata/"
    GLU_SOURCE_DIR="${CMAKE_SOURCE_DIR}/")
  gtest_discover_tests(${folder}_test DISCOVERY_TIMEOUT 60)
endfunction()
